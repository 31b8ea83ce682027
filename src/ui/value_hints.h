// What the designer is told about a value: whether the CAD system will take it for its type,
// whether it keeps the site's rules, and where it came from. Pure functions over the values'
// bytes; they answer in characters, for the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/site_rules.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// Empty when the CAD system takes `value` for `type` (or the type has no rule: STRING, any
// type it does not know, and the empty value, which sets nothing); else, in German, what is
// expected.
std::u16string TypeHint(std::string_view type, std::string_view value);

// A value's marks, in the one place that the row's mark, tooltip and status line and the
// question before writing all ask. Every kind of mark is decided here:
//  - refusal: the mapkey file cannot hold the value (the writer's field rules: ";", a
//    leading "#", a control character), with the writer's reason; the strong mark, and the
//    only one then;
//  - type: what its type expects (TypeHint); rule: the site's rule it breaks, as
//    rules::BrokenRule says it; either is a doubt;
//  - help: the site's help for the parameter, which stands in the tooltip whatever the value;
//  - lock: why the designer cannot change the value (Gesperrt, Einmalig), first of all.
struct ValueMarks {
  std::u16string lock;
  std::u16string refusal;
  std::u16string type;
  std::u16string rule;
  std::u16string help;
  Mark Level() const;
  bool Marked() const { return Level() != Mark::None; }
  // Why it is marked, a line each (refusal, type, rule); empty when it is not.
  std::u16string Reason() const;
  // The lock, the reason and the help, a line each, in that order; empty when there are none.
  std::u16string Lines() const;
};
// `held`: the rules of the value's name that hold for the values as they stand now;
// `listed`: the model's value, nothing when the model lacks the parameter.
ValueMarks MarksOf(const rules::HeldRules& held, std::string_view type, std::string_view value,
                   std::optional<std::string_view> listed = std::nullopt);

// The two values a row can be put back to: the model's listing and the definition file's
// default, where they exist.
struct ValueSources {
  std::optional<std::string> listed;
  std::optional<std::string> preset;
  // The Vorbelegung's template when the preset is its result, not the definition's default.
  std::optional<std::string> presetTemplate;
};

enum class ValueOrigin { Listing, Preset, Typed };
// A text equal to the listing's value came from there, else one equal to the default from
// the definition file; any other was typed in this run.
ValueOrigin OriginOf(std::string_view value, const ValueSources& sources);

// "Aus dem Modell\nVorgabe: 0", "In diesem Lauf eingegeben\nIm Modell: 12.5 · Vorgabe: 0".
std::u16string OriginText(std::string_view value, const ValueSources& sources);

}  // namespace paramkey::ui
