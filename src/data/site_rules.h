// The site's rules for values, kept in param.dat after the additional section: a line that
// is exactly "[Regeln]" starts them, one rule a line, "NAME|Kind|field|…". They guide the
// designer (a drop-down, a mark, a line of help) and the administrator's check; they never
// change or refuse what --batch writes. A file without the marker has no rules.
//
// Every text is the file's bytes, kept by the tables like the definitions' fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field.h"

namespace paramkey::data {

// One name's rules. A name has at most one rule of each kind; a kind it lacks is empty.
struct NameRules {
  std::vector<Field> allowed;  // Liste: the value is one of these, exactly
  std::vector<Field> offered;  // Vorschlag: offered to pick from, any other value is fine
  // Bereich: bounds as written; an empty bound is open. Only numbers have a range.
  bool hasRange = false;
  Field lower;
  Field upper;
  std::optional<Field> pattern;  // Muster
  bool required = false;         // Pflicht
  std::optional<Field> help;     // Hilfe
};

class SiteRules {
 public:
  // The rules of parameter `name` (its exact bytes), or nullptr when it has none.
  const NameRules* Find(std::string_view name) const;
  bool Empty() const { return byName_.empty(); }

  // The reader's way in: the rules of `name`, made when it has none yet.
  NameRules& Of(std::string_view name);

 private:
  std::vector<std::pair<Field, NameRules>> byName_;  // in the order the file names them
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
std::string BrokenRule(const NameRules* rules, std::string_view type, std::string_view value);

}  // namespace paramkey::data
