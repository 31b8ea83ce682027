#include "check/value_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "output/type_fit.h"
#include "text/case_fold.h"
#include "text/number.h"

namespace paramkey::check {
namespace {

using rules::RuleKind;

std::string Q(std::string_view bytes) {
  return error::Quoted(Utf8(bytes));
}

// "der Regel „Liste“ für „WERKSTOFF“"
std::string OfRule(const rules::RuleLine& rule, RuleKind kind) {
  return std::string(" der Regel „") + std::string(rules::KindWord(kind)) + "“ für " +
         Q(rule.name.text);
}

// How a value the type refuses would be written: a decimal comma as a point.
std::string Mended(std::string_view value, output::TypeFit fit) {
  std::string out(value);
  if (fit == output::TypeFit::DecimalComma) std::replace(out.begin(), out.end(), ',', '.');
  return out;
}

// `type` is the parameter's (empty when no definition names it): a value it refuses is one
// the designer may pick and the CAD system will not take, by the rule the windows mark by.
void CheckListValues(const rules::RuleLine& rule, RuleKind kind, std::string_view type,
                     Findings& findings) {
  for (const rules::RuleField& f : rule.fields) {
    if (auto p = output::CheckValue(f.text)) {
      findings.Add(rule.line, f.column + static_cast<int>(p->position), Code::RuleValueRefused,
                   rule.name.text,
                   "Der Wert " + Q(f.text) + OfRule(rule, kind) + " " + p->message +
                       " Wählt ein Konstrukteur ihn, schreibt paramkey die Mapkey-Datei nicht.");
      continue;
    }
    if (const output::TypeFit fit = output::FitOfType(type, f.text); fit != output::TypeFit::Fits) {
      std::string what = "Der Wert " + Q(f.text) + OfRule(rule, kind) + " passt nicht zum Typ " +
                         std::string(output::TrimBlanks(type)) + " des Parameters, der " +
                         output::Wanted(fit, type) +
                         " verlangt; wählt ein Konstrukteur ihn, nimmt das CAD-System ihn nicht "
                         "an. Bitte schreiben Sie ";
      what += fit == output::TypeFit::DecimalComma
                  ? Q(Mended(f.text, fit)) + "."
                  : std::string(fit == output::TypeFit::NotYesNo ? "YES oder NO."
                                                                 : "den Wert, wie der Typ ihn "
                                                                   "verlangt.");
      findings.Add(rule.line, f.column, Code::RuleValueNotOfType, rule.name.text, what);
      continue;
    }
    if (f.text.empty() || (f.text.front() != ' ' && f.text.back() != ' ')) continue;
    const bool front = f.text.front() == ' ';
    findings.Add(rule.line, f.column + (front ? 0 : static_cast<int>(f.text.size()) - 1),
                 Code::BlankAroundRuleValue, rule.name.text,
                 "Der Wert " + Q(f.text) + OfRule(rule, kind) + (front ? " beginnt" : " endet") +
                     " mit einem Leerzeichen. Ein Wert muss ihm genau gleichen, Leerzeichen "
                     "eingeschlossen; bitte entfernen Sie es, wenn es nicht gemeint ist.");
  }
}

// What every value that matches the pattern holds: the literal characters, which its example
// holds too.
void CheckPattern(const rules::RuleLine& rule, Findings& findings) {
  const rules::RuleField& f = rule.fields[0];
  if (auto p = output::CheckValue(rules::PatternExample(f.text)))
    findings.Add(rule.line, f.column, Code::RuleValueRefused, rule.name.text,
                 "Jeder Wert, der zum Muster " + Q(f.text) + " für " + Q(rule.name.text) +
                     " passt, " + p->message +
                     " paramkey schriebe also keinen Wert, den das Muster zulässt.");
}

// `shown`: the row start-up shows for the rule's name, or null.
void CheckRange(const rules::RuleLine& rule, const DefinitionAt* shown, Findings& findings) {
  if (shown && !rules::IsNumberType(shown->definition->type))
    findings.Add(rule.line, rule.kind.column, Code::RangeOnNonNumber, rule.name.text,
                 "Der Parameter " + Q(rule.name.text) + " hat den Typ " +
                     Q(output::TrimBlanks(shown->definition->type)) + " (Zeile " +
                     std::to_string(shown->line) +
                     "); ein Bereich gilt nur für INTEGER und REAL NUMBER und bleibt hier ohne "
                     "Wirkung.");
  // The reader took the bounds as numbers, so a bound without a comma is one already.
  for (size_t i = 0; i < 2; ++i) {
    const rules::RuleField& bound = rule.fields[i];
    if (bound.text.find(',') == std::string_view::npos || text::CadNumber(bound.text)) continue;
    std::string point(bound.text);
    std::replace(point.begin(), point.end(), ',', '.');
    findings.Add(rule.line, bound.column + static_cast<int>(bound.text.find(',')),
                 Code::BoundWithComma, rule.name.text,
                 std::string(i == 0 ? "Die untere" : "Die obere") + " Grenze " + Q(bound.text) +
                     OfRule(rule, RuleKind::Bereich) +
                     " hat ein Dezimalkomma. paramkey liest sie als " + Q(point) +
                     ", das CAD-System schreibt Zahlen aber mit Punkt; bitte schreiben Sie " +
                     Q(point) + ".");
  }
}

// "„1.4301“" at its place in the kind field: the condition's values view it.
int ColumnIn(const rules::RuleField& field, std::string_view part) {
  return field.column + static_cast<int>(part.data() - field.text.data());
}

void CheckCondition(const rules::RuleLine& rule, const rules::SiteRules& site,
                    const std::unordered_set<std::string_view>& defined,
                    std::unordered_set<std::string_view>& noted, Findings& findings) {
  const rules::Condition& c = *rule.condition;
  if (!defined.count(c.name) && noted.insert(c.name).second)
    findings.Add(rule.line, ColumnIn(rule.kind, c.name), Code::ConditionForUnknownName,
                 rule.name.text,
                 "Keine Definition heißt " + Q(c.name) + "; die Bedingung " +
                     Q(rule.kind.text.substr(rule.kind.text.find("wenn"))) +
                     " gilt nur, wenn ein Modell einen Spezialparameter dieses Namens mitbringt.");
  const rules::NameRules* asked = site.Find(c.name);
  const rules::Rule* list = asked ? asked->Unconditional(RuleKind::Liste) : nullptr;
  if (!list) return;
  for (const data::Field& v : c.values) {
    // An empty value breaks no Liste: a parameter of a closed list may be empty.
    if (v.empty() || std::find(list->values.begin(), list->values.end(), v) != list->values.end())
      continue;
    findings.Add(rule.line, ColumnIn(rule.kind, v), Code::ConditionValueNotInList, rule.name.text,
                 "Die Bedingung der Regel " + Q(rule.kind.text) + " für " + Q(rule.name.text) +
                     " nennt den Wert " + Q(v) + ", den die Liste von " + Q(c.name) + " (Zeile " +
                     std::to_string(list->line) + ") nicht enthält: " +
                     (c.negated ? std::string("„<>“ schließt ihn vergeblich aus.")
                                : std::string("mit ihm gilt die Bedingung nie.")) +
                     " Bitte prüfen Sie die Schreibweise.");
  }
}

// Whether two conditions can hold at once: always, but for two on the same name whose values
// leave none that both allow.
bool CanHoldTogether(const rules::Condition* a, const rules::Condition* b) {
  if (!a || !b || a->name != b->name) return true;
  if (a->negated && b->negated) return true;  // some value is none of either's
  if (a->negated) std::swap(a, b);
  const auto in = [](const rules::Condition& c, std::string_view v) {
    return std::find(c.values.begin(), c.values.end(), v) != c.values.end();
  };
  return std::any_of(a->values.begin(), a->values.end(),
                     [&](const data::Field& v) { return in(*b, v) != b->negated; });
}

// Gesperrt on a parameter with an empty default, and a Pflicht that can hold with it.
void CheckLockedRequired(const rules::RuleLine& rule, const rules::NameRules& own,
                         Findings& findings) {
  for (const rules::Rule& required : own.rules) {
    if (required.kind != RuleKind::Pflicht ||
        !CanHoldTogether(rule.condition.get(), required.condition.get()))
      continue;
    findings.Add(rule.line, rule.kind.column, Code::LockedRequiredEmpty, rule.name.text,
                 "Die Regel " + Q(rule.kind.text) + " sperrt " + Q(rule.name.text) +
                     ", die Regel „Pflicht“ (Zeile " + std::to_string(required.line) +
                     ") verlangt einen Wert, und die Vorgabe ist leer: gibt das Modell keinen "
                     "Wert, kann der Konstrukteur ihn nie ausfüllen.");
    return;
  }
}

// The rule that keeps the designer from changing the value, or nullptr; `listed`: the
// model's value, nothing when it lacks the parameter.
const rules::Rule* LockingRule(const rules::HeldRules& held,
                               std::optional<std::string_view> listed) {
  if (!rules::LockText(held, listed)) return nullptr;
  return held[RuleKind::Gesperrt] ? held[RuleKind::Gesperrt] : held[RuleKind::Einmalig];
}

}  // namespace

Code CodeOfRuleFault(rules::RuleFault fault) {
  switch (fault) {
    case rules::RuleFault::NoName:
      return Code::RuleWithoutName;
    case rules::RuleFault::UnknownKind:
      return Code::UnknownRuleKind;
    case rules::RuleFault::Condition:
      return Code::ConditionWrong;
    case rules::RuleFault::FieldCount:
      return Code::RuleFieldCount;
    case rules::RuleFault::NoValues:
      return Code::RuleWithoutValue;
    case rules::RuleFault::BoundNotNumber:
      return Code::BoundNotNumber;
    case rules::RuleFault::LowerAboveUpper:
      return Code::LowerAboveUpper;
    case rules::RuleFault::KindTwice:
      return Code::RuleKindTwice;
  }
  return Code::UnknownRuleKind;  // not reached: the switch names every fault
}

void CheckRuleLines(const std::vector<rules::RuleLine>& rules,
                    const std::vector<DefinitionAt>& rows, const rules::SiteRules& site,
                    const rules::CurrentValues& defaults, Findings& findings) {
  std::unordered_set<std::string_view> defined;
  for (const DefinitionAt& at : rows) defined.insert(at.definition->name);
  // The row start-up shows for each name, found at once: a rule never walks the rows. Its
  // type judges the list values, and a name that differs only in blanks or case is the near
  // miss a rule for no name points to.
  std::unordered_map<std::string_view, const DefinitionAt*> shown;
  std::unordered_map<std::string, const DefinitionAt*> nearly;
  shown.reserve(rows.size());
  const auto folded = [](std::string_view name) {
    std::string out(output::TrimBlanks(name));
    for (char& c : out) c = static_cast<char>(text::FoldByte(static_cast<unsigned char>(c)));
    return out;
  };
  for (const DefinitionAt& at : rows) {
    if (!at.shown) continue;
    shown.emplace(at.definition->name, &at);
    nearly.emplace(folded(at.definition->name), &at);
  }
  std::unordered_set<std::string_view> noted;       // one note a name
  std::unordered_set<std::string_view> notedAsked;  // one note a name a condition asks about
  for (const rules::RuleLine& rule : rules) {
    if (!defined.count(rule.name.text) && noted.insert(rule.name.text).second) {
      std::string what = "Keine Definition heißt " + Q(rule.name.text) +
                         "; die Regel wirkt nur, wenn ein Modell einen Spezialparameter dieses "
                         "Namens mitbringt.";
      if (const auto near = nearly.find(folded(rule.name.text)); near != nearly.end())
        what += " Die Definition " + Q(near->second->definition->name) + " in Zeile " +
                std::to_string(near->second->line) +
                " unterscheidet sich nur in Leerzeichen oder Schreibweise: ist sie gemeint, "
                "schreiben Sie den Namen hier und dort genau gleich.";
      findings.Add(rule.line, 1, Code::RuleForUnknownName, rule.name.text, what);
    }
    if (rule.condition) CheckCondition(rule, site, defined, notedAsked, findings);
    const auto known = shown.find(rule.name.text);
    const std::string_view type = known == shown.end()
                                      ? std::string_view()
                                      : std::string_view(known->second->definition->type);
    const auto kind = rule.kindOf;
    switch (*kind) {  // the reader took only lines of a known kind
      case RuleKind::Liste:
      case RuleKind::Vorschlag:
        CheckListValues(rule, *kind, type, findings);
        break;
      case RuleKind::Bereich:
        if (const auto it = shown.find(rule.name.text); it != shown.end())
          CheckRange(rule, it->second, findings);
        else
          CheckRange(rule, nullptr, findings);
        break;
      case RuleKind::Muster:
        CheckPattern(rule, findings);
        break;
      case RuleKind::Gesperrt:
        if (defined.count(rule.name.text) && defaults.ValueOf(rule.name.text).empty())
          CheckLockedRequired(rule, *site.Find(rule.name.text), findings);
        break;
      case RuleKind::Pflicht:
      case RuleKind::Hilfe:
      case RuleKind::Einmalig:
        break;
    }
  }
}

void CheckDefaultAgainstRules(const DefinitionAt& at, const rules::SiteRules& rules,
                              const rules::CurrentValues& defaults, Findings& findings) {
  if (!at.shown) return;
  const data::Definition& d = *at.definition;
  const rules::HeldRules held = rules::RulesThatHold(rules.Find(d.name), defaults);
  const rules::Rule* broken = rules::BrokenBy(held, d.type, d.defaultValue);
  // An empty default is how a field that must be filled starts: the designer fills it.
  if (!broken || broken->kind == RuleKind::Pflicht) return;
  const rules::Rule* locked = LockingRule(held, std::nullopt);  // the model gives no value
  const int column =
      static_cast<int>(d.name.size() + d.caption.size() + d.type.size()) + 4;  // after 3 bars
  findings.Add(at.line, column, Code::DefaultBreaksRule, d.name,
               "Die Vorgabe des Parameters " + Q(d.name) + " ist " +
                   (d.defaultValue.empty() ? std::string("leer") : Q(d.defaultValue)) +
                   " und hält ihre Regel (Zeile " + std::to_string(broken->line) +
                   ") nicht ein: " + rules::RuleText(*broken) + ". " +
                   (locked ? "Die Zeile ist gesperrt (Zeile " + std::to_string(locked->line) +
                                 "): der Konstrukteur kann den Wert nicht ändern."
                           : std::string("Der Konstrukteur sieht den Wert markiert, solange das "
                                         "Modell keinen anderen gibt.")));
}

void CheckListedAgainstRules(const ListedAt& at, const data::ParamRecord& entry,
                             const rules::SiteRules& rules, const rules::CurrentValues& values,
                             std::string_view definitionFile, Findings& findings) {
  const rules::HeldRules held = rules::RulesThatHold(rules.Find(entry.name), values);
  const rules::Rule* broken = rules::BrokenBy(held, entry.type, entry.value);
  if (!broken) return;
  const rules::Rule* locked = LockingRule(held, entry.value);
  findings.Add(at.line, at.valueColumn, Code::ListedValueBreaksRule, entry.name,
               "Der Wert des Parameters " + Q(entry.name) + " ist " +
                   (entry.value.empty() ? std::string("leer") : Q(entry.value)) +
                   " und hält die Regel aus " + error::Quoted(definitionFile) + " (Zeile " +
                   std::to_string(broken->line) + ") nicht ein: " + rules::RuleText(*broken) +
                   ". paramkey schreibt ihn, wie er ist; " +
                   (locked ? "die Zeile ist gesperrt (Zeile " + std::to_string(locked->line) +
                                 "), der Konstrukteur kann ihn nicht ändern."
                           : std::string("der Konstrukteur sieht ihn markiert.")));
}

}  // namespace paramkey::check
