// The parameter listing param.inf that the CAD system writes into the working directory.
#pragma once

#include <filesystem>
#include <string_view>

#include "data/param_tables.h"

namespace paramkey::data {

// Appends one entry (Name, Value) per parameter line. The file is created empty when
// missing.
void ReadListing(ParamTables& tables, const std::filesystem::path& listingFile);

class ReaderEvents;

// The same from the file's bytes; `fileForMessages` names it in errors. With `events` (the
// check) every line passed over is reported there, and a fault too, and reading goes on.
void ReadListingBytes(ParamTables& tables, std::string_view bytes,
                      const std::filesystem::path& fileForMessages, ReaderEvents* events = nullptr);

}  // namespace paramkey::data
