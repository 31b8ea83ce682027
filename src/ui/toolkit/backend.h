// The one function a window backend library provides to the program.
#pragma once

#include <cstddef>
#include <memory>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// The backend's toolkit, with `title` on its message and input boxes. Returns nullptr, after
// saying why on stderr, when no window can be opened (no display).
std::unique_ptr<Toolkit> CreateToolkit(int& argc, char** argv, const std::u16string& title);

// A backend built as a loadable module (the Qt one on Linux, so that the modes without
// windows need no Qt) exports CreateToolkit as this one C function; the caller owns the
// toolkit it returns. argc must live as long as the toolkit.
inline constexpr char kToolkitEntry[] = "paramkey_create_toolkit";
using ToolkitEntry = Toolkit* (*)(int* argc, char** argv, const char16_t* title,
                                  std::size_t titleLength);

}  // namespace paramkey::ui
