#include "session/session.h"

#include <new>
#include <system_error>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"
#include "output/mapkey_writer.h"
#include "platform/directory_lock.h"
#include "platform/files.h"

namespace paramkey::session {
namespace fs = std::filesystem;

namespace {

// The lock of the working directory this process works in; held until the process ends.
platform::DirectoryLock& Lock() {
  static platform::DirectoryLock lock;
  return lock;
}

// Set when another paramkey held the directory this process tried to claim: from then on
// this process touches nothing there, not even once the other has ended (its fresh file
// would be taken for a stale one).
fs::path& RefusedDirectory() {
  static fs::path refused;
  return refused;
}

// Whether this process may touch files in `directory`: it holds the directory's lock, or
// takes it now. Only another paramkey holding it says no; where the system gives no lock
// (the directory cannot be opened for it), the run goes on as before locks existed.
bool MayTouch(const fs::path& directory) {
  platform::DirectoryLock& lock = Lock();
  if (lock.Held() && lock.Directory() == directory) return true;
  if (!RefusedDirectory().empty() && RefusedDirectory() == directory) return false;
  if (lock.Acquire(directory)) return true;
  RefusedDirectory() = directory;
  return false;
}

fs::path WorkingDirectory(const Request& request) {
  std::error_code ec;
  if (request.directory) {
    if (!fs::is_directory(*request.directory, ec))
      throw error::AboutFile("Das Arbeitsverzeichnis", *request.directory,
                             fs::exists(*request.directory, ec)
                                 ? "ist kein Verzeichnis. Bitte geben Sie mit -C ein "
                                   "Verzeichnis an."
                                 : "gibt es nicht. Bitte prüfen Sie den angegebenen Pfad.");
    return *request.directory;
  }
  // A working directory deleted under us (the CAD macro's scratch folder) is an error to
  // report, not an exception that would abort the program.
  fs::path current = fs::current_path(ec);
  if (ec)
    throw error::UserError(
        "Das aktuelle Arbeitsverzeichnis kann nicht ermittelt werden: " + platform::Reason(ec) +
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
        ec ? "kann nicht gelesen werden: " + platform::Reason(ec) + "."
           : std::string("gibt es nicht. Bitte prüfen Sie den angegebenen Pfad."));
}

// Reading runs out of memory only on a file far beyond any CAD model's: name it.
template <class Read>
void ReadNamingTheFileOnNoMemory(const fs::path& file, Read read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    throw error::AboutFile("Die Datei", file,
                           "ist zu groß für den verfügbaren Arbeitsspeicher; beim Lesen reichte "
                           "der Speicher nicht aus. Bitte prüfen Sie die Datei.");
  }
}

void Load(data::ParamTables& tables, const Paths& paths) {
  // Before any input is read: whatever stops the load, no older model's file is left.
  ClaimWorkingDirectory(paths.workingDirectory);
  if (!paths.createMissingDefinitions) CheckNamedDefinitionFile(paths.definitionFile);
  ReadNamingTheFileOnNoMemory(paths.definitionFile,
                              [&] { data::ReadDefinitions(tables, paths.definitionFile); });
  tables.ClearEntries();
  // Found out now, before the designer edits anything, rather than on PARAMETER SETZEN.
  platform::CheckCanCreate(paths.OutputFile());
  const fs::path listing = paths.ListingFile();
  ReadNamingTheFileOnNoMemory(listing, [&] { data::ReadListing(tables, listing); });
  data::ClassifyEntries(tables, listing, paths.definitionFile);
}

}  // namespace

void ClaimWorkingDirectory(const fs::path& workingDirectory) {
  if (!MayTouch(workingDirectory))
    throw error::AboutFile("Für das Arbeitsverzeichnis", workingDirectory,
                           "läuft paramkey bereits. Bitte beenden Sie das andere paramkey oder "
                           "warten Sie, bis es fertig ist; an den Dateien wurde nichts geändert.");
  const fs::path output = workingDirectory / kOutputFileName;
  platform::RemoveOwnTemporaries(output);
  platform::RemoveIfExists(output);
}

// On the way out of a failed start: the first error is the one to show, so a file that
// cannot be removed now says nothing more.
void RemoveStaleAfterFailure(const fs::path& workingDirectory) noexcept {
  try {
    if (workingDirectory.empty() || !MayTouch(workingDirectory)) return;
    platform::RemoveIfExistsQuietly(workingDirectory / kOutputFileName);
  } catch (...) {  // a path that cannot even be built (no memory): nothing more to do
  }
}

Paths LocatePaths(const Request& request) {
  Paths paths;
  paths.workingDirectory = WorkingDirectory(request);
  if (request.definitions) {
    paths.definitionFile = *request.definitions;
    paths.createMissingDefinitions = false;
    return paths;
  }
  paths.definitionFile = platform::ProgramDirectory() / kDefinitionFileName;
  return paths;
}

Paths ResolvePaths(const Request& request) {
  Paths paths;
  paths.workingDirectory = WorkingDirectory(request);
  ClaimWorkingDirectory(paths.workingDirectory);
  if (request.definitions) {
    paths.definitionFile = *request.definitions;
    paths.createMissingDefinitions = false;
    return paths;
  }
  try {
    paths.definitionFile = platform::ProgramDirectory() / kDefinitionFileName;
  } catch (const error::UserError&) {
    RemoveStaleAfterFailure(paths.workingDirectory);
    throw;
  }
  return paths;
}

void LoadForEditing(data::ParamTables& tables, const Paths& paths) {
  try {
    Load(tables, paths);
  } catch (const error::UserError&) {
    RemoveStaleAfterFailure(paths.workingDirectory);
    throw;
  }
}

void WriteMapkey(const data::ParamTables& tables, const Paths& paths) {
  output::WriteMapkeyFile(tables, paths.OutputFile());
}

void RunBatch(const Request& request) {
  const Paths paths = ResolvePaths(request);
  data::ParamTables tables;
  LoadForEditing(tables, paths);
  WriteMapkey(tables, paths);
}

}  // namespace paramkey::session
