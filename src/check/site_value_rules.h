// The check's findings about the rules that give values (rules/value_rules.h): a line
// start-up leaves out, a circle of Formel values, a Nummer without "#", a counter that
// cannot be read or holds no number (a warning: the check may run where the share is not),
// two Nummer rules on one counter that can give the same value, a template that names a
// parameter nobody defines, and, with a listing, a Formel whose value differs from the
// model's.
#pragma once

#include <filesystem>
#include <vector>

#include "check/findings.h"
#include "data/param_tables.h"
#include "rules/value_rules.h"

namespace paramkey::check {

// Findings about the rule lines themselves, in the definition file.
void CheckValueRules(const rules::ValueRules& rules,
                     const std::vector<rules::ValueRuleFault>& faults,
                     const data::ParamTables& tables, const std::filesystem::path& definitionFile,
                     Findings& findings);

// With a listing: fills `tables` as start-up does and notes each Formel whose value differs
// from the model's, at the line of the listing that gives it (`listedLines`: by entry row).
// A result the writer would refuse is an error at the rule's line in `definitionsFile`.
void CheckFilledAgainstListing(const rules::ValueRules& rules, data::ParamTables& tables,
                               const std::vector<int>& listedLines,
                               const std::string& definitionsFile, Findings& findings);

}  // namespace paramkey::check
