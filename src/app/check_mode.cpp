#include "app/check_mode.h"

#include <cstdio>
#include <new>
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

// A file that cannot be read, with the file to blame (empty when none is).
struct Unreadable {
  std::string file;
  std::string message;
};

// Unlike start-up, the check creates no missing file: it reports it. A file named on the
// command line is missing in the words that start-up uses.
std::string ReadExisting(const char* subject, const fs::path& path) {
  std::error_code ec;
  // A link to nothing is no missing file: reading says what start-up says of it.
  if (!fs::exists(path, ec) && !fs::is_symlink(fs::symlink_status(path, ec)))
    throw error::AboutFile(subject, path,
                           "gibt es nicht. Beim Start legt paramkey sie leer an; die Prüfung "
                           "legt keine Datei an.");
  return platform::ReadExisting(path);
}

void Print(const std::string& out) {
  if (out.empty()) return;
#ifdef _WIN32
  // Wide on a console, so the German quotes and umlauts show; UTF-8 into a file or pipe.
  ShowCommandLineText(out, false);
#else
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
#endif
}

std::string Formatted(const check::Report& report, CheckFormat format) {
  switch (format) {
    case CheckFormat::Text:
      return check::FormatText(report);
    case CheckFormat::Gnu:
      return check::FormatGnu(report);
    case CheckFormat::Json:
      return check::FormatJson(report, PARAMKEY_VERSION);
    case CheckFormat::Sarif:
      return check::FormatSarif(report, PARAMKEY_VERSION);
  }
  return {};
}

// What a script gets on stdout when the check fails: nothing for text and gnu.
std::string FailureObject(CheckFormat format, std::string_view blamed, std::string_view message) {
  if (format == CheckFormat::Json)
    return check::FormatJsonFailure(blamed, message, PARAMKEY_VERSION);
  if (format == CheckFormat::Sarif)
    return check::FormatSarifFailure(blamed, message, PARAMKEY_VERSION);
  return {};
}

}  // namespace

int RunCheck(const Options& options) {
  // Made before the work, while there is memory for it: when memory runs out a script still
  // gets its object, as the window gets its box.
  const std::string outOfMemory = FailureObject(options.format, {}, error::kOutOfMemoryMessage);
  std::string blamed;  // the file being read, for a structured output of a failure
  try {
    if (options.directory) blamed = error::DisplayPath(*options.directory);
    // LocatePaths only looks: it claims no directory and removes nothing.
    const session::Paths paths = session::LocatePaths({options.directory, options.definitions});
    const fs::path& definitions = paths.definitionFile;
    blamed = error::DisplayPath(definitions);
    session::CheckNamedDefinitionFile(paths);  // -d or the setting: it must be there
    std::string definitionBytes = ReadExisting("Die Definitionsdatei", definitions);
    std::string listingBytes;
    std::optional<check::Source> listing;
    std::error_code ec;
    if (options.directory || fs::exists(paths.ListingFile(), ec)) {
      // As the command line named it: "param.inf" in the current directory.
      const fs::path shown = options.directory ? *options.directory / session::kListingFileName
                                               : fs::path(session::kListingFileName);
      blamed = error::DisplayPath(shown);
      listingBytes = ReadExisting("Die Parameterliste", paths.ListingFile());
      listing = check::Source{error::DisplayPath(shown), listingBytes, &listingBytes};
    }

    const check::Report report = check::CheckFiles(
        {error::DisplayPath(definitions), definitionBytes, &definitionBytes}, listing);
    Print(Formatted(report, options.format));
    const bool failed = report.Count(check::Severity::Error) > 0 ||
                        (options.strict && report.Count(check::Severity::Warning) > 0);
    return failed ? 1 : 0;
  } catch (const error::UserError& e) {
    // A script or a CI system reads stdout: it gets an object that says what failed.
    Print(FailureObject(options.format, blamed, e.what()));
    throw;
  } catch (const std::bad_alloc&) {
    // The files' bytes are given back by now; main words the message on stderr.
    Print(outOfMemory);
    throw;
  }
}

}  // namespace paramkey::app
