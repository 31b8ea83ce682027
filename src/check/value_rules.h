// The rules on the site's rules for values (param.dat after "[Regeln]"), read by the start-up
// reader (rules/read_rules.h), which reports a line it leaves out (PK501 to PK505, PK507, PK508).
// Here: a rule for a name no definition has (PK514), a Bereich where no number stands (PK506) or
// with a decimal comma (PK510), a value or pattern that the writer would refuse (PK509) or that has
// blanks at its ends (PK511), a default that breaks its own rule (PK512; an empty one for a Pflicht
// is how such a field starts) and a listed value that does (PK513). None of them changes what
// start-up or --batch does.
#pragma once

#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/findings.h"
#include "check/listing_rules.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

namespace paramkey::check {

Code CodeOfRuleFault(rules::RuleFault fault);

// The lines of the rules start-up took, by name and kind (0 where none).
using RuleLinesByName = std::unordered_map<std::string_view, std::array<int, 6>>;

// Each rule line start-up took, against the definitions in `rows`.
void CheckRuleLines(const std::vector<rules::RuleLine>& rules,
                    const std::vector<DefinitionAt>& rows, Findings& findings);

// A shown definition's default against its name's rules; an empty one may stand for a
// Pflicht.
void CheckDefaultAgainstRules(const DefinitionAt& at, const rules::SiteRules& rules,
                              const RuleLinesByName& lines, Findings& findings);

// A listed value against its name's rules; `definitionFile` names param.dat in the message.
void CheckListedAgainstRules(const ListedAt& at, const data::ParamRecord& entry,
                             const rules::SiteRules& rules, const RuleLinesByName& lines,
                             std::string_view definitionFile, Findings& findings);

}  // namespace paramkey::check
