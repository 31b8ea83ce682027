#include "app/check_mode.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "check/check.h"
#include "error/user_error.h"
#include "platform/files.h"
#include "session/session.h"

namespace paramkey::app {
namespace fs = std::filesystem;

namespace {

// Unlike start-up, the check creates no missing file: it reports it.
std::string ReadExisting(const char* subject, const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    throw error::AboutFile(subject, path, "gibt es nicht. Bitte prüfen Sie den Pfad.");
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0)
    bytes.append(buf, static_cast<size_t>(in.gcount()));
  if (in.bad() || !in.eof()) throw error::AboutFile(subject, path, "kann nicht gelesen werden.");
  return bytes;
}

}  // namespace

int RunCheck(const Options& options) {
  // With the definition file named, resolving the paths removes nothing.
  const fs::path definitions =
      options.definitions.value_or(platform::ProgramDirectory() / session::kDefinitionFileName);
  const session::Paths paths = session::ResolvePaths({options.directory, definitions});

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
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  const bool failed = report.Count(check::Severity::Error) > 0 ||
                      (options.strict && report.Count(check::Severity::Warning) > 0);
  return failed ? 1 : 0;
}

}  // namespace paramkey::app
