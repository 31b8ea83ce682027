// The rules on the site's rules for values (param.dat after "[Regeln]"), read by the start-up
// reader, which reports a line it leaves out (PK501 to PK505, PK507, PK508, PK515). Here: a
// rule for a name no definition has (PK514), a Bereich where no number stands (PK506) or with
// a decimal comma (PK510), a value or pattern that the writer would refuse (PK509) or that
// has blanks at its ends (PK511), a default that breaks its own rule (PK512; an empty one for
// a Pflicht is how such a field starts) and a listed value that does (PK513), each by the
// rules that hold for the values the designer would see, and said so when the row is locked;
// a condition that asks about a name no definition has (PK516) or for a value its closed list
// lacks (PK517), and a lock on an empty field that must be filled (PK518). None of them
// changes what start-up or --batch does.
#pragma once

#include <string_view>
#include <vector>

#include "check/findings.h"
#include "check/listing_rules.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

namespace paramkey::check {

Code CodeOfRuleFault(rules::RuleFault fault);

// Each rule line start-up took, against the definitions in `rows`.
// `site` the rules start-up took; `defaults` every definition's default.
void CheckRuleLines(const std::vector<rules::RuleLine>& rules,
                    const std::vector<DefinitionAt>& rows, const rules::SiteRules& site,
                    const rules::CurrentValues& defaults, Findings& findings);

// A shown definition's default against its name's rules that hold for `defaults` (every
// definition's default, as a model that gives no value shows them); an empty one may stand
// for a Pflicht.
void CheckDefaultAgainstRules(const DefinitionAt& at, const rules::SiteRules& rules,
                              const rules::CurrentValues& defaults, Findings& findings);

// A listed value against its name's rules that hold for `values` (the listed and default
// values together, as start-up shows them); `definitionFile` names param.dat in the message.
void CheckListedAgainstRules(const ListedAt& at, const data::ParamRecord& entry,
                             const rules::SiteRules& rules, const rules::CurrentValues& values,
                             std::string_view definitionFile, Findings& findings);

}  // namespace paramkey::check
