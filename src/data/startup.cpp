#include "data/startup.h"

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "platform/files.h"
#include "platform/user_error.h"

namespace paramkey {

void RunStartupLoad(ParamTables& tables, const StartupPaths& paths) {
  try {
    if (!paths.createMissingDefinitions && !std::filesystem::exists(paths.definitionFile))
      throw UserError("Die Definitionsdatei „" + platform::DisplayPath(paths.definitionFile) +
                      "“ gibt es nicht. Bitte prüfen Sie den angegebenen Pfad.");
    Initialise(tables, paths.definitionFile, paths.workingDirectory);
    ReadListing(tables, paths.workingDirectory / std::filesystem::path(kListingFileName));
    ClassifyEntries(tables);
  } catch (const UserError&) {
    try {
      platform::RemoveIfExists(paths.workingDirectory / std::filesystem::path(kOutputFileName));
    } catch (const UserError&) {
      // The first error is the one to show.
    }
    throw;
  }
}

}  // namespace paramkey
