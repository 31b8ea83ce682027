// app/: main(), the command line, and turning errors into a message box or stderr + exit
// code. The only layer that catches UserError besides the window that started an action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace paramkey::app {

struct Options {
  bool batch = false;
  bool check = false;  // the administrator's check: reads, reports, writes nothing
  bool json = false;   // --format json
  bool strict = false;
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> definitions;
};

// Parses the arguments. Returns the exit code when the program is to stop at once: 0 after
// --help or --version, 2 after a usage error (the message is on stderr then).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace paramkey::app
