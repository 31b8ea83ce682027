// The rules on one definition line, field by field, each finding at the column of its fault:
// what the writer's field rules refuse (PK104 to PK109), and what is read, but not as meant:
// a default that does not fit its type, a name the CAD system will not take, blanks around
// a name or type, a flag that is not exactly "J", a control character in a caption (PK201
// to PK204, PK207 to PK209).
#pragma once

#include "check/findings.h"

namespace paramkey::check {

void CheckDefinition(const DefinitionAt& at, Findings& findings);

}  // namespace paramkey::check
