// `paramkey --check`: the administrator's check, run from the command line.
#pragma once

#include "app/command_line.h"

namespace paramkey::app {

// The check's exit codes beside 0 (no Fehler) and 1 (a Fehler; with --strict also a
// warning); 2 is a usage error (command_line.h).
inline constexpr int kExitUnreadable = 3;  // a file could not be read: no verdict

// Reads the definition file (never created) and the listing when -C names a directory or
// param.inf lies in the current one, prints the findings to stdout (or --output) and returns
// the exit code: 1 with an error (with --strict also with a warning), else 0. It writes and
// removes no file but --output. A file that cannot be read is said on stderr and gives
// kExitUnreadable; with --format json or sarif the output gets an object that says so. A
// report that cannot be written to --output is a UserError.
int RunCheck(const Options& options);

// `paramkey --info`: the version and the definition file this seat reads (why, when, its
// SHA-256) on stdout; 0, or kExitUnreadable when the file cannot be read.
int RunInfo(const Options& options);

}  // namespace paramkey::app
