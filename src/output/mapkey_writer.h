// Output layer: the mapkey file that creates, sets and designates every parameter when the
// CAD system plays it back. It builds bytes and writes them where it is told; which file
// that is, and when, is the session's business.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/param_tables.h"

namespace paramkey::output {

// The whole file as bytes. Each name is written once, at its first entry's place: that
// entry's create line, one #MODIFY line with the last value changed in this run (else the
// last entry's value), and one designation when any of its entries is designated. Throws a
// UserError naming the parameter and the field when a Name, Value or Type could not go out safely
// (field_rules.h).
std::string BuildMapkeyFile(const data::ParamTables& tables);

// Builds the file and writes it atomically as `target`: all of it, or nothing.
void WriteMapkeyFile(const data::ParamTables& tables, const std::filesystem::path& target);

}  // namespace paramkey::output
