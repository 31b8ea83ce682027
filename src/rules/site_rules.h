// Rules layer: the site's rules for values, kept in param.dat after the additional section: a
// line that is exactly "[Regeln]" starts them, one rule a line, "NAME|Kind|field|…". They
// guide the designer (a drop-down, a mark, a line of help) and the administrator's check;
// they never change or refuse what --batch writes. A file without the marker has no rules.
// The layer stands on data/ (whose definitions reader hands on the lines after the marker)
// and text/; the windows and the check ask it.
//
//  - SiteRules, NameRules (here): the rules by name, read once (read_rules.h).
//  - BrokenRule, BrokenKind, RuleText, ChoicesFor (here): which rule a value breaks and what
//    a row offers, asked by the window, the question before writing and the check alike.
//  - read_rules.h: the rule lines, why start-up leaves one out, and the reading.
//
// Every text is the file's bytes, kept by the tables like the definitions' fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field.h"
#include "data/name_index.h"

namespace paramkey::rules {

using data::Field;

// The six kinds, by the words that name them in the file.
enum class RuleKind { Liste, Vorschlag, Bereich, Muster, Pflicht, Hilfe };
// The kind a word names exactly ("Liste", …), or nothing.
std::optional<RuleKind> RuleKindOf(std::string_view word);

// One name's rules. A name has at most one rule of each kind; a kind it lacks is empty.
struct NameRules {
  std::vector<Field> allowed;  // Liste: the value is one of these, exactly
  std::vector<Field> offered;  // Vorschlag: offered to pick from, any other value is fine
  // Bereich: bounds as written; an empty bound is open. Only numbers have a range.
  bool hasRange = false;
  Field lower;
  Field upper;
  std::optional<double> lowerValue;  // the bounds as numbers; nothing where open
  std::optional<double> upperValue;
  std::optional<Field> pattern;  // Muster
  bool required = false;         // Pflicht
  std::optional<Field> help;     // Hilfe

  // Whether a rule of `kind` was taken for the name.
  bool Has(RuleKind kind) const;
};

class SiteRules {
 public:
  // The rules of parameter `name` (its exact bytes), or nullptr when it has none.
  const NameRules* Find(std::string_view name) const;
  bool Empty() const { return byName_.empty(); }

  // The reader's way in: the rules of `name`, made when it has none yet.
  NameRules& Of(std::string_view name);

  // Every name with rules, in the order the file first names it.
  const std::vector<std::pair<Field, NameRules>>& All() const { return byName_; }

 private:
  std::vector<std::pair<Field, NameRules>> byName_;  // in the order the file names them
  // byName_'s places from 1, by name: a list of 32,767 rows asks once a row.
  data::NameIndex index_{0};
  size_t indexRoom_ = 0;  // the names index_ has room for
};

// What a row offers to pick from: nothing (a plain text box), an open list (any value may be
// typed) or a closed one. A YES NO parameter offers YES and NO unless a rule of its own says
// more.
struct Choices {
  enum class Kind { None, Open, Closed } kind = Kind::None;
  std::vector<Field> values;
};
Choices ChoicesFor(const NameRules* rules, std::string_view type);

// Empty when `value` keeps every rule of `rules` for a parameter of `type` (or there are
// none); else, in German (UTF-8), the first rule it breaks, as the designer is told it:
// "Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)", "Zwischen 0 und 5000",
// "Form ####-####-##, zum Beispiel 4711-0815-02", "Muss ausgefüllt sein".
// An empty value breaks only Pflicht: without it a parameter may stay empty, as a type mark
// passes an empty value. A Bereich judges only a value of a number type that reads as a
// number (CadNumber, or CommaNumber as the type marks name it); any other the type mark
// speaks for.
std::string BrokenRule(const NameRules* rules, std::string_view type, std::string_view value);
// The kind of that rule, or nothing.
std::optional<RuleKind> BrokenKind(const NameRules* rules, std::string_view type,
                                   std::string_view value);
// What a rule of `kind` asks, as BrokenRule says it; empty for Vorschlag, Hilfe, and a kind
// the name has no rule of (or an open Bereich).
std::string RuleText(const NameRules& rules, RuleKind kind);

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
