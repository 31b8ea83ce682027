// The box that shows a command-line text on Windows when the program was started by a
// double-click: no console, no standard output, a person at the desktop.
#pragma once

#include <string>

namespace paramkey::app {

// Shows `text` (UTF-8) in a box titled "paramkey" and returns when it is closed (OK, Enter,
// Escape or the close button). The box takes the size of its text but never more than the
// work area of the screen; a longer text scrolls in its read-only field.
void ShowTextBox(const std::string& utf8Text, bool isError);

}  // namespace paramkey::app
