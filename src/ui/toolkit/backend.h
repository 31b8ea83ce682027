// The one function a window backend library provides to the program.
#pragma once

#include <memory>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// The backend's toolkit, with `title` on its message and input boxes. Returns nullptr, after
// saying why on stderr, when no window can be opened (no display).
std::unique_ptr<Toolkit> CreateToolkit(int& argc, char** argv, const std::u16string& title);

}  // namespace paramkey::ui
