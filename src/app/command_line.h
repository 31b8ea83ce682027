// app/: main(), the command line, and turning errors into a message box or stderr + exit
// code. The only layer that catches UserError besides the window that started an action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace paramkey::app {

// --format: the check's output.
enum class CheckFormat { Text, Gnu, Json, Sarif };

struct Options {
  bool batch = false;
  bool check = false;  // the administrator's check: reads, reports, writes nothing
  bool info = false;   // the version and the definition file this seat reads, for support
  CheckFormat format = CheckFormat::Text;
  bool strict = false;
  // --output: the check's report goes to this file, written whole or not at all, instead of
  // stdout (a job on Windows often has no standard output to read).
  std::optional<std::filesystem::path> output;
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> definitions;
  // After a usage error: whether the arguments only asked to look (--check, --info, --help,
  // --version), and `directory` is what -C named when that much could be read.
  bool onlyLooks = false;
};

// The program stops at once: after --help or --version (exit code 0, the text is for
// stdout) or after a usage error (exit code 2, the German message is for stderr).
struct CommandLineExit {
  int exitCode = 0;
  std::string text;  // UTF-8
};

// Parses the arguments (UTF-8). Returns what to show and the exit code when the program is
// to stop at once; after a usage error `options` still holds the -C directory and onlyLooks,
// so that the caller can clear up that directory.
std::optional<CommandLineExit> ParseCommandLine(int argc, char** argv, Options& options);

// Shows the text where the user can read it (stdout or stderr; on Windows without a console
// a message box) and returns the exit code.
int ShowCommandLineExit(const CommandLineExit& exit);

}  // namespace paramkey::app
