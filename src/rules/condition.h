// A rule's condition: the kind field of a rule line may say when the rule holds, after the
// word "wenn": "Liste wenn WERKSTOFF=1.4301", "Pflicht wenn GEPRUEFT=YES", "Muster wenn
// FREIGABE<>". The condition names one parameter and compares its current value with a few
// values, exactly (bytes, case and blanks count); ";" separates them, as no value that can
// be written holds one, and an empty one stands for the empty value.
//
// The kind field is read here alone, so that a new kind is a new word in site_rules.cpp's
// table and nothing more.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field.h"

namespace paramkey::rules {

using data::Field;
enum class RuleKind;

struct Condition {
  Field name;            // the parameter it asks about, as written
  bool negated = false;  // "<>": holds while the value is none of `values`
  std::vector<Field> values;

  // Whether the condition holds while parameter `name` has the value `value`.
  bool HoldsFor(std::string_view value) const;
};

// Why a kind field that starts with a kind's word cannot be used.
enum class ConditionFault {
  NotWenn,     // something other than "wenn …" follows the kind's word
  Empty,       // "wenn" and nothing after it
  NoOperator,  // no "=" or "<>"
  NoName,      // the operator comes first
};

// A kind field as read: its kind, when it starts with a kind's word, then its condition,
// or why the condition cannot be read. Texts view `field`.
struct KindField {
  std::optional<RuleKind> kind;
  std::optional<Condition> condition;
  std::optional<ConditionFault> fault;
  size_t faultAt = 0;  // where in the field the fault is, from 0
};

// "Liste", "Liste wenn WERKSTOFF=1.4301", "Gesperrt wenn FREIGABE<>": the kind's word
// exactly, then, after blanks, "wenn", blanks and the condition, which runs to the field's
// end: the name up to the first "=" or "<>", then the values.
KindField ReadKindField(std::string_view field);

// What a condition's fault means, in German (UTF-8), for the check: "Nach der Art
// „Liste“ steht „wen X=1“; eine Bedingung lautet „wenn NAME=Wert“ …".
std::string ConditionFaultText(ConditionFault fault, std::string_view field);

// The condition as the designer reads it: "FREIGABE ist „YES“", "FREIGABE ist nicht leer",
// "WERKSTOFF ist „S235JR“ oder „S355J2“", "STATUS ist weder „A“ noch „B“". UTF-8.
std::string ConditionText(const Condition& condition);

}  // namespace paramkey::rules
