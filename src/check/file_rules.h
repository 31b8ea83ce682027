// The rules on a file as a whole, where start-up reads it otherwise than its author meant:
// UTF-8 read as Windows-1252 (PK211), line ends of two kinds (PK213), and a first line of
// param.dat that holds a definition, though start-up never reads it (PK212). UTF-16, which
// start-up refuses, is the readers' own fault (PK110).
#pragma once

#include <string_view>

#include "check/findings.h"
#include "data/param_tables.h"

namespace paramkey::check {

// The encoding and the line ends of the bytes of the file that `findings` is about.
void CheckFileBytes(std::string_view bytes, Findings& findings);

// The header line of param.dat; `fields` when it holds the four bars of a definition.
void CheckHeader(const data::Definition* fields, Findings& findings);

}  // namespace paramkey::check
