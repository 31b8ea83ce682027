// `paramkey --check`: the administrator's check, run from the command line.
#pragma once

#include "app/command_line.h"

namespace paramkey::app {

// Reads the definition file (never created) and the listing when -C names a directory or
// param.inf lies in the current one, prints the findings to stdout and returns the exit
// code: 1 with an error (with --strict also with a warning), else 0. It writes and removes
// no file. A file that cannot be read is a UserError; with --format json or sarif stdout
// gets an object that says so first.
int RunCheck(const Options& options);

}  // namespace paramkey::app
