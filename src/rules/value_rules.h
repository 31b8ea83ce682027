// The kinds of rule that give values, read from param.dat's rules like the others but in a
// reading of their own, so that --batch reads these and nothing else of the rules:
//   NAME|Vorbelegung|TEMPLATE          a default from the context, where the model has none
//   NAME|Formel|TEMPLATE               the value composed of other values, always
//   NAME|Nummer|COUNTER|TEMPLATE       the next number of the site's counter, on request
// A template is the rest of its line, bars and all (template.h). A name has one rule of
// each of these kinds; of two the first holds. A line that cannot be used is left out and
// the check is told why; start-up never stops for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/param_tables.h"
#include "rules/filled_values.h"
#include "rules/template.h"

namespace paramkey::rules {

enum class ValueKind { Vorbelegung, Formel, Nummer };
// The kind a word names exactly, or nothing.
std::optional<ValueKind> ValueKindOf(std::string_view word);

struct NumberRule {
  std::string name;     // the parameter's bytes
  std::string counter;  // the counter's path as written (bytes of param.dat)
  Template tmpl;
  int line = 0;
};

struct ValueRules {
  std::vector<ValueRule> filled;    // Vorbelegung and Formel, in file order
  std::vector<NumberRule> numbers;  // in file order
  bool Empty() const { return filled.empty() && numbers.empty(); }
  // The rule of a kind for a name, or nullptr; asked once a row.
  const ValueRule* Filled(ValueRule::Kind kind, std::string_view name) const;
  const NumberRule* Number(std::string_view name) const;

  // Places in `filled` and `numbers` by name.
  std::unordered_map<std::string, size_t> vorbelegungAt, formelAt, numberAt;
};

// Why a line of these kinds is left out.
struct ValueRuleFault {
  enum class Fault { FieldCount, BadTemplate, KindTwice } fault = Fault::FieldCount;
  int line = 0;
  int column = 0;
  std::string name;  // the parameter's bytes
  std::string what;  // German, UTF-8
};

// The value rules of `tables`' rule lines; `faults`, when given, hears of each line left out.
ValueRules ReadValueRules(const data::ParamTables& tables,
                          std::vector<ValueRuleFault>* faults = nullptr);

}  // namespace paramkey::rules
