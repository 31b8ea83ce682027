// Sorting the listed entries into the three groups, and completing the table with the
// defined parameters that the listing lacked.
#pragma once

#include <filesystem>

#include "data/param_tables.h"

namespace paramkey::data {

// Gives every entry its group, row number, type and flag by name (exact comparison of the
// bytes; the first matching definition row wins, a main definition before an additional
// one), then runs CompleteEntries.
void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile);

// Appends, with its default as value, every shown main and then every shown additional
// definition row (ParamTables::ShownRows) that no entry carries; a row whose name an
// earlier definition has adds nothing. A UserError naming both files when that would pass
// kMaxRows entries; the rows that fitted stay.
void CompleteEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile);

}  // namespace paramkey::data
