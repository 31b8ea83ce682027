// The window backend of this build, for the windowed mode. CMake picks the one file that
// defines OpenToolkit: the Qt module, loaded only now so that --batch, --check, --help and
// --version run where no Qt is installed (toolkit_module.cpp); the Win32 backend linked
// into the exe (linked_toolkit.cpp); or none (no_toolkit.cpp).
#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/toolkit.h"

namespace paramkey::app {

// The backend's toolkit. A UserError when this build has no windows or its module is missing
// or broken; nullptr when the backend can open no window (no display), after it has said
// why on stderr itself.
std::unique_ptr<ui::Toolkit> OpenToolkit(int& argc, char** argv, const std::u16string& title);

}  // namespace paramkey::app
