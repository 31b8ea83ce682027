#include "session/session.h"

#include <system_error>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"
#include "output/mapkey_writer.h"
#include "platform/files.h"

namespace paramkey::session {
namespace fs = std::filesystem;

namespace {

// On the way out of a failed start: the first error is the one to show, so a file that
// cannot be removed now says nothing more.
void RemoveStaleQuietly(const fs::path& workingDirectory) {
  std::error_code ignored;
  fs::remove(workingDirectory / kOutputFileName, ignored);
}

fs::path WorkingDirectory(const Request& request) {
  std::error_code ec;
  if (request.directory) {
    if (!fs::is_directory(*request.directory, ec))
      throw error::AboutFile("Das Arbeitsverzeichnis", *request.directory,
                             "gibt es nicht. Bitte prüfen Sie den angegebenen Pfad.");
    return *request.directory;
  }
  // A working directory deleted under us (the CAD macro's scratch folder) is an error to
  // report, not an exception that would abort the program.
  fs::path current = fs::current_path(ec);
  if (ec)
    throw UserError("Das aktuelle Arbeitsverzeichnis kann nicht ermittelt werden: " + ec.message() +
                    ". Bitte starten Sie paramkey in einem vorhandenen "
                    "Verzeichnis oder geben Sie es mit -C an.");
  return current;
}

void CheckNamedDefinitionFile(const fs::path& file) {
  // With an error code: a path that cannot even be looked at (a link loop, a name too long)
  // must end in a message like every other start-up error, not in an exception.
  std::error_code ec;
  if (!fs::exists(file, ec))
    throw error::AboutFile(
        "Die Definitionsdatei", file,
        ec ? "kann nicht gelesen werden: " + ec.message() + "."
           : std::string("gibt es nicht. Bitte prüfen Sie den angegebenen Pfad."));
}

void Load(ParamTables& tables, const Paths& paths) {
  if (!paths.createMissingDefinitions) CheckNamedDefinitionFile(paths.definitionFile);
  ReadDefinitions(tables, paths.definitionFile);
  tables.ClearEntries();
  const fs::path output = paths.OutputFile();
  platform::RemoveIfExists(output);
  // Found out now, before the designer edits anything, rather than on PARAMETER SETZEN.
  platform::CheckCanCreate(output);
  const fs::path listing = paths.ListingFile();
  ReadListing(tables, listing);
  try {
    ClassifyEntries(tables);
  } catch (const TableFullError&) {
    throw UserError("Die Parameterliste " + error::QuotedPath(listing) +
                    " und die Definitionsdatei " + error::QuotedPath(paths.definitionFile) +
                    " ergeben zusammen mehr als " + std::to_string(kMaxRows) +
                    " Parameter; mehr kann das Programm nicht verarbeiten. Bitte kürzen Sie "
                    "eine der beiden Dateien.");
  }
}

}  // namespace

Paths ResolvePaths(const Request& request) {
  Paths paths;
  paths.workingDirectory = WorkingDirectory(request);
  if (request.definitions) {
    paths.definitionFile = *request.definitions;
    paths.createMissingDefinitions = false;
    return paths;
  }
  try {
    paths.definitionFile = platform::ProgramDirectory() / kDefinitionFileName;
  } catch (const UserError&) {
    RemoveStaleQuietly(paths.workingDirectory);
    throw;
  }
  return paths;
}

void LoadForEditing(ParamTables& tables, const Paths& paths) {
  try {
    Load(tables, paths);
  } catch (const UserError&) {
    RemoveStaleQuietly(paths.workingDirectory);
    throw;
  }
}

void WriteMapkey(const ParamTables& tables, const Paths& paths) {
  WriteMapkeyFile(tables, paths.OutputFile());
}

void RunBatch(const Request& request) {
  const Paths paths = ResolvePaths(request);
  ParamTables tables;
  LoadForEditing(tables, paths);
  WriteMapkey(tables, paths);
}

}  // namespace paramkey::session
