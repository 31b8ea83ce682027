// The window backend on Linux is a module (libparamkey-qt.so) that only the windowed mode
// loads, so that --batch, --check, --help and --version run where no Qt is installed.
#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/toolkit.h"

namespace paramkey::app {

// The module's file name, and where it is looked for: beside the program, then in the
// program's library folder (../lib/paramkey), both from the program's real path.
inline constexpr char kToolkitModule[] = "libparamkey-qt.so";

// Loads the module and creates its toolkit. nullptr after a German message on stderr when
// the module is missing or broken, or when no window can be opened.
std::unique_ptr<ui::Toolkit> LoadToolkit(int& argc, char** argv, const std::u16string& title);

}  // namespace paramkey::app
