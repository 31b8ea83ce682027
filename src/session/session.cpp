#include "session/session.h"

#include <new>
#include <system_error>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "error/user_error.h"
#include "output/mapkey_writer.h"
#include "platform/definition_setting.h"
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

}  // namespace

fs::path DefaultDefinitionFile() {
  const fs::path beside = platform::ProgramDirectory() / kDefinitionFileName;
  std::error_code ec;
  if (!fs::is_symlink(beside, ec)) return beside;
  // The file the administrator edits: a message about the link would send them to a file
  // they cannot change.
  fs::path target = fs::weakly_canonical(beside, ec);
  return ec ? beside : target;
}

namespace {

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

// -d, else the setting, else beside the program. Only the last is created when missing.
void LocateDefinitionFile(const Request& request, Paths& paths) {
  if (request.definitions) {
    paths.definitionFile = *request.definitions;
    paths.createMissingDefinitions = false;
    paths.definitionSource = DefinitionSource::CommandLine;
  } else if (auto setting = platform::DefinitionFileSetting()) {
    paths.definitionFile = std::move(*setting);
    paths.createMissingDefinitions = false;
    paths.definitionSource = DefinitionSource::Setting;
  } else {
    paths.definitionFile = DefaultDefinitionFile();
    paths.createMissingDefinitions = true;
    paths.definitionSource = DefinitionSource::BesideProgram;
  }
}

void Load(data::ParamTables& tables, const Paths& paths, SiteValues* site) {
  // Before any input is read: whatever stops the load, no older model's file is left.
  ClaimWorkingDirectory(paths.workingDirectory);
  CheckNamedDefinitionFile(paths);
  ReadNamingTheFileOnNoMemory(paths.definitionFile,
                              [&] { data::ReadDefinitions(tables, paths.definitionFile); });
  tables.ClearEntries();
  // Found out now, before the designer edits anything, rather than on PARAMETER SETZEN.
  platform::CheckCanCreate(paths.OutputFile());
  const fs::path listing = paths.ListingFile();
  ReadNamingTheFileOnNoMemory(listing, [&] { data::ReadListing(tables, listing); });
  data::ClassifyEntries(tables, listing, paths.definitionFile);
  SiteValues filled = FillSiteValues(tables, paths.workingDirectory);
  if (site) *site = std::move(filled);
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

void CheckNamedDefinitionFile(const Paths& paths) {
  if (paths.createMissingDefinitions) return;
  // With an error code: a path that cannot even be looked at (a link loop, a name too long,
  // a share that does not answer) must end in a message like every other start-up error.
  std::error_code ec;
  const bool there = fs::exists(paths.definitionFile, ec);
  if (there) return;
  if (paths.definitionSource == DefinitionSource::CommandLine)
    throw error::AboutFile(
        "Die Definitionsdatei", paths.definitionFile,
        ec ? "kann nicht gelesen werden: " + platform::Reason(ec) + "."
           : std::string("gibt es nicht. Bitte prüfen Sie den angegebenen Pfad."));
  std::string why = ec ? platform::Reason(ec) : std::string("die Datei gibt es nicht");
  throw error::AboutFile(
      "Die Definitionsdatei", paths.definitionFile,
      std::string("ist nicht erreichbar (") + why + "). Sie ist in der Einstellung " +
          platform::kDefinitionSettingName + " unter " + platform::DefinitionSettingKey() +
          " eingetragen. Bitte prüfen Sie, ob die Freigabe erreichbar ist und der Pfad "
          "stimmt, oder berichtigen Sie die Einstellung; ohne sie liest paramkey die "
          "param.dat im Ordner des Programms.");
}

std::string DefaultDefinitionFileText() {
  try {
    if (auto setting = platform::DefinitionFileSetting())
      return error::QuotedPath(*setting) + " aus der Einstellung " +
             platform::kDefinitionSettingName + " unter " + platform::DefinitionSettingKey();
  } catch (const error::UserError&) {
    return std::string("die Datei, die die Einstellung ") + platform::kDefinitionSettingName +
           " unter " + platform::DefinitionSettingKey() + " nennt (sie ist nicht lesbar)";
  }
  // On the Debian system that param.dat is a link to /etc/paramkey/param.dat: the help names
  // the file the administrator edits.
  const fs::path file = DefaultDefinitionFile();
  if (file != platform::ProgramDirectory() / kDefinitionFileName)
    return error::QuotedPath(file) + ", auf die param.dat im Ordner des Programms verweist";
  std::string text = "param.dat im Ordner des Programms";
#ifdef _WIN32
  text += std::string(", wenn die Einstellung ") + platform::kDefinitionSettingName + " unter " +
          platform::DefinitionSettingKey() + " keine andere nennt";
#endif
  return text;
}

Paths LocatePaths(const Request& request) {
  Paths paths;
  paths.workingDirectory = WorkingDirectory(request);
  LocateDefinitionFile(request, paths);
  return paths;
}

Paths ResolvePaths(const Request& request) {
  Paths paths;
  paths.workingDirectory = WorkingDirectory(request);
  ClaimWorkingDirectory(paths.workingDirectory);
  try {
    LocateDefinitionFile(request, paths);
  } catch (const error::UserError&) {
    RemoveStaleAfterFailure(paths.workingDirectory);
    throw;
  }
  return paths;
}

void LoadForEditing(data::ParamTables& tables, const Paths& paths, SiteValues* site) {
  try {
    Load(tables, paths, site);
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
