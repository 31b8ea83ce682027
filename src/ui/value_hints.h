// What the designer is told about a value: whether the CAD system will take it for its type,
// whether it keeps the site's rules, and where it came from. Pure functions over the values'
// bytes; they answer in characters, for the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/site_rules.h"

namespace paramkey::ui {

// Empty when the CAD system takes `value` for `type` (or the type has no rule: STRING, any
// type it does not know, and the empty value, which sets nothing); else, in German, what is
// expected.
std::u16string TypeHint(std::string_view type, std::string_view value);

// A value's marks, in the one place that the row's mark and tooltip and the question before
// writing all ask: what its type expects and the site's rule it breaks (either marks it),
// and the site's help for the parameter, which stands in the tooltip whatever the value.
struct ValueMarks {
  std::u16string type;  // TypeHint
  std::u16string rule;  // the rule it breaks, as data::BrokenRule says it
  std::u16string help;
  bool Marked() const { return !type.empty() || !rule.empty(); }
  // The marks and the help, a line each, in that order; empty when there are none.
  std::u16string Lines() const;
};
ValueMarks MarksOf(const data::NameRules* rules, std::string_view type, std::string_view value);

// The two values a row can be put back to: the model's listing and the definition file's
// default, where they exist.
struct ValueSources {
  std::optional<std::string> listed;
  std::optional<std::string> preset;
};

enum class ValueOrigin { Listing, Preset, Typed };
// A text equal to the listing's value came from there, else one equal to the default from
// the definition file; any other was typed in this run.
ValueOrigin OriginOf(std::string_view value, const ValueSources& sources);

// "Aus dem Modell\nVorgabe: 0", "In diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0".
std::u16string OriginText(std::string_view value, const ValueSources& sources);

}  // namespace paramkey::ui
