// The toolkit layer on the plain Win32 API (one static paramkey.exe for Windows).
//
//  - Win32Toolkit: window classes, the message loop (IsDialogMessage, so Tab walks the
//    controls), MessageBoxW, our own input box, EndProgram.
//  - Win32Window: a top-level frame with a real menu bar; inside it a viewport that gets a
//    vertical scroll bar when the window would outgrow the screen, and in that a canvas
//    that holds the controls at their twips positions converted through the window's DPI.
//  - Win32Control: one STATIC, EDIT or BUTTON child (lines are painted by the canvas).
// The backend keeps no parameter data: it forwards clicks, menu commands and close
// requests to the window's handler.
//
// This header is also what the tests use to find the native handles behind the layer.
#pragma once

#include "ui/win32/windows_api.h"

#include <string>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui::win32 {

// Control ids inside the input box, for whoever answers it (the tests).
inline constexpr int kInputPromptId = 1000;
inline constexpr int kInputEditId = 1001;

// The native handles of a window created by this backend's toolkit.
HWND FrameHandle(Window& window);
// The scrolling area inside the frame; its client area shows the controls.
HWND ViewportHandle(Window& window);
HWND ControlHandle(Window& window, const std::string& name, int index = 0);
// The WM_COMMAND id of a menu command ("M_zuruck"), as the menu bar sends it to the frame.
UINT MenuCommandId(Window& window, const std::string& command);
// The DPI the window converts twips with.
UINT WindowDpi(Window& window);

}  // namespace paramkey::ui::win32
