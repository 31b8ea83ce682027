// The program: the command line picks the mode, the session does the work, and whatever
// goes wrong reaches the user as a German message on stderr or in a box, with exit code 1.
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/check_mode.h"
#include "app/command_line.h"
#include "app/open_toolkit.h"
#include "app/process.h"
#include "error/user_error.h"
#include "session/session.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/windows_app.h"

namespace {
namespace fs = std::filesystem;

void PrintError(const std::string& message) {
  paramkey::app::WriteError("paramkey: " + message + "\n");
}

// The one wording of every way a run can fail, from the exception in flight.
std::string MessageOfCurrentException() {
  try {
    throw;
  } catch (const paramkey::error::UserError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return "Der Arbeitsspeicher reicht nicht aus. Es wurde nichts geschrieben. Bitte prüfen "
           "Sie die Größe von param.inf und param.dat.";
  } catch (const std::exception& error) {
    return "Unerwarteter Fehler: " + paramkey::error::Quoted(error.what()) +
           ". Es wurde nichts geschrieben.";
  } catch (...) {
    return "Unerwarteter Fehler. Es wurde nichts geschrieben.";
  }
}

// The working directory a start concerns: -C when given, else the current one; empty when
// even that cannot be found out.
fs::path StartDirectory(const paramkey::app::Options& options) {
  if (options.directory) return *options.directory;
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  return ec ? fs::path() : current;
}

int WindowedMode(int& argc, char** argv, const paramkey::session::Request& request) {
  // First, before a display is even looked for: no display must not leave the old file.
  paramkey::session::Paths paths;
  std::exception_ptr failure;
  try {
    paths = paramkey::session::ResolvePaths(request);
  } catch (...) {
    failure = std::current_exception();
  }
  std::unique_ptr<paramkey::ui::Toolkit> toolkit;
  try {
    toolkit = paramkey::app::OpenToolkit(argc, argv, paramkey::ui::kApplicationTitle);
  } catch (const paramkey::error::UserError& error) {
    // Said here rather than left to main: a failed start adds its own message below, and a
    // good one has removed the old file already, so there is nothing to clean up.
    PrintError(error.what());
  }
  if (!toolkit && failure) std::rethrow_exception(failure);
  if (!toolkit) return 1;
  try {
    if (failure) std::rethrow_exception(failure);
    return paramkey::ui::RunWindows(*toolkit, paths);
  } catch (...) {
    // Started from the CAD macro nobody reads stderr: the designer sees the box.
    const std::string message = MessageOfCurrentException();
    PrintError(message);
    paramkey::session::RemoveStaleAfterFailure(paths.workingDirectory);
    try {
      toolkit->MessageBox(paramkey::text::FromUtf8(message), paramkey::ui::MessageButtons::Ok);
    } catch (...) {  // the message is on stderr already
    }
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  paramkey::app::Options options;
  bool started = false;
  try {
    paramkey::app::PrepareProcess(argc, argv);
    if (auto exit = paramkey::app::ParseCommandLine(argc, argv, options)) {
      // A usage error is a failed start like any other, unless only looking was asked for.
      if (exit->exitCode != 0 && !options.onlyLooks)
        paramkey::session::RemoveStaleAfterFailure(StartDirectory(options));
      return paramkey::app::ShowCommandLineExit(*exit);
    }
    // The check only looks: it never touches the mapkey file, not even on a failure.
    if (options.check) return paramkey::app::RunCheck(options);
    if (options.info) return paramkey::app::RunInfo(options);
    started = true;
    const paramkey::session::Request request{options.directory, options.definitions};
    if (!options.batch) return WindowedMode(argc, argv, request);
    paramkey::session::RunBatch(request);
    return 0;
  } catch (...) {
    const std::string message = MessageOfCurrentException();
    PrintError(message);
    if (started) paramkey::session::RemoveStaleAfterFailure(StartDirectory(options));
    return 1;
  }
}
