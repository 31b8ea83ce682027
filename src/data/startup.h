// The start-up load: everything that happens before the first window shows.
#pragma once

#include <filesystem>

#include "data/param_tables.h"

namespace paramkey {

struct StartupPaths {
  std::filesystem::path definitionFile;    // param.dat beside the program
  std::filesystem::path workingDirectory;  // where param.inf is read and the mapkey written
  // The default param.dat is created empty when missing; one named on the command line must
  // exist, so that a typo does not silently give an empty definition table.
  bool createMissingDefinitions = true;
};

inline constexpr char16_t kListingFileName[] = u"param.inf";

// Initialise, ReadListing, ClassifyEntries. On an error a stale mapkey file is still
// removed before the error goes on: the CAD macro plays back whatever file it finds once
// we have ended, and it must never be an older model's.
void RunStartupLoad(ParamTables& tables, const StartupPaths& paths);

}  // namespace paramkey
