// The toolkit layer on the plain Win32 API (one static paramkey.exe for Windows). What every
// backend shares (the controls' state, registry, tab order, array members, the loaded and
// ended states) is ui/toolkit's toolkit_state.h; this backend mirrors that state onto native
// windows and forwards their messages. Its classes (win32_backend.h, for its own files):
//
//  - Win32Toolkit (win32_toolkit.cpp): window classes, the message loop (IsDialogMessage, so
//    Tab walks the controls), MessageBoxW, our own input box (win32_support.cpp).
//  - Win32Window (win32_window.cpp): a top-level frame with a real menu bar; inside it a
//    viewport that gets a vertical scroll bar when the window would outgrow the screen, and
//    in that a canvas that holds the controls at their twips positions converted through the
//    window's DPI. The three window procedures (frame, viewport, canvas) are its own.
//  - Win32Control (win32_control.cpp): one STATIC, EDIT or BUTTON child (lines are painted
//    by the canvas); an edit's changes go back into the control's state.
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
// What the message loop does with one message before dispatching it: the windows' own keys
// (Ctrl+F, F3), then the dialog manager (Tab, Enter, Escape). True when it was taken.
bool RouteMessage(Toolkit& toolkit, MSG& msg);

}  // namespace paramkey::ui::win32
