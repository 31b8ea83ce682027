// Ctrl and a key as the message loop hands them on, for the Win32 test programs: the
// keyboard state says Ctrl is held while the toolkit routes the key (the windows' key table,
// Ctrl+F and F3 among them).
#pragma once

#include <windows.h>

#include "ui/toolkit/toolkit.h"
#include "ui/win32/win32_toolkit.h"

namespace paramkey::ui::win32 {

inline void PressCtrl(Toolkit& toolkit, WPARAM key) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  MSG msg{};
  msg.hwnd = GetFocus();
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  RouteMessage(toolkit, msg);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

}  // namespace paramkey::ui::win32
