#include "data/definitions.h"

#include <algorithm>
#include <array>
#include <forward_list>
#include <optional>
#include <unordered_map>

#include "data/file_encoding.h"
#include "data/reader_events.h"
#include "error/user_error.h"

#include "platform/files.h"
#include "text/code_page.h"
#include "text/line_ends.h"

namespace paramkey::data {
namespace fs = std::filesystem;

namespace {

constexpr char kBar = '|';

// A line's bytes from `pos` up to its end byte, which is read over; empty at the file's end.
std::string_view NextLine(std::string_view bytes, size_t& pos, char lineEnd) {
  const size_t begin = std::min(pos, bytes.size());
  const size_t end = std::min(bytes.find(lineEnd, begin), bytes.size());
  pos = end < bytes.size() ? end + 1 : end;
  return bytes.substr(begin, end - begin);
}

// A field's bytes, every CR dropped. A field without one (all but a broken file's) is the
// view of the file's bytes as it is; the rest get a copy in `stripped`, which lives as long
// as the reading.
std::string_view WithoutCr(std::string_view bytes, std::forward_list<std::string>& stripped) {
  if (bytes.find('\r') == std::string_view::npos) return bytes;
  std::string& out = stripped.emplace_front();
  out.reserve(bytes.size());
  for (const char c : bytes)
    if (c != '\r') out += c;
  return out;
}

bool IsEmptyLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == '\r'; });
}

// The fields are views of the file's bytes: a line is never held as a whole and again as
// its fields.
Definition ParseDefinitionBytes(std::string_view line, std::forward_list<std::string>& stripped,
                                std::string_view* flag) {
  // The CR of a CR LF line end goes without a copy of the last field: every CR is dropped.
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto take = [&] {
    const size_t bar = line.find(kBar);
    const std::string_view field = line.substr(0, bar);
    line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    return WithoutCr(field, stripped);
  };
  Definition d;
  d.name = take();
  d.caption = take();
  d.type = take();
  d.defaultValue = take();
  const std::string_view rest = WithoutCr(line, stripped);
  d.designate = rest == "J";
  if (flag) *flag = rest;
  return d;
}

}  // namespace

namespace {

const char* SectionName(ParamGroup group) {
  return group == ParamGroup::Main ? "Hauptparameter" : "Zusatzparameter";
}

// Start-up stops at the first fault; the check is told and reads on.
void Fault(ReaderEvents* events, ReadFault fault, const fs::path& file, int line, int column,
           const std::string& what) {
  if (events && events->OnFault(fault, line, column, what)) return;
  throw error::AtLine("Definitionsdatei", file, line, what);
}

// Each line of a section must carry the four bars that separate the five fields. Without
// this a line of blanks, meant as the end of the section, would silently become a
// parameter with an empty name.
bool CheckDefinitionLine(std::string_view line, int lineNumber, const fs::path& file,
                         ReaderEvents* events) {
  const auto bars = std::count(line.begin(), line.end(), kBar);
  if (bars >= 4) return true;
  if (std::all_of(line.begin(), line.end(),
                  [](char c) { return c == ' ' || c == '\t' || c == '\r'; }))
    Fault(events, ReadFault::BlankLine, file, lineNumber, 1,
          "Die Zeile enthält nur Leerzeichen. Ein Abschnitt endet mit einer ganz leeren Zeile; "
          "bitte entfernen Sie die Leerzeichen.");
  else {
    // Appended piece by piece: GCC 12 warns falsely about overlapping copies in a chain of
    // "literal" + std::string.
    std::string what = "Die Zeile hat ";
    what += std::to_string(bars);
    what +=
        " Trennstriche „|“, eine Definition braucht vier: "
        "Name|Beschriftung|Typ|Vorgabe|Kennzeichen.";
    // A file exported from a spreadsheet separates its fields with tabs.
    if (line.find('\t') != std::string_view::npos)
      what +=
          " Die Zeile enthält Tabulatoren: die Felder trennt der Strich „|“, nicht der "
          "Tabulator. Bitte setzen Sie „|“ an ihre Stelle.";
    else
      what += " Bitte ergänzen Sie die fehlenden Felder.";
    const auto characters =
        line.size() - static_cast<size_t>(std::count(line.begin(), line.end(), '\r'));
    Fault(events, ReadFault::TooFewBars, file, lineNumber, static_cast<int>(characters) + 1, what);
  }
  return false;
}

constexpr std::string_view kRulesMarker = "[Regeln]";

// A line without its CRs: a view of the file's bytes when they all stand at its end (every
// line of a CR LF file), else a copy that the tables keep.
std::string_view WithoutCrKept(std::string_view line, ParamTables& tables) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find('\r') == std::string_view::npos) return line;
  std::string out;
  out.reserve(line.size());
  for (const char c : line)
    if (c != '\r') out += c;
  return tables.KeepBytes(out);
}

// Exactly "[Regeln]", every CR dropped as from any line.
bool IsRulesMarker(std::string_view line) {
  size_t at = 0;
  for (const char c : line) {
    if (c == '\r') continue;
    if (at == kRulesMarker.size() || c != kRulesMarker[at]) return false;
    ++at;
  }
  return at == kRulesMarker.size();
}

// Name|Kind|field|…; a Hilfe's text is the rest of the line, bars and all.
RuleLine SplitRuleLine(std::string_view line, int lineNumber) {
  RuleLine rule;
  rule.line = lineNumber;
  size_t at = 0;
  const auto take = [&](bool rest) {
    const size_t bar = rest ? std::string_view::npos : line.find(kBar, at);
    RuleField field{line.substr(at, bar == std::string_view::npos ? bar : bar - at),
                    static_cast<int>(at) + 1};
    at = bar == std::string_view::npos ? std::string_view::npos : bar + 1;
    return field;
  };
  rule.name = take(false);
  if (at == std::string_view::npos) return rule;
  rule.kind = take(false);
  const bool help = RuleKindOf(rule.kind.text) == RuleKind::Hilfe;
  while (at != std::string_view::npos) rule.fields.push_back(take(help));
  return rule;
}

// In quotes, with its control characters shown as [U+0009]: a rule's field comes from the
// file, and a tab or an escape sequence must not reach a terminal raw.
std::string Quoted(std::string_view bytes) {
  return error::Quoted(text::BytesToUtf8(bytes));
}

// The same without the quotes, for a rule line a message shows as it should be written.
std::string BytesToUtf8Text(std::string_view bytes) {
  return error::Escaped(text::BytesToUtf8(bytes));
}

// What every faulty rule's message ends with, since start-up drops the rule.
constexpr char kLeftOut[] = " Bis dahin lässt der Start die Regel weg.";

// Why a line without a bar is no rule: a line of blanks and a spreadsheet's tabs say so.
std::string WithoutBarMessage(std::string_view line) {
  if (line.find_first_not_of(" \t") == std::string_view::npos)
    return "Die Zeile enthält nur Leerzeichen. Leere Zeilen zwischen den Regeln überliest "
           "paramkey; bitte entfernen Sie die Leerzeichen.";
  std::string what =
      "Die Zeile hat keinen Trennstrich „|“: eine Regel lautet Name|Art|…, zum Beispiel "
      "WERKSTOFF|Liste|S235JR|S355J2.";
  if (line.find('\t') != std::string_view::npos)
    what +=
        " Die Zeile enthält Tabulatoren: die Felder trennt der Strich „|“, nicht der "
        "Tabulator.";
  return what;
}

// A rule that start-up can use, or why not: the fault, where it is and what the check says.
struct RuleVerdict {
  RuleFault fault;
  int column;
  std::string what;
};

std::optional<RuleVerdict> JudgeRule(const RuleLine& rule, RuleKind kind,
                                     std::optional<double>& lower, std::optional<double>& upper) {
  const int count = static_cast<int>(rule.fields.size());
  const int end = rule.fields.empty() ? rule.kind.column + static_cast<int>(rule.kind.text.size())
                                      : rule.fields.back().column +
                                            static_cast<int>(rule.fields.back().text.size());
  // "der Regel „Bereich“ für „MASSE“": every message names the rule and its parameter.
  const std::string ofRule =
      " der Regel " + Quoted(rule.kind.text) + " für " + Quoted(rule.name.text);
  const auto wrongCount = [&](const char* form, const char* mend) {
    std::string what =
        "Die Regel " + Quoted(rule.kind.text) + " für " + Quoted(rule.name.text) + " hat ";
    what += std::to_string(count);
    what += count == 1 ? " Feld" : " Felder";
    what += " nach der Art; sie lautet ";
    what += form;
    what += ". ";
    what += mend;
    what += kLeftOut;
    return RuleVerdict{RuleFault::FieldCount, end, what};
  };
  const auto noValue = [](const RuleField& f) { return f.text.empty(); };
  switch (kind) {
    case RuleKind::Liste:
    case RuleKind::Vorschlag:
      if (std::all_of(rule.fields.begin(), rule.fields.end(), noValue))
        return RuleVerdict{RuleFault::NoValues, end,
                           std::string(kind == RuleKind::Liste ? "Die Liste" : "Der Vorschlag") +
                               " für " + Quoted(rule.name.text) +
                               " nennt keinen Wert. Bitte tragen Sie die Werte ein (" +
                               BytesToUtf8Text(rule.name.text) +
                               (kind == RuleKind::Liste ? "|Liste" : "|Vorschlag") +
                               "|Wert|Wert|…), oder entfernen Sie die Zeile." + kLeftOut};
      return std::nullopt;
    case RuleKind::Bereich:
      if (count != 2)
        return wrongCount("Name|Bereich|untere Grenze|obere Grenze (leer: offen)",
                          "Bitte geben Sie genau zwei Grenzen an; eine leere Grenze lässt den "
                          "Bereich nach dieser Seite offen.");
      for (int i = 0; i < 2; ++i) {
        const RuleField& bound = rule.fields[static_cast<size_t>(i)];
        if (bound.text.empty()) continue;
        const auto number = RangeNumber(bound.text);
        if (!number)
          return RuleVerdict{RuleFault::BoundNotNumber, bound.column,
                             std::string(i == 0 ? "Die untere" : "Die obere") + " Grenze " +
                                 Quoted(bound.text) + ofRule +
                                 " ist keine Zahl, wie das CAD-System sie liest. Bitte "
                                 "schreiben Sie sie als Zahl, zum Beispiel 12.5 oder -3, oder "
                                 "lassen Sie sie leer, dann ist der Bereich nach dieser Seite "
                                 "offen." +
                                 kLeftOut};
        (i == 0 ? lower : upper) = number;
      }
      if (lower && upper && *lower > *upper)
        return RuleVerdict{RuleFault::LowerAboveUpper, rule.fields[0].column,
                           "Die untere Grenze " + Quoted(rule.fields[0].text) + ofRule +
                               " liegt über der oberen " + Quoted(rule.fields[1].text) +
                               ": kein Wert hält diesen Bereich ein. Bitte vertauschen Sie "
                               "die beiden Grenzen (" +
                               BytesToUtf8Text(rule.name.text) + "|Bereich|" +
                               BytesToUtf8Text(rule.fields[1].text) + "|" +
                               BytesToUtf8Text(rule.fields[0].text) + ")." + kLeftOut};
      return std::nullopt;
    case RuleKind::Muster:
      if (count != 1)
        return wrongCount("Name|Muster|Muster",
                          "Bitte lassen Sie genau ein Muster stehen; ein „|“ gehört nicht "
                          "hinein.");
      if (rule.fields[0].text.empty())
        return RuleVerdict{RuleFault::NoValues, rule.fields[0].column,
                           "Das Muster für " + Quoted(rule.name.text) +
                               " ist leer. Bitte tragen Sie es ein (Name|Muster|Muster, zum "
                               "Beispiel ZEICHNUNGSNUMMER|Muster|####-####-##), oder entfernen "
                               "Sie die Zeile." +
                               kLeftOut};
      return std::nullopt;
    case RuleKind::Pflicht:
      if (count != 0)
        return wrongCount("Name|Pflicht, ohne weiteres Feld",
                          "Bitte entfernen Sie die Felder nach „Pflicht“.");
      return std::nullopt;
    case RuleKind::Hilfe:
      if (count != 1)
        return wrongCount("Name|Hilfe|Text", "Bitte schreiben Sie den Hilfetext nach „Hilfe“.");
      return std::nullopt;
  }
  return std::nullopt;
}

// After the marker: one rule a line, into the tables' rules. A line that start-up cannot
// use is left out, never a reason to stop; the check is told why.
void ReadRules(ParamTables& tables, std::string_view bytes, size_t pos, char lineEnd,
               int lineNumber, ReaderEvents* events) {
  SiteRules& rules = tables.Rules();
  // Where each name's rule of each kind stands, for the check's message about a second one.
  std::unordered_map<std::string_view, std::array<int, 6>> firstLines;
  while (pos < bytes.size()) {
    ++lineNumber;
    const std::string_view raw = NextLine(bytes, pos, lineEnd);
    if (IsEmptyLine(raw)) continue;
    const RuleLine rule = SplitRuleLine(WithoutCrKept(raw, tables), lineNumber);
    const auto kind = RuleKindOf(rule.kind.text);
    std::optional<RuleVerdict> verdict;
    std::optional<double> lower, upper;
    if (rule.name.text.empty()) {
      verdict = RuleVerdict{RuleFault::NoName, 1,
                            "Der Regel fehlt der Name des Parameters: eine Regel lautet "
                            "Name|Art|…, zum Beispiel WERKSTOFF|Liste|S235JR|S355J2."};
    } else if (!kind) {
      verdict =
          rule.kind.column == 0
              ? RuleVerdict{RuleFault::UnknownKind, static_cast<int>(rule.name.text.size()) + 1,
                            WithoutBarMessage(rule.name.text)}
              : RuleVerdict{RuleFault::UnknownKind, rule.kind.column,
                            Quoted(rule.kind.text) +
                                " ist keine Art von Regel. Möglich sind Liste, Vorschlag, "
                                "Bereich, Muster, Pflicht und Hilfe, so geschrieben."};
    } else {
      verdict = JudgeRule(rule, *kind, lower, upper);
    }
    const NameRules* known = verdict ? nullptr : rules.Find(rule.name.text);
    if (!verdict && known && known->Has(*kind)) {
      std::string what = "Für ";
      what += Quoted(rule.name.text);
      what += " gibt es schon eine Regel ";
      what += Quoted(rule.kind.text);
      if (events) {
        what += " (Zeile ";
        what += std::to_string(firstLines[rule.name.text][static_cast<size_t>(*kind)]);
        what += ")";
      }
      what += "; es gilt die erste, diese Zeile bleibt unbeachtet.";
      verdict = RuleVerdict{RuleFault::KindTwice, rule.kind.column, what};
    }
    if (verdict) {
      if (events) {
        events->OnRuleFault(rule, verdict->fault, verdict->column, verdict->what);
        events->OnRule(rule, false);
      }
      continue;
    }
    NameRules& of = rules.Of(rule.name.text);
    switch (*kind) {
      case RuleKind::Liste:
      case RuleKind::Vorschlag: {
        std::vector<Field>& values = *kind == RuleKind::Liste ? of.allowed : of.offered;
        values.reserve(rule.fields.size());
        for (const RuleField& f : rule.fields) values.emplace_back(f.text);
        break;
      }
      case RuleKind::Bereich:
        of.hasRange = true;
        of.lower = rule.fields[0].text;
        of.upper = rule.fields[1].text;
        of.lowerValue = lower;
        of.upperValue = upper;
        break;
      case RuleKind::Muster:
        of.pattern = Field(rule.fields[0].text);
        break;
      case RuleKind::Pflicht:
        of.required = true;
        break;
      case RuleKind::Hilfe:
        of.help = Field(rule.fields[0].text);
        break;
    }
    if (events) {
      firstLines[rule.name.text][static_cast<size_t>(*kind)] = lineNumber;
      events->OnRule(rule, true);
    }
  }
}

// What lies after the additional section: the rules after a "[Regeln]" line; every other
// line start-up never reads, and only the check asks about them.
void ReadAfterSections(ParamTables& tables, std::string_view bytes, size_t pos, char lineEnd,
                       int lineNumber, ReaderEvents* events) {
  int first = 0, last = 0;
  while (pos < bytes.size()) {
    ++lineNumber;
    const std::string_view line = NextLine(bytes, pos, lineEnd);
    if (IsRulesMarker(line)) {
      if (events) {
        if (first != 0) events->OnUnreadLines(first, last);
        events->OnRulesStart(lineNumber);
      }
      ReadRules(tables, bytes, pos, lineEnd, lineNumber, events);
      return;
    }
    if (IsEmptyLine(line)) continue;
    if (first == 0) first = lineNumber;
    last = lineNumber;
  }
  if (events && first != 0) events->OnUnreadLines(first, last);
}

}  // namespace

void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes, const fs::path& file,
                         ReaderEvents* events) {
  if (const auto utf16 = Utf16Fault(bytes)) {
    if (events && events->OnFault(ReadFault::Utf16, 0, 0, *utf16)) {
      tables.SetDefinitions({}, {});
      tables.Rules() = SiteRules();
      return;
    }
    throw error::AboutFile("Die Definitionsdatei", file, *utf16);
  }
  // The fields view the bytes, so the tables keep them.
  if (!tables.Holds(bytes)) bytes = tables.AdoptBytes(std::string(bytes));
  // Every CR is dropped from a line anyway, so with CR line ends CR simply ends it.
  const char lineEnd = text::HasCrLineEnds(bytes) ? '\r' : '\n';
  size_t pos = 0;
  int lineNumber = 1;
  const std::string_view header = NextLine(bytes, pos, lineEnd);  // whatever it holds
  if (events) {
    const bool likeDefinition = std::count(header.begin(), header.end(), kBar) >= 4;
    std::forward_list<std::string> headerFields;  // the header's fields, while the check looks
    const Definition fields =
        likeDefinition ? ParseDefinitionBytes(header, headerFields, nullptr) : Definition();
    events->OnHeader(header, likeDefinition ? &fields : nullptr);
  }

  std::vector<Definition> sections[2];
  // A row a line at most, and a line holds at least its four bars and its end. Room that
  // stays unused is never touched, so it costs no memory; growing would copy every row.
  for (auto& section : sections)
    section.reserve(std::min<size_t>(bytes.size() / 5 + 1, static_cast<size_t>(kMaxRows)));
  std::forward_list<std::string> stripped;  // fields that held a CR, until the tables keep them
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    auto& table = sections[group == ParamGroup::Main ? 0 : 1];
    bool full = false;
    for (;;) {
      const std::string_view line = NextLine(bytes, pos, lineEnd);
      ++lineNumber;
      if (IsEmptyLine(line)) break;  // the section's end, or the file's
      if (!CheckDefinitionLine(line, lineNumber, file, events)) continue;
      if (static_cast<int>(table.size()) == kMaxRows) {
        if (!full)
          Fault(events, ReadFault::TooManyRows, file, lineNumber, 1,
                "Der Abschnitt hat hier mehr als " + std::to_string(kMaxRows) + " " +
                    SectionName(group) +
                    "; mehr kann das Programm nicht verarbeiten. Bitte teilen Sie die "
                    "Definitionen auf.");
        full = true;
        continue;
      }
      std::string_view flag;
      table.push_back(ParseDefinitionBytes(line, stripped, events ? &flag : nullptr));
      if (events) events->OnDefinition(group, static_cast<int>(table.size()), lineNumber, flag);
    }
  }
  tables.Rules() = SiteRules();
  ReadAfterSections(tables, bytes, pos, lineEnd, lineNumber, events);
  tables.SetDefinitions(std::move(sections[0]), std::move(sections[1]));
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile) {
  ReadDefinitionBytes(tables, tables.AdoptBytes(platform::ReadOrCreateEmpty(definitionFile)),
                      definitionFile);
}

}  // namespace paramkey::data
