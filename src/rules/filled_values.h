// The values the site fills in at start-up, after classification and completion, so that
// --batch, the windows and the check all see them:
//  - Vorbelegung: where the model holds no value for the parameter (it lacks it, or lists
//    it empty), the template's result takes the place of the default from param.dat;
//  - Formel: the value is the template's result over the current values, always; each is
//    computed after the Formel values it names, and a circle keeps the values it had.
// A template that gives no value, or a result the mapkey file refuses, leaves the
// parameter as it stood and says why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/param_tables.h"
#include "rules/template.h"

namespace paramkey::rules {

struct ValueRule {
  enum class Kind { Vorbelegung, Formel } kind = Kind::Vorbelegung;
  std::string name;  // the parameter's bytes
  Template tmpl;
  int line = 0;  // of param.dat
};

// Why a parameter keeps what it had.
struct FillProblem {
  // No value (a name or a context value missing), a result the mapkey file refuses, or a
  // member of a circle.
  enum class Kind { NoValue, Refused, Circle } kind = Kind::NoValue;
  std::string name;     // the parameter's bytes
  int line = 0;         // the rule's line in param.dat
  std::string message;  // German, UTF-8, naming the parameter and the rule
};

// Fills the tables' entries by `rules` (Vorbelegung first, in file order, then Formel).
// A parameter that no entry holds is left alone.
std::vector<FillProblem> FillSiteValues(data::ParamTables& tables,
                                        const std::vector<ValueRule>& rules,
                                        const TemplateContext& context);

// The members of the circles among the Formel rules of `rules`, as places in `rules`.
std::vector<std::vector<size_t>> FormelCircles(const std::vector<ValueRule>& rules);

}  // namespace paramkey::rules
