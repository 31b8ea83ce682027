// The rules on one definition line, field by field, each finding at the column of its fault:
// what the writer's field rules refuse (PK104 to PK109), and what is read, but not as meant:
// a default that does not fit its type, a name the CAD system will not take, blanks around
// a name or type, a flag that is not exactly "J", a control character in a caption (PK201
// to PK204, PK207 to PK209). A default that the listing's value replaces is only a warning
// (PK210): start-up writes that value, and a model without it would stop.
#pragma once

#include "check/findings.h"
#include "output/field_rules.h"

namespace paramkey::check {

void CheckDefinition(const DefinitionAt& at, Findings& findings);

// The code of what the writer's field rules refuse, wherever the field comes from.
Code CodeOfRefusal(output::FieldFault fault);

}  // namespace paramkey::check
