// The program: the command line picks the mode, the session does the work, and whatever
// goes wrong reaches the user as a German message on stderr or in a box, with exit code 1.
#include <cstdio>
#include <string>

#include "app/check_mode.h"
#include "app/command_line.h"
#include "error/user_error.h"
#include "session/session.h"
#include "text/code_page.h"
#ifdef PARAMKEY_HAVE_WINDOWS
#include "ui/designs.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"
#endif
#ifdef _WIN32
#include "app/windows_process.h"
#endif

namespace {

void PrintError(const std::string& message) {
#ifdef _WIN32
  paramkey::app::WriteError("paramkey: " + message + "\n");
#else
  std::fprintf(stderr, "paramkey: %s\n", message.c_str());
#endif
}

int BatchMode(const paramkey::session::Request& request) {
  try {
    paramkey::session::RunBatch(request);
    return 0;
  } catch (const paramkey::UserError& error) {
    PrintError(error.what());
    return 1;
  }
}

int CheckMode(const paramkey::app::Options& options) {
  try {
    return paramkey::app::RunCheck(options);
  } catch (const paramkey::UserError& error) {
    PrintError(error.what());
    return 1;
  }
}

int WindowedMode([[maybe_unused]] int& argc, [[maybe_unused]] char** argv,
                 [[maybe_unused]] const paramkey::session::Request& request) {
#ifdef PARAMKEY_HAVE_WINDOWS
  auto toolkit = paramkey::ui::CreateToolkit(argc, argv, paramkey::ui::kApplicationTitle);
  if (!toolkit) return 1;
  paramkey::session::Paths paths;
  try {
    paths = paramkey::session::ResolvePaths(request);
  } catch (const paramkey::UserError& error) {
    // Started from the CAD macro nobody reads stderr: the designer sees the box.
    PrintError(error.what());
    toolkit->MessageBox(paramkey::text::FromUtf8(error.what()), paramkey::ui::MessageButtons::Ok);
    return 1;
  }
  return paramkey::ui::RunWindows(*toolkit, paths);
#else
  PrintError("Diese Ausgabe von paramkey hat keine Fenster. Bitte mit --batch aufrufen.");
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  paramkey::app::PrepareWindowsProcess(argc, argv);
#endif
  paramkey::app::Options options;
  if (auto exit = paramkey::app::ParseCommandLine(argc, argv, options))
    return paramkey::app::ShowCommandLineExit(*exit);
  const paramkey::session::Request request{options.directory, options.definitions};
  if (options.check) return CheckMode(options);
  if (options.batch) return BatchMode(request);
  return WindowedMode(argc, argv, request);
}
