/*
 * Turns the rules that give parameters their values into findings. CheckValueRules judges the
 * rules on their own: faulty lines, names nobody defines, circles of Formel values, counters, and
 * pairs of Nummer templates that could yield one value. CheckFilledAgainstListing needs a listing;
 * it fills the tables it is given and then compares the results with the model's values. Both add
 * to the caller's Findings, whose current file decides which file a line number belongs to.
 */
#include "check/site_value_rules.h"

#include <unordered_set>

#include "error/user_error.h"
#include "platform/read_file.h"
#include "platform/shared_counter.h"
#include "rules/filled_values.h"
#include "rules/site_context.h"

namespace paramkey::check {
namespace {
namespace fs = std::filesystem;

std::string Q(std::string_view bytes) {
  return error::Quoted(Utf8(bytes));
}

Code CodeOf(rules::ValueRuleFault::Fault fault) {
  switch (fault) {
    case rules::ValueRuleFault::Fault::FieldCount:
      return Code::RuleFieldCount;
    case rules::ValueRuleFault::Fault::KindTwice:
      return Code::RuleKindTwice;
    case rules::ValueRuleFault::Fault::BadTemplate:
      return Code::TemplateInvalid;
  }
  return Code::TemplateInvalid;
}

// A template's own text as digit places and bytes, for comparing two Nummer rules; nothing
// for one whose value depends on parameters or the context.
struct Cell {
  bool digit;
  char byte;
  int run;  // which "#" run a digit place belongs to, counted from 1
};
// A template becomes a row of places: "A##-#" gives five, with the runs 0, 1, 1, 0, 2. One piece
// that is not plain text leaves the whole value open, hence nullopt and not a partial row.
std::optional<std::vector<Cell>> Cells(const rules::Template& tmpl) {
  std::vector<Cell> cells;
  int run = 0;
  for (const rules::TemplatePiece& piece : tmpl.Pieces()) {
    if (piece.kind != rules::TemplatePiece::Kind::Text) return std::nullopt;
    for (size_t i = 0; i < piece.text.size(); ++i) {
      const bool digit = piece.text[i] == '#';
      if (digit && (i == 0 || piece.text[i - 1] != '#')) ++run;
      cells.push_back({digit, piece.text[i], digit ? run : 0});
    }
  }
  return cells;
}

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

// Whether two templates drawing different numbers can give one value: a text both can
// give, in which the digit places do not stand alike (where they stand alike, one text
// means one number in both).
bool MayCollide(const rules::Template& a, const rules::Template& b) {
  // "A##" and "A1#" can both give "A12", from number 12 and from number 2, so they may collide.
  // "A##" twice cannot, since equal text then means equal number, and "A##" with "B##" already
  // differs at the first place.
  const auto x = Cells(a), y = Cells(b);
  if (!x || !y) return false;  // values of parameters: not to be told here
  if (x->size() != y->size()) return false;
  bool alike = true;
  for (size_t i = 0; i < x->size(); ++i) {
    const Cell& p = (*x)[i];
    const Cell& q = (*y)[i];
    if (p.digit && q.digit) {
      alike = alike && p.run == q.run;
    } else if (p.digit || q.digit) {
      // A digit place gives only digits, so it can meet a fixed "1" but not a fixed "-", which
      // rules out a common text.
      if (!IsDigitByte(p.digit ? q.byte : p.byte)) return false;
      alike = false;
    } else if (p.byte != q.byte) {
      return false;
    }
  }
  return !alike;
}

}  // namespace

void CheckValueRules(const rules::ValueRules& rules,
                     const std::vector<rules::ValueRuleFault>& faults,
                     const data::ParamTables& tables, const fs::path& definitionFile,
                     Findings& findings) {
  for (const rules::ValueRuleFault& fault : faults)
    findings.Add(fault.line, fault.column, CodeOf(fault.fault), fault.name, fault.what);

  // Names a template may take: the definitions'; a special parameter may come with the
  // listing, so this is a warning.
  const auto namesUnknown = [&](const rules::Template& tmpl, const std::string& name, int line) {
    for (const std::string& used : tmpl.Names())
      if (tables.FirstDefinition(used) == 0)
        findings.Add(line, 1, Code::TemplateNamesUnknown, name,
                     "Die Vorlage " + Q(tmpl.Source()) + " nennt den Parameter " + Q(used) +
                         ", den die Definitionsdatei nicht definiert; ohne ihn in der "
                         "Parameterliste gibt sie keinen Wert.");
  };
  for (const rules::ValueRule& rule : rules.filled) namesUnknown(rule.tmpl, rule.name, rule.line);
  for (const rules::NumberRule& rule : rules.numbers) namesUnknown(rule.tmpl, rule.name, rule.line);

  // A circle gives one finding, at the line of its first member. `circle` holds places in
  // rules.filled.
  for (const auto& circle : rules::FormelCircles(rules.filled)) {
    std::string members;
    for (size_t member : circle) {
      if (!members.empty()) members += ", ";
      members += Q(rules.filled[member].name);
    }
    const rules::ValueRule& first = rules.filled[circle.front()];
    findings.Add(first.line, 1, Code::FormelCircle, first.name,
                 "Die Formeln von " + members +
                     " nennen sich gegenseitig; keine von ihnen gibt einen Wert, die Parameter "
                     "bleiben, wie sie sind.");
  }

  // Holds the counters as the rules spell them, so a counter named alike by several rules is read
  // once and its fault reported once, at the first of them.
  std::unordered_set<std::string> readCounters;
  for (size_t i = 0; i < rules.numbers.size(); ++i) {
    const rules::NumberRule& rule = rules.numbers[i];
    if (rule.tmpl.NarrowestNumberRun() == 0)
      findings.Add(rule.line, 1, Code::NumberWithoutHash, rule.name,
                   "Die Vorlage " + Q(rule.tmpl.Source()) +
                       " hat kein „#“, an dessen Stelle die gezogene Nummer tritt; es wird nie "
                       "eine Nummer gezogen.");
    const fs::path counter = rules::CounterPath(rule.counter, definitionFile);
    if (readCounters.insert(rule.counter).second) {
      // A counter that cannot be read becomes a finding and does not end the check, since the
      // rules after it still have to be looked at.
      try {
        const std::string text = platform::ReadExisting(counter);
        unsigned long long number = 0;
        if (!platform::CounterNumber(text, number))
          findings.Add(rule.line, 1, Code::CounterWithoutNumber, rule.name,
                       "Die erste Zeile der Zählerdatei " + error::QuotedPath(counter) +
                           " ist keine Zahl; dort muss die zuletzt gezogene Nummer stehen, zum "
                           "Anfang 0.");
      } catch (const error::UserError& e) {
        findings.Add(
            rule.line, 1, Code::CounterUnreadable, rule.name,
            std::string(e.what()) + " Wo die Freigabe erreichbar ist, kann es trotzdem gehen.");
      }
    }
    // Looking only at earlier rules judges each pair once; the finding stands at the later rule
    // and names the earlier one. Resolved paths are compared, so two spellings that CounterPath
    // resolves alike count as one counter.
    for (size_t j = 0; j < i; ++j) {
      const rules::NumberRule& other = rules.numbers[j];
      if (rules::CounterPath(other.counter, definitionFile) != counter) continue;
      if (MayCollide(other.tmpl, rule.tmpl))
        findings.Add(rule.line, 1, Code::NumbersMayCollide, rule.name,
                     "Die Nummern von " + Q(other.name) + " (Zeile " + std::to_string(other.line) +
                         ") und " + Q(rule.name) +
                         " kommen aus demselben Zähler, und ihre Vorlagen " +
                         Q(other.tmpl.Source()) + " und " + Q(rule.tmpl.Source()) +
                         " können denselben Wert ergeben.");
    }
  }
}

void CheckFilledAgainstListing(const rules::ValueRules& rules, data::ParamTables& tables,
                               const std::vector<int>& listedLines,
                               const std::string& definitionsFile, Findings& findings) {
  if (rules.filled.empty()) return;
  // With an error code current_path does not throw; on failure it returns an empty path, and the
  // check goes on with that.
  std::error_code ec;
  const rules::SiteContext context = rules::TakeSiteContext(fs::current_path(ec));
  // Must run before the loop over the rows, which reads the rules' results from `tables` as
  // `e.value`.
  const auto problems = rules::FillSiteValues(tables, rules.filled, context.values);
  // Refused values belong to rule lines, so the findings switch to the definition file and back.
  // Without the switch back, the listing's line numbers below would be filed under the definition
  // file.
  const std::string listingFile = findings.File();
  findings.ResumeFile(definitionsFile);
  for (const rules::FillProblem& problem : problems)
    if (problem.kind == rules::FillProblem::Kind::Refused)
      findings.Add(problem.line, 1, Code::RuleValueRefused, problem.name, problem.message);
  findings.ResumeFile(listingFile);
  for (int row = 1; row <= tables.EntryCount(); ++row) {
    const data::ParamRecord& e = tables.Entry(row);
    const auto listed = tables.ListedValue(row);
    if (!listed || *listed == e.value) continue;
    // Only Formel rules are compared; a value filled by another kind of rule may differ from the
    // model's without a finding.
    const rules::ValueRule* formel = rules.Filled(rules::ValueRule::Kind::Formel, e.name);
    if (!formel) continue;
    const int line = row <= static_cast<int>(listedLines.size()) ? listedLines[row - 1] : 0;
    findings.Add(line, 1, Code::FormelDiffersFromModel, e.name,
                 "Im Modell steht " + Q(*listed) + ", die Formel " + Q(formel->tmpl.Source()) +
                     " ergibt " + Q(e.value) + "; paramkey zeigt und schreibt " + Q(e.value) + ".");
  }
}

}  // namespace paramkey::check
