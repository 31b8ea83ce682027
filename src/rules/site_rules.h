// Rules layer: the site's rules for values, kept in param.dat after the additional section: a
// line that is exactly "[Regeln]" starts them, one rule a line, "NAME|Kind|field|…", the kind
// perhaps with a condition: "NAME|Liste wenn WERKSTOFF=1.4301|…". They guide the designer (a
// drop-down, a mark, a line of help, a locked row) and the administrator's check; they never
// change or refuse what --batch writes. A file without the marker has no rules. The layer
// stands on data/ (whose definitions reader hands on the lines after the marker) and text/;
// the windows and the check ask it.
//
//  - SiteRules, NameRules, Rule (here): the rules by name in file order, read once
//    (read_rules.h).
//  - RuleThatHolds, RulesThatHold (here): the one answer to which rule of a kind holds for
//    the current values, asked by the window, the question before writing and the check.
//  - BrokenRule, BrokenBy, RuleText, LockText, ChoicesFor (here): which rule a value breaks,
//    why a row is locked and what it offers.
//  - condition.h: the kind field, its condition and the matcher.
//  - entry_values.h: the tables' values as conditions ask for them.
//  - read_rules.h: the rule lines, why start-up leaves one out, and the reading.
//
// Every text is the file's bytes, kept by the tables like the definitions' fields.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/field.h"
#include "data/name_index.h"
#include "rules/condition.h"

namespace paramkey::rules {

using data::Field;

// The kinds, by the words that name them in the file. Gesperrt and Einmalig lock the row:
// always, or once the model holds a value.
enum class RuleKind { Liste, Vorschlag, Bereich, Muster, Pflicht, Hilfe, Gesperrt, Einmalig };
inline constexpr size_t kRuleKinds = 8;
// The kind a word names exactly ("Liste", …), or nothing.
std::optional<RuleKind> RuleKindOf(std::string_view word);
// The word of a kind: "Liste", …
std::string_view KindWord(RuleKind kind);

// One rule line as start-up took it.
struct Rule {
  RuleKind kind = RuleKind::Liste;
  int line = 0;  // of param.dat
  // When it holds; nothing: always, unless a rule of its kind with a condition that holds
  // comes first. Shared, so that copies of the tables share it too.
  std::shared_ptr<const Condition> condition;
  std::vector<Field> values;  // Liste: the value is one of these; Vorschlag: offered
  // Bereich: bounds as written, an empty one open, and as numbers (nothing where open).
  Field lower;
  Field upper;
  std::optional<double> lowerValue;
  std::optional<double> upperValue;
  Field text;  // Muster's pattern; Hilfe's text
};

// One name's rules, in file order.
struct NameRules {
  std::vector<Rule> rules;
  // Whether the name has a rule of `kind` (with or without a condition).
  bool Has(RuleKind kind) const;
  // Its rule of `kind` without a condition, or nullptr.
  const Rule* Unconditional(RuleKind kind) const;
  // Its rule of `kind` with this condition (compared as written), or nullptr: of two alike
  // the first holds.
  const Rule* Alike(RuleKind kind, const Condition* condition) const;
};

// The values a condition is asked about: each parameter's value as it stands now. The
// window answers with what the designer typed, the check and the question before writing
// with the tables'.
class CurrentValues {
 public:
  virtual ~CurrentValues() = default;
  // The value of parameter `name` now; empty for a name no entry has.
  virtual std::string_view ValueOf(std::string_view name) const = 0;
};

// The one answer to which rule of a kind holds: the first rule of `kind` whose condition
// holds for `values`, in file order; when none does, the one without a condition; nullptr
// when neither is there (or `rules` is nullptr).
const Rule* RuleThatHolds(const NameRules* rules, RuleKind kind, const CurrentValues& values);

// The rules of a name that hold for `values`, one of each kind at most, as RuleThatHolds
// answers for each.
struct HeldRules {
  std::array<const Rule*, kRuleKinds> of{};
  const Rule* operator[](RuleKind kind) const { return of[static_cast<size_t>(kind)]; }
};
HeldRules RulesThatHold(const NameRules* rules, const CurrentValues& values);

class SiteRules {
 public:
  // The rules of parameter `name` (its exact bytes), or nullptr when it has none.
  const NameRules* Find(std::string_view name) const;
  bool Empty() const { return byName_.empty(); }

  // The reader's way in: the rules of `name`, made when it has none yet.
  NameRules& Of(std::string_view name);
  // The reader's way in for a rule: appended to its name's rules, and its condition indexed.
  // `name` views bytes that live as long as the rules.
  Rule& Add(Field name, Rule rule);

  // The names whose rules have a condition that names parameter `name`, each once, in the
  // order the file first names them so: what a change of `name`'s value may judge anew.
  const std::vector<Field>& DependantsOf(std::string_view name) const;

  // Every name with rules, in the order the file first names it.
  const std::vector<std::pair<Field, NameRules>>& All() const { return byName_; }

 private:
  std::vector<std::pair<Field, NameRules>> byName_;  // in the order the file names them
  // byName_'s places from 1, by name: a list of 32,767 rows asks once a row.
  data::NameIndex index_{0};
  size_t indexRoom_ = 0;  // the names index_ has room for
  // DependantsOf's lists, by the name a condition asks about; few names have any.
  std::unordered_map<std::string_view, std::vector<Field>> dependants_;
};

// What a row offers to pick from: nothing (a plain text box), an open list (any value may be
// typed) or a closed one. A YES NO parameter offers YES and NO unless a rule of its own says
// more.
struct Choices {
  enum class Kind { None, Open, Closed } kind = Kind::None;
  std::vector<Field> values;
};
Choices ChoicesFor(const HeldRules& held, std::string_view type);

// Empty when `value` keeps every rule of `held` for a parameter of `type` (or there are
// none); else, in German (UTF-8), the first rule it breaks, as the designer is told it:
// "Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)", "Zwischen 0 und 5000",
// "Form ####-####-##, zum Beispiel 4711-0815-02", "Muss ausgefüllt sein".
// An empty value breaks only Pflicht: without it a parameter may stay empty, as a type mark
// passes an empty value. A Bereich judges only a value of a number type that reads as a
// number (CadNumber, or CommaNumber as the type marks name it); any other the type mark
// speaks for.
std::string BrokenRule(const HeldRules& held, std::string_view type, std::string_view value);
// That rule, or nullptr.
const Rule* BrokenBy(const HeldRules& held, std::string_view type, std::string_view value);
// What `rule` asks, as BrokenRule says it; empty for Vorschlag, Hilfe, Gesperrt, Einmalig and
// an open Bereich.
std::string RuleText(const Rule& rule);

// Why the designer cannot change the value, or nothing when the value is open to change:
// "Gesperrt (param.dat)", with the condition that locks it ("Gesperrt (param.dat): FREIGABE
// ist „YES“"); for Einmalig "Gesperrt: im Modell bereits gesetzt" once `listed` (the
// model's value, nothing when the model lacks the parameter) is not empty. UTF-8.
std::optional<std::string> LockText(const HeldRules& held, std::optional<std::string_view> listed);

// Whether `value` matches `pattern` as a whole: "#" a digit, "@" a letter (IsRuleLetter),
// "?" any one character, "*" any run of characters (none too), "\" the next character
// itself (a "\" at the end stands for itself), every other character for itself.
bool MatchesPattern(std::string_view pattern, std::string_view value);
// A value that matches `pattern`, to show the designer what it asks for: "4711-0815-02"
// for "####-####-##".
std::string PatternExample(std::string_view pattern);
// A letter for "@": a byte whose character in the active code page is a Latin, Greek or
// Cyrillic letter (A to Z, a to z, the umlauts, ß and the other accented letters of the
// Windows code pages); not a digit, sign, blank, or the ordinal and micro signs.
bool IsRuleLetter(unsigned char byte);

// A number type, as the writer takes a type word: INTEGER or REAL NUMBER in any case, with
// blanks around it.
bool IsNumberType(std::string_view type);
// A value or bound as a Bereich reads it.
std::optional<double> RangeNumber(std::string_view text);

}  // namespace paramkey::rules
