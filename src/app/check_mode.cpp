#include "app/check_mode.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "check/check.h"
#include "error/user_error.h"
#include "platform/atomic_file.h"
#include "platform/files.h"
#include "session/definition_info.h"
#include "session/session.h"
#ifdef _WIN32
#include "app/windows_process.h"
#endif
#include "app/process.h"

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
  if (!fs::exists(path, ec))
    throw error::AboutFile(subject, path,
                           "gibt es nicht. Beim Start legt paramkey sie leer an; die Prüfung "
                           "legt keine Datei an.");
  return platform::ReadExisting(path);
}

void Print(const Options& options, const std::string& out) {
  if (options.output) {
    // Whole or not at all: a job that reads the file never sees half a report.
    platform::WriteFileAtomically(*options.output, out);
    return;
  }
#ifdef _WIN32
  // Wide on a console, so the German quotes and umlauts show; UTF-8 into a file or pipe.
  ShowCommandLineText(out, false);
#else
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
#endif
}

// The project's pages, set in one place of the build (cmake/paramkey_links.cmake).
constexpr check::ToolLinks kLinks{PARAMKEY_HOMEPAGE_URL, PARAMKEY_README_URL};

std::string Formatted(const check::Report& report, CheckFormat format) {
  switch (format) {
    case CheckFormat::Text:
      return check::FormatText(report);
    case CheckFormat::Gnu:
      return check::FormatGnu(report);
    case CheckFormat::Json:
      return check::FormatJson(report, PARAMKEY_VERSION);
    case CheckFormat::Sarif:
      return check::FormatSarif(report, PARAMKEY_VERSION, kLinks);
  }
  return {};
}

}  // namespace

int RunCheck(const Options& options) {
  std::string blamed;  // the file being read, for a structured output of a failure
  std::optional<check::Report> report;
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
    report = check::CheckFiles({error::DisplayPath(definitions), definitionBytes, &definitionBytes},
                               listing);
  } catch (const error::UserError& e) {
    // A script or a CI system reads stdout: it gets an object that says what failed, and an
    // exit code of its own, since no verdict on the files was reached.
    WriteError(std::string("paramkey: ") + e.what() + "\n");
    if (options.format == CheckFormat::Json)
      Print(options, check::FormatJsonFailure(blamed, e.what(), PARAMKEY_VERSION));
    else if (options.format == CheckFormat::Sarif)
      Print(options, check::FormatSarifFailure(blamed, e.what(), PARAMKEY_VERSION, kLinks));
    return kExitUnreadable;
  }
  // Outside the reading: a report that cannot be written is no file that cannot be read.
  Print(options, Formatted(*report, options.format));
  const bool failed = report->Count(check::Severity::Error) > 0 ||
                      (options.strict && report->Count(check::Severity::Warning) > 0);
  return failed ? 1 : 0;
}

int RunInfo(const Options& options) {
  const session::DefinitionInfo info =
      session::DescribeDefinitionFile({options.directory, options.definitions});
  Print(options, session::InfoText(info, PARAMKEY_VERSION));
  return info.readable ? 0 : kExitUnreadable;
}

}  // namespace paramkey::app
