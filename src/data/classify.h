// Sorting the listed entries into the three groups, and completing the table with the
// defined parameters that the listing lacked.
#pragma once

#include <filesystem>

#include "data/param_tables.h"

namespace paramkey::data {

// Gives every entry its group, row number, type and flag by name (exact comparison of the
// bytes; the last matching definition row wins, an additional definition overrides a main
// one), then runs CompleteEntries.
void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile);

// Appends, with its default as value, every main and then every additional definition row
// that no entry of its group carries. A UserError naming both files when that would pass
// kMaxRows entries; the rows that fitted stay.
void CompleteEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile);

}  // namespace paramkey::data
