// app/: main(), the command line, and turning errors into a message box or stderr + exit
// code. The only layer that catches UserError besides the window that started an action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace paramkey::app {

struct Options {
  bool batch = false;
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> definitions;
  // After a usage error: whether the arguments only asked to look (--check, --help,
  // --version), and `directory` is what -C named when that much could be read.
  bool onlyLooks = false;
};

// Parses the arguments. Returns the exit code when the program is to stop at once: 0 after
// --help or --version, 2 after a usage error (the message is on stderr then; `options`
// holds the -C directory and onlyLooks, so that the caller can clear up that directory).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace paramkey::app
