// What the designer is told about a value: whether the CAD system will take it for its type,
// and where it came from. Pure functions over the values' bytes; they answer in characters,
// for the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// Empty when the CAD system takes `value` for `type` (or the type has no rule: STRING, any
// type it does not know, and the empty value, which sets nothing); else, in German, what is
// expected.
std::u16string TypeHint(std::string_view type, std::string_view value);

// A value's mark and why: what the list window tints and says, and what the question before
// writing lists. Every kind of mark is decided here, in one place.
struct ValueMark {
  Mark level = Mark::None;
  std::u16string reason;  // German, may hold line breaks; empty for None
};
// Refused where the mapkey file cannot hold the value (the writer's field rules: ";", a
// leading "#", a control character), with the writer's reason; else Doubt with TypeHint's.
ValueMark MarkOf(std::string_view type, std::string_view value);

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
