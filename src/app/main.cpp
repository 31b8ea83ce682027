// The program: the command line picks the mode, the session does the work, and whatever
// goes wrong reaches the user as a German message on stderr or in a box, with exit code 1.
#include <exception>
#include <memory>
#include <new>
#include <optional>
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
    return paramkey::error::kOutOfMemoryMessage;
  } catch (const std::exception& error) {
    return "Unerwarteter Fehler: " + paramkey::error::Quoted(error.what()) +
           ". Es wurde nichts geschrieben.";
  } catch (...) {
    return "Unerwarteter Fehler. Es wurde nichts geschrieben.";
  }
}

int WindowedMode(int& argc, char** argv, const paramkey::session::Request& request) {
  // The run first, before a display is even looked for: no display must not leave the old
  // file. A run that cannot be made is said in the box, where there is a display for it.
  std::optional<paramkey::session::Run> run;
  std::string message;
  try {
    run.emplace(request);
  } catch (...) {
    message = MessageOfCurrentException();
  }
  std::unique_ptr<paramkey::ui::Toolkit> toolkit;
  try {
    toolkit = paramkey::app::OpenToolkit(argc, argv, paramkey::ui::kApplicationTitle);
  } catch (const paramkey::error::UserError& error) {
    PrintError(error.what());
  }
  if (!toolkit) {
    if (!run) PrintError(message);
    return 1;
  }
  if (run) {
    try {
      return paramkey::ui::RunWindows(*toolkit, *run);
    } catch (...) {
      message = MessageOfCurrentException();
    }
    // The run ends, and what must not stay goes, before the box waits for the designer.
    run.reset();
  }
  // Started from the CAD macro nobody reads stderr: the designer sees the box.
  PrintError(message);
  try {
    toolkit->MessageBox(paramkey::text::FromUtf8(message), paramkey::ui::MessageButtons::Ok);
  } catch (...) {  // the message is on stderr already
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    paramkey::app::PrepareProcess(argc, argv);
    paramkey::app::Options options;
    // A usage error is found before any run is made: like --help and --version it touches
    // no file, whatever the other arguments name.
    if (auto exit = paramkey::app::ParseCommandLine(argc, argv, options))
      return paramkey::app::ShowCommandLineExit(*exit);
    // The check only looks: it never touches the mapkey file, not even on a failure.
    if (options.check) return paramkey::app::RunCheck(options);
    const paramkey::session::Request request{options.directory, options.definitions};
    if (!options.batch) return WindowedMode(argc, argv, request);
    paramkey::session::RunBatch(request);
    return 0;
  } catch (...) {
    // A run that failed has ended by now, and has removed what must not stay.
    PrintError(MessageOfCurrentException());
    return 1;
  }
}
