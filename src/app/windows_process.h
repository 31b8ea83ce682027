// What a Windows process needs before main() can work like the one on Linux: the console
// of whoever started us (the exe is a GUI program), the command line as UTF-8, and the
// system's code page for the files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/process.h"

namespace paramkey::app {

// PrepareProcess (process.h) does, in order: the console, the system code page, and
// argc/argv replaced by the UTF-8 arguments (their storage lives until the process ends).

// Binds stdout/stderr to the starting console when they are not already redirected, so
// that --batch and --help can be read in cmd.exe. Without a console nothing changes.
void AttachParentConsole();

// The arguments as UTF-8, taken from the wide command line (argv of main() is in the ANSI
// code page and loses every character outside it, such as a folder name in another script).
std::vector<std::string> Utf8Arguments();

// A command line split into its arguments as CommandLineToArgvW splits it (its program
// name, then blanks and tabs between arguments, double quotes around blanks, backslashes
// before a quote), without loading shell32 and all the window libraries it brings; nothing
// for a line it leaves to CommandLineToArgvW: an empty one, or one with two double quotes
// in a row.
std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line);

// Makes the system's ANSI code page the active one when it is a single-byte page.
void UseSystemCodePage();

// Whether a person started us by a double-click: no console, and a desktop someone sees (not
// a service's window station, not session 0). Only then may a command-line mode show a box.
bool StartedByDoubleClick();

// The text of --help, --version, a usage error or the check: on stdout or stderr when there
// is one (a console or a redirection); else, started by a double-click, in a box that fits
// the screen and scrolls (windows_text_box.h); else nowhere, since a job without standard
// output has no one at a box and would wait for ever (--output keeps the check's text).
void ShowCommandLineText(const std::string& utf8Text, bool isError);

}  // namespace paramkey::app
