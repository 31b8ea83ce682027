// Helpers of the Win32 backend: DPI and frame metrics (with the per-monitor functions of
// Windows 10 where the system has them), the control font, centring a box on its owner, the
// icon. The dialogs are win32_dialogs.h.
#pragma once

#include "ui/win32/windows_api.h"

#include <string>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui::win32 {

// UTF-16 for the wide API: char16_t and wchar_t are the same 16-bit units on Windows.
inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

UINT SystemDpi();
// GetDpiForWindow where available, else the screen's DPI.
UINT DpiOf(HWND window);
int ScrollBarWidth(UINT dpi);
// The message font of the system at `dpi`; the caller deletes it.
HFONT CreateMessageFont(UINT dpi);

// What frame, title bar and menu bar add around the inside of a window.
struct FrameMetrics {
  int width;       // outer width minus inside width
  int height;      // outer height minus inside height
  int clientLeft;  // offset of the inside from the outer corner
  int clientTop;
};
FrameMetrics FrameMetricsOf(DWORD style, DWORD exStyle, bool menu, UINT dpi);

// The work area (screen without task bar) of the monitor that a window at this place and
// size would mostly stand on.
RECT WorkAreaAt(POINT topLeft, int width, int height);

// Moves a box so that it stands centred on `owner` (on the primary work area without one),
// kept inside the work area of the monitor it then stands on.
void CentreOnOwner(HWND box, HWND owner);

// MessageBoxW, centred on its owner rather than on the screen.
int CentredMessageBox(HWND owner, const std::u16string& text, const std::u16string& title,
                      UINT flags);

// The window icon of `size` pixels, made from WindowIcon(); lives until the process ends.
HICON WindowIconHandle(int size);

}  // namespace paramkey::ui::win32
