#include "data/definitions.h"

#include <algorithm>
#include <forward_list>
#include <vector>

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

// After the marker: every line that holds text, for the rules layer to read. A line is kept
// without its CRs, as every line of the file is read.
std::vector<SectionLine> RuleLines(ParamTables& tables, std::string_view bytes, size_t pos,
                                   char lineEnd, int lineNumber) {
  std::vector<SectionLine> lines;
  while (pos < bytes.size()) {
    ++lineNumber;
    const std::string_view raw = NextLine(bytes, pos, lineEnd);
    if (IsEmptyLine(raw)) continue;
    lines.push_back({WithoutCrKept(raw, tables), lineNumber});
  }
  return lines;
}

// What lies after the additional section: the rule lines after a "[Regeln]" line; every
// other line start-up never reads, and only the check asks about them.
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
      tables.SetRuleLines(RuleLines(tables, bytes, pos, lineEnd, lineNumber));
      return;
    }
    if (IsEmptyLine(line)) continue;
    if (first == 0) first = lineNumber;
    last = lineNumber;
  }
  if (events && first != 0) events->OnUnreadLines(first, last);
}

// How much of a definition file a reading without rules needs: up to the empty line that
// ends the additional section. Only where those bytes are read as the whole file would be:
// they hold an LF, so the file's lines end with LF (a file of CR line ends is read whole),
// and their empty lines rule out UTF-16 without a byte order mark, where every line after
// an LF begins with a zero byte (one with a mark is told by its first two bytes).
class SectionsEnd : public platform::ReadEnough {
 public:
  size_t Needed(std::string_view bytes) override {
    for (;;) {
      const size_t end = bytes.find('\n', scanned_);
      if (end == std::string_view::npos) return kReadOn;  // the line goes on in the next piece
      const std::string_view line = bytes.substr(scanned_, end - scanned_);
      scanned_ = end + 1;
      // The first line is the header, whatever it holds; each section ends at an empty one.
      if (header_) {
        header_ = false;
      } else if (IsEmptyLine(line) && ++emptyLines_ == 2) {
        return scanned_;
      }
    }
  }

 private:
  size_t scanned_ = 0;  // the bytes whose lines are counted
  bool header_ = true;
  int emptyLines_ = 0;
};

}  // namespace

void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes, const fs::path& file,
                         ReaderEvents* events, RuleSection ruleSection) {
  if (const auto utf16 = Utf16Fault(bytes)) {
    if (events && events->OnFault(ReadFault::Utf16, 0, 0, *utf16)) {
      tables.SetDefinitions({}, {});
      tables.SetRuleLines({});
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
  tables.SetRuleLines({});
  if (events || ruleSection == RuleSection::Keep)
    ReadAfterSections(tables, bytes, pos, lineEnd, lineNumber, events);
  tables.SetDefinitions(std::move(sections[0]), std::move(sections[1]));
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile, RuleSection ruleSection) {
  if (ruleSection == RuleSection::Keep) {
    ReadDefinitionBytes(tables, tables.AdoptBytes(platform::ReadOrCreateEmpty(definitionFile)),
                        definitionFile);
    return;
  }
  SectionsEnd end;
  ReadDefinitionBytes(tables,
                      tables.AdoptBytes(platform::ReadOrCreateEmptyAsNeeded(definitionFile, end)),
                      definitionFile, nullptr, RuleSection::Skip);
}

}  // namespace paramkey::data
