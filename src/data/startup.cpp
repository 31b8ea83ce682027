#include "data/startup.h"

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "platform/files.h"
#include "platform/user_error.h"

namespace paramkey {

void RunStartupLoad(ParamTables& tables, const StartupPaths& paths) {
  try {
    if (!paths.createMissingDefinitions) {
      // With an error code: a path that cannot even be looked at (a link loop, a name too
      // long) must end in a message like every other start-up error, not in an exception
      // that nothing catches and that leaves a stale mapkey file behind.
      std::error_code ec;
      if (!std::filesystem::exists(paths.definitionFile, ec))
        throw UserError("Die Definitionsdatei „" + platform::DisplayPath(paths.definitionFile) +
                        (ec ? "“ kann nicht gelesen werden: " + ec.message() + "."
                            : "“ gibt es nicht. Bitte prüfen Sie den angegebenen Pfad."));
    }
    Initialise(tables, paths.definitionFile, paths.workingDirectory);
    const auto listing = paths.workingDirectory / std::filesystem::path(kListingFileName);
    ReadListing(tables, listing);
    try {
      ClassifyEntries(tables);
    } catch (const TableFullError&) {
      throw UserError("Die Parameterliste „" + platform::DisplayPath(listing) +
                      "“ und die Definitionsdatei „" + platform::DisplayPath(paths.definitionFile) +
                      "“ ergeben zusammen mehr als " + std::to_string(kMaxRows) +
                      " Parameter; mehr kann das Programm nicht verarbeiten. Bitte kürzen Sie "
                      "eine der beiden Dateien.");
    }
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
