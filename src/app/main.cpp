#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "data/definitions.h"
#include "data/startup.h"
#include "output/mapkey_writer.h"
#include "platform/files.h"
#include "platform/user_error.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/windows_app.h"
#ifdef PARAMKEY_HAVE_WINDOWS
#include "ui/toolkit/backend.h"
#endif
#ifdef _WIN32
#include <vector>

#include "app/windows_process.h"
#endif

namespace {
namespace fs = std::filesystem;
using paramkey::UserError;

paramkey::StartupPaths ResolvePaths(const paramkey::app::Options& options) {
  paramkey::StartupPaths paths;
  if (options.directory) {
    std::error_code ec;
    if (!fs::is_directory(*options.directory, ec))
      throw UserError("Das Arbeitsverzeichnis „" +
                      paramkey::platform::DisplayPath(*options.directory) +
                      "“ gibt es nicht. Bitte prüfen Sie den angegebenen Pfad.");
    paths.workingDirectory = *options.directory;
  } else {
    // A working directory deleted under us (the CAD macro's scratch folder) is an error to
    // report, not an exception that would abort the program.
    std::error_code ec;
    paths.workingDirectory = fs::current_path(ec);
    if (ec)
      throw UserError(
          "Das aktuelle Arbeitsverzeichnis kann nicht ermittelt werden: " + ec.message() +
          ". Bitte starten Sie paramkey in einem vorhandenen "
          "Verzeichnis oder geben Sie es mit -C an.");
  }
  if (options.definitions) {
    paths.definitionFile = *options.definitions;
    paths.createMissingDefinitions = false;
  } else {
    try {
      paths.definitionFile = paramkey::platform::ProgramDirectory() / "param.dat";
    } catch (const UserError&) {
      // A start-up error like any other: no older model's macro may be left to play back.
      std::error_code ignored;
      fs::remove(paths.workingDirectory / fs::path(paramkey::kOutputFileName), ignored);
      throw;
    }
  }
  return paths;
}

void PrintError(const std::string& message) {
#ifdef _WIN32
  paramkey::app::WriteError("paramkey: " + message + "\n");
#else
  std::fprintf(stderr, "paramkey: %s\n", message.c_str());
#endif
}

// Everything that "PARAMETER SETZEN" right after start-up would do, without windows.
int RunBatch(const paramkey::StartupPaths& paths) {
  paramkey::ParamTables tables;
  paramkey::RunStartupLoad(tables, paths);
  paramkey::WriteMapkeyFile(tables, paths.workingDirectory);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  paramkey::app::AttachParentConsole();
  paramkey::app::UseSystemCodePage();
  std::vector<std::string> utf8Args = paramkey::app::Utf8Arguments();
  std::vector<char*> utf8Argv;
  for (auto& arg : utf8Args) utf8Argv.push_back(arg.data());
  utf8Argv.push_back(nullptr);
  if (!utf8Args.empty()) {
    argc = static_cast<int>(utf8Args.size());
    argv = utf8Argv.data();
  }
#endif
  paramkey::app::Options options;
  if (auto exit = paramkey::app::ParseCommandLine(argc, argv, options))
    return paramkey::app::ShowCommandLineExit(*exit);
  if (options.batch) {
    try {
      return RunBatch(ResolvePaths(options));
    } catch (const UserError& error) {
      PrintError(error.what());
      return 1;
    }
  }
#ifdef PARAMKEY_HAVE_WINDOWS
  auto toolkit = paramkey::ui::CreateToolkit(argc, argv, paramkey::ui::kApplicationTitle);
  if (!toolkit) return 1;
  paramkey::StartupPaths paths;
  try {
    paths = ResolvePaths(options);
  } catch (const UserError& error) {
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
