// What the designer is told about a value: whether the CAD system will take it for its type,
// and where it came from. Pure functions over texts; the windows show what they return.
#pragma once

#include <optional>
#include <string>

namespace paramkey::ui {

// Empty when the CAD system takes `value` for `type` (or the type has no rule: STRING, any
// type it does not know, and the empty value, which sets nothing); else, in German, what is
// expected.
std::u16string TypeHint(const std::u16string& type, const std::u16string& value);

// The two values a row can be put back to: the model's listing and the definition file's
// default, where they exist.
struct ValueSources {
  std::optional<std::u16string> listed;
  std::optional<std::u16string> preset;
};

enum class ValueOrigin { Listing, Preset, Typed };
// A text equal to the listing's value came from there, else one equal to the default from
// the definition file; any other was typed in this run.
ValueOrigin OriginOf(const std::u16string& text, const ValueSources& sources);

// "Aus dem Modell\nVorgabe: 0", "In diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0".
std::u16string OriginText(const std::u16string& text, const ValueSources& sources);

}  // namespace paramkey::ui
