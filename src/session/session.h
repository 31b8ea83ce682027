// Session layer: the program's use cases, called by the batch mode and by the windows alike.
//
//  - ResolvePaths: the working directory and the definition file a run uses: -d, else the
//    file that the machine's setting names (platform/definition_setting.h), else param.dat
//    beside the program.
//  - LoadForEditing: the start-up load, everything before the first window shows.
//  - WriteMapkey: "PARAMETER SETZEN", the mapkey file written whole or not at all.
//  - RunBatch: both at once, without windows.
//
// The session owns the mapkey file's name and its housekeeping: a stale file is removed at
// start-up, the working directory is tried once for whether it takes the file, and every
// start-up error removes a stale file before it goes on. The CAD macro plays back whatever
// file it finds once we have ended, and it must never be an older model's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/param_tables.h"
#include "session/site_values.h"

namespace paramkey::session {

inline constexpr char16_t kOutputFileName[] = u"parameter_tmp.pro";
inline constexpr char16_t kListingFileName[] = u"param.inf";
inline constexpr char16_t kDefinitionFileName[] = u"param.dat";

// Where the definition file of a run came from; messages about it say so.
enum class DefinitionSource { BesideProgram, CommandLine, Setting };

struct Paths {
  std::filesystem::path definitionFile;    // param.dat beside the program
  std::filesystem::path workingDirectory;  // where param.inf is read and the mapkey written
  // The default param.dat is created empty when missing; one named on the command line must
  // exist, so that a typo does not silently give an empty definition table.
  bool createMissingDefinitions = true;
  DefinitionSource definitionSource = DefinitionSource::CommandLine;

  std::filesystem::path ListingFile() const { return workingDirectory / kListingFileName; }
  std::filesystem::path OutputFile() const { return workingDirectory / kOutputFileName; }
};

// What the command line named; nothing means the default.
struct Request {
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> definitions;
};

// Claims the working directory for this process (one paramkey per directory, a lock the
// system drops when the process ends), then removes what earlier runs left there: the
// temporary files of a killed write and the stale mapkey file. Throws a UserError, having
// touched nothing, when another paramkey holds the directory, and when the stale file cannot
// be removed. Called again for the same directory it only clears up again.
void ClaimWorkingDirectory(const std::filesystem::path& workingDirectory);

// After a start that failed in any way: removes the stale mapkey file of `workingDirectory`
// unless another paramkey holds the directory. Quiet; never throws.
void RemoveStaleAfterFailure(const std::filesystem::path& workingDirectory) noexcept;

// param.dat beside the program; where that is a link (the Debian package links it to
// /etc/paramkey/param.dat), the file the link leads to, so that every message names the file
// the administrator edits.
std::filesystem::path DefaultDefinitionFile();

// The paths a request names, checked but untouched: for a run that only looks (the check).
Paths LocatePaths(const Request& request);

// For a definition file named by -d or by the setting: a UserError when it is not there or
// cannot be reached, naming the file and, for the setting, the setting. A file that the run
// may create (createMissingDefinitions) passes.
void CheckNamedDefinitionFile(const Paths& paths);

// Which definition file a run without -d reads, as a German phrase for the help, e.g.
// "param.dat im Ordner des Programms (/usr/lib/paramkey)". Never throws for a setting that
// cannot be read: it says so instead.
std::string DefaultDefinitionFileText();

// The paths of a run, with the working directory claimed and cleared up
// (ClaimWorkingDirectory) before anything is read. A failure is a UserError; when the
// working directory is known by then, a stale mapkey file in it is removed first.
Paths ResolvePaths(const Request& request);

// Reads the definitions and the listing into `tables`, classifies them and fills in the
// values the site gives (site_values.h), which `site` then holds when given. Throws a
// UserError, with a stale mapkey file removed, when anything stops the load.
void LoadForEditing(data::ParamTables& tables, const Paths& paths, SiteValues* site = nullptr);

// Writes the mapkey file of `tables`. Throws a UserError naming what could not go out, and
// writes nothing then.
void WriteMapkey(const data::ParamTables& tables, const Paths& paths);

// Everything that "PARAMETER SETZEN" right after start-up would do, without windows.
void RunBatch(const Request& request);

}  // namespace paramkey::session
