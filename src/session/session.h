// Session layer: the program's use cases, called by the batch mode and by the windows alike,
// around one object for a run.
//
//  - Run: one run on one working directory, made once from the request. It owns the claim
//    on the directory (one paramkey per directory), the resolved paths and the duty never
//    to leave an older model's mapkey file behind: the stale file goes when the run is made,
//    and a run that ends unwritten removes what must not stay. Load is the start-up load,
//    everything before the first window shows; Write is "PARAMETER SETZEN", the mapkey file
//    written whole or not at all.
//  - RunBatch: a run loaded and written at once, without windows.
//  - LocatePaths, CheckNamedDefinitionFile: the paths a request names, untouched, for the
//    check, which only looks.
//
// The CAD macro plays back whatever file it finds once we have ended, and it must never be
// an older model's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/param_tables.h"
#include "platform/directory_lock.h"
#include "session/site_values.h"

namespace paramkey::session {

// Bytes, like every name the core holds; the platform spells them for the system.
inline constexpr char kOutputFileName[] = "parameter_tmp.pro";
inline constexpr char kListingFileName[] = "param.inf";
inline constexpr char kDefinitionFileName[] = "param.dat";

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

// One run on one working directory; see the top of this header.
class Run {
 public:
  // Resolves what the request names (-C, else the current directory; -d, else the setting,
  // else param.dat beside the program), claims the working directory for this run and
  // removes what earlier runs left there (the temporary files of a killed write, the stale
  // mapkey file) before anything is read. A UserError when the working directory is not
  // there, when the definition file's setting cannot be read (the stale file is gone by
  // then), when the stale file cannot be removed, and, having touched nothing, when another
  // run holds the directory (another paramkey, or another Run of this process).
  explicit Run(const Request& request);
  // The same for paths resolved elsewhere (the windows' tests, the benchmarks).
  explicit Run(Paths paths);
  // A run that ends unwritten removes the mapkey file where it holds the directory's lock:
  // whatever stopped it, no file is left for the CAD macro to play back. Quiet.
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const Paths& Files() const { return paths_; }

  // The start-up load: reads the definitions (the default param.dat created empty when
  // missing), tries once that the working directory takes the mapkey file, reads the
  // listing, classifies and fills in the values the site gives (site_values.h), which `site`
  // then holds when given. A UserError when anything stops it; the tables it gives are made
  // here, whole.
  data::ParamTables Load(SiteValues* site = nullptr) const;
  // Writes the mapkey file of `tables` and marks the run written. A UserError naming what
  // could not go out; nothing is written then, and the run stays unwritten.
  void Write(const data::ParamTables& tables);
  bool Written() const { return written_; }

 private:
  // Claims paths_.workingDirectory and clears it up.
  void Claim();

  Paths paths_;
  platform::DirectoryLock lock_;
  bool written_ = false;
};

// Everything that "PARAMETER SETZEN" right after start-up would do, without windows.
void RunBatch(const Request& request);

}  // namespace paramkey::session
