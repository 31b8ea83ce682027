/*
 * Turns the raw rule lines into the rules kept by name, leaving out those that cannot be used.
 * Each line is split into views with their columns, then judged: name, kind, condition, the kind's
 * own fields, and last whether an equal rule is already kept. The first fault found decides the
 * verdict and ends the work on that line. A listener hears of the fault and then of the dropped
 * line, or just of the kept one. Without a listener the same decisions are made silently.
 */
#include "rules/read_rules.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error/user_error.h"
#include "rules/value_rules.h"
#include "text/code_page.h"

namespace paramkey::rules {
namespace {

using data::Field;

constexpr char kBar = '|';

// Name|Kind|field|…; a Hilfe's text is the rest of the line, bars and all. `read` is what
// the kind field says.
RuleLine SplitRuleLine(std::string_view line, int lineNumber, KindField& read) {
  RuleLine rule;
  rule.line = lineNumber;
  size_t at = 0;
  // Cuts the field that starts at `at` and moves past its bar; npos then means the line is used
  // up. "AB|Liste|x" gives columns 1, 4 and 10. A closing bar leaves `at` at the line's size, so
  // one more, empty field follows.
  const auto take = [&](bool rest) {
    const size_t bar = rest ? std::string_view::npos : line.find(kBar, at);
    RuleField field{line.substr(at, bar == std::string_view::npos ? bar : bar - at),
                    static_cast<int>(at) + 1};
    at = bar == std::string_view::npos ? std::string_view::npos : bar + 1;
    return field;
  };
  rule.name = take(false);
  // Without a bar the whole line is the name and the kind keeps column 0, by which ReadRules tells
  // a missing kind from an unknown one.
  if (at == std::string_view::npos) return rule;
  rule.kind = take(false);
  read = ReadKindField(rule.kind.text);
  rule.kindOf = read.kind;
  // The condition is moved out of `read`, so callers must take it from the rule; the fault and its
  // position stay usable in `read`.
  if (read.condition && !read.fault)
    rule.condition = std::make_shared<const Condition>(std::move(*read.condition));
  // For a Hilfe the first take swallows the rest of the line: "X|Hilfe|a|b" has the single field
  // "a|b".
  const bool help = read.kind == RuleKind::Hilfe;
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
  // Counted in bytes from 1, like RuleField's column.
  int column;
  std::string what;
};

// Returns nothing when the rule can be used. `lower` and `upper` are results, written only for a
// Bereich's bounds that are given, so the caller must pass them in empty.
std::optional<RuleVerdict> JudgeRule(const RuleLine& rule, RuleKind kind,
                                     std::optional<double>& lower, std::optional<double>& upper) {
  const int count = static_cast<int>(rule.fields.size());
  // The column just after the last field, where something missing would have to go. In
  // "A|Bereich|1" the last field starts at column 11, so this is 12.
  const int end = rule.fields.empty() ? rule.kind.column + static_cast<int>(rule.kind.text.size())
                                      : rule.fields.back().column +
                                            static_cast<int>(rule.fields.back().text.size());
  // "der Regel „Bereich“ für „MASSE“": every message names the rule and its parameter.
  const std::string kindWord = "„" + std::string(KindWord(kind)) + "“";
  const std::string ofRule = " der Regel " + kindWord + " für " + Quoted(rule.name.text);
  const auto wrongCount = [&](const char* form, const char* mend) {
    std::string what = "Die Regel " + kindWord + " für " + Quoted(rule.name.text) + " hat ";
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
      // all_of is also true for no fields at all, so "X|Liste" and "X|Liste|" both fail. One value
      // that is not empty is enough, and empty ones beside it are kept: "X|Liste||A" offers the
      // empty value and "A".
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
      // The bar makes the field, even for an open side: "M|Bereich|5|" has two fields and passes,
      // "M|Bereich|5" has one and fails.
      if (count != 2)
        return wrongCount("Name|Bereich|untere Grenze|obere Grenze (leer: offen)",
                          "Bitte geben Sie genau zwei Grenzen an; eine leere Grenze lässt den "
                          "Bereich nach dieser Seite offen.");
      for (int i = 0; i < 2; ++i) {
        const RuleField& bound = rule.fields[static_cast<size_t>(i)];
        // An open bound stays without a number, which also keeps it out of the comparison below.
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
      // Equal bounds pass, since exactly one number keeps them.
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
      // Counts fields, not text: "X|Pflicht|" already has one empty field and is refused. The same
      // goes for Gesperrt and Einmalig.
      if (count != 0)
        return wrongCount("Name|Pflicht, ohne weiteres Feld",
                          "Bitte entfernen Sie die Felder nach „Pflicht“.");
      return std::nullopt;
    case RuleKind::Gesperrt:
      if (count != 0)
        return wrongCount("Name|Gesperrt, ohne weiteres Feld",
                          "Bitte entfernen Sie die Felder nach „Gesperrt“.");
      return std::nullopt;
    case RuleKind::Einmalig:
      if (count != 0)
        return wrongCount("Name|Einmalig, ohne weiteres Feld",
                          "Bitte entfernen Sie die Felder nach „Einmalig“.");
      return std::nullopt;
    case RuleKind::Hilfe:
      // SplitRuleLine makes at most one field for a Hilfe, so this catches only the missing bar
      // after the kind; an empty text passes.
      if (count != 1)
        return wrongCount("Name|Hilfe|Text", "Bitte schreiben Sie den Hilfetext nach „Hilfe“.");
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Drops what the kind field's fault was. A null condition in the result can therefore mean that
// there is none or that it could not be read.
RuleLine SplitRuleLine(std::string_view line, int lineNumber) {
  KindField read;
  return SplitRuleLine(line, lineNumber, read);
}

SiteRules ReadRules(const data::ParamTables& tables, RuleEvents* events) {
  SiteRules rules;
  for (const data::SectionLine& line : tables.RuleLines()) {
    KindField read;
    const RuleLine rule = SplitRuleLine(line.text, line.line, read);
    // The kinds that give values have a reading of their own (value_rules.h).
    if (ValueKindOf(rule.kind.text)) continue;
    const auto kind = rule.kindOf;
    std::optional<RuleVerdict> verdict;
    std::optional<double> lower, upper;
    // The order of the tests matters: JudgeRule needs a kind, and the missing one is caught before
    // `*kind` is read.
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
                                "Bereich, Muster, Pflicht, Hilfe, Gesperrt und Einmalig, so "
                                "geschrieben, nach Wunsch mit einer Bedingung: Liste wenn "
                                "NAME=Wert."};
    } else if (read.fault) {
      // faultAt counts from 0 within the kind field, the column from 1 within the line. In
      // "A|Liste wen B=1" the kind starts at 3 and the fault lies at 6, which gives column 9.
      verdict = RuleVerdict{RuleFault::Condition, rule.kind.column + static_cast<int>(read.faultAt),
                            ConditionFaultText(*read.fault, rule.kind.text)};
    } else {
      verdict = JudgeRule(rule, *kind, lower, upper);
    }
    // Looked up only for a line that is good so far. As `rules` holds only kept rules, a faulty
    // first Liste does not stand in the way of a correct second one for the same name.
    const NameRules* known = verdict ? nullptr : rules.Find(rule.name.text);
    if (const Rule* first = known ? known->Alike(*kind, rule.condition.get()) : nullptr) {
      std::string what = "Für ";
      what += Quoted(rule.name.text);
      what += " gibt es schon eine Regel ";
      what += Quoted(rule.kind.text);
      if (events) {
        what += " (Zeile ";
        what += std::to_string(first->line);
        what += ")";
      }
      what += "; es gilt die erste, diese Zeile bleibt unbeachtet.";
      verdict = RuleVerdict{RuleFault::KindTwice, rule.kind.column, what};
    }
    if (verdict) {
      if (events) {
        // The reason comes before the OnRule call for the same line, so a listener already knows
        // the fault when it learns that the line was dropped.
        events->OnRuleFault(rule, verdict->fault, verdict->column, verdict->what);
        events->OnRule(rule, false);
      }
      continue;
    }
    Rule taken;
    taken.kind = *kind;
    taken.line = line.line;
    // Shares ownership with the rule line, so the condition lives on after the line goes out of
    // scope at the end of this pass.
    taken.condition = rule.condition;
    switch (*kind) {
      case RuleKind::Liste:
      case RuleKind::Vorschlag:
        taken.values.reserve(rule.fields.size());
        for (const RuleField& f : rule.fields) taken.values.emplace_back(f.text);
        break;
      case RuleKind::Bereich:
        // Both indexes exist because JudgeRule let through only a Bereich with two fields. The
        // text is kept as written beside the number, and an open side has an empty text and no
        // number.
        taken.lower = rule.fields[0].text;
        taken.upper = rule.fields[1].text;
        taken.lowerValue = lower;
        taken.upperValue = upper;
        break;
      case RuleKind::Muster:
      case RuleKind::Hilfe:
        // Here too JudgeRule has made sure that there is exactly one field.
        taken.text = rule.fields[0].text;
        break;
      case RuleKind::Pflicht:
      case RuleKind::Gesperrt:
      case RuleKind::Einmalig:
        break;
    }
    // Added before the next line is read, so that later lines are compared with this rule as well.
    rules.Add(rule.name.text, std::move(taken));
    if (events) events->OnRule(rule, true);
  }
  return rules;
}

}  // namespace paramkey::rules
