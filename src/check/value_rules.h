// The rules on the site's rules for values (param.dat after "[Regeln]"), read by the start-up
// reader, which reports a line it leaves out (PK501 to PK505, PK507, PK508). Here: a rule for
// a name no definition has (PK514), a Bereich where no number stands (PK506) or with a
// decimal comma (PK510), a value or pattern that the writer would refuse (PK509) or that
// has blanks at its ends (PK511), a default that breaks its own rule (PK512; an empty one for
// a Pflicht is how such a field starts) and a listed
// value that does (PK513). None of them changes what start-up or --batch does.
#pragma once

#include <string_view>
#include <vector>

#include "check/findings.h"
#include "check/listing_rules.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

namespace paramkey::check {

Code CodeOfRuleFault(rules::RuleFault fault);

// A rule line start-up took, on its own: its values, its pattern, its bounds.
void CheckRuleLine(const rules::RuleLine& rule, Findings& findings);

// The rules against the definitions: a rule for a name no definition has, a Bereich on a
// shown definition of no number type. `rows` are numbered as `tables` numbers its
// definitions (FirstDefinition).
void CheckRulesAgainstDefinitions(const rules::SiteRules& rules, const data::ParamTables& tables,
                                  const std::vector<DefinitionAt>& rows, Findings& findings);

// A shown definition's default against its name's rules; an empty one may stand for a
// Pflicht.
void CheckDefaultAgainstRules(const DefinitionAt& at, const rules::SiteRules& rules,
                              Findings& findings);

// A listed value against its name's rules; `definitionFile` names param.dat in the message.
void CheckListedAgainstRules(const ListedAt& at, const data::ParamRecord& entry,
                             const rules::SiteRules& rules, std::string_view definitionFile,
                             Findings& findings);

}  // namespace paramkey::check
