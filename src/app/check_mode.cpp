#include "app/check_mode.h"

#include <cstdio>
#include <system_error>

#include "check/check.h"
#include "error/user_error.h"
#include "platform/files.h"
#include "session/session.h"
#ifdef _WIN32
#include "app/windows_process.h"
#endif

namespace paramkey::app {
namespace fs = std::filesystem;

namespace {

// Unlike start-up, the check creates no missing file: it reports it.
std::string ReadExisting(const char* subject, const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec))
    throw error::AboutFile(subject, path, "gibt es nicht. Bitte prüfen Sie den Pfad.");
  return platform::ReadExisting(path);
}

}  // namespace

int RunCheck(const Options& options) {
  // Locating removes nothing. The file is the one start-up would read: -d, the setting, or
  // beside the program.
  const session::Paths paths = session::LocatePaths({options.directory, options.definitions});
  const fs::path& definitions = paths.definitionFile;
  if (paths.definitionSource == session::DefinitionSource::Setting)
    session::CheckNamedDefinitionFile(paths);

  const std::string definitionBytes = ReadExisting("Die Definitionsdatei", definitions);
  std::string listingBytes;
  std::optional<check::Source> listing;
  std::error_code ec;
  if (options.directory || fs::exists(paths.ListingFile(), ec)) {
    listingBytes = ReadExisting("Die Parameterliste", paths.ListingFile());
    // As the command line named it: "param.inf" in the current directory.
    const fs::path shown = options.directory ? *options.directory / session::kListingFileName
                                             : fs::path(session::kListingFileName);
    listing = check::Source{error::DisplayPath(shown), listingBytes};
  }

  const check::Report report =
      check::CheckFiles({error::DisplayPath(definitions), definitionBytes}, listing);
  const std::string out = options.json ? check::FormatJson(report) : check::FormatText(report);
#ifdef _WIN32
  // Wide on a console, so the German quotes and umlauts show; UTF-8 into a file or pipe.
  ShowCommandLineText(out, false);
#else
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
#endif
  const bool failed = report.Count(check::Severity::Error) > 0 ||
                      (options.strict && report.Count(check::Severity::Warning) > 0);
  return failed ? 1 : 0;
}

}  // namespace paramkey::app
