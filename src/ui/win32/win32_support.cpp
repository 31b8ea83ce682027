/*
 * Measures, places and draws what the backend's windows need from the system: DPI, frame sizes,
 * work areas, the message font, centred boxes and the window icon. The per-DPI functions of user32
 * are kept in function-local statics; where one is missing an older call answers, and for the
 * scroll bar and the font its result is scaled from SystemDpi(). CentredMessageBox hands its owner
 * to CentreBoxHook through thread-local variables, which matter only while that call runs. The
 * hook leaves the moving to CentreOnOwner, which asks WorkAreaAt for its limits.
 */
#include "ui/win32/win32_support.h"

#include <algorithm>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui::win32 {
namespace {

// Windows 10 (1607) functions, looked up so that the exe still starts on older systems.
template <class F>
F User32(const char* name) {
  // Loaded, not only looked up: the exe loads user32 with its first call into it, which may
  // come after this.
  static const HMODULE kUser32 = LoadLibraryW(L"user32.dll");
  // GetProcAddress gives null where user32 has no such export, so a caller tests the pointer
  // before it calls through it.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(kUser32, name)));
}
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

// MulDiv multiplies in 64 bits and rounds to the nearest: 17 from 96 to 120 DPI is 21.25, so 21.
int Scale(int value, UINT to, UINT from) {
  return MulDiv(value, static_cast<int>(to), static_cast<int>(from));
}

}  // namespace

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The fallback keeps the result above zero, as Scale() divides by it.
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOf(HWND window) {
  static const auto kGetDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (kGetDpiForWindow && window) {
    const UINT dpi = kGetDpiForWindow(window);
    // GetDpiForWindow answers 0 for an invalid handle, which then gets the screen's DPI.
    if (dpi > 0) return dpi;
  }
  return SystemDpi();
}

int ScrollBarWidth(UINT dpi) {
  static const auto kMetricsForDpi = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (kMetricsForDpi) return kMetricsForDpi(SM_CXVSCROLL, dpi);
  // GetSystemMetrics measures at the system's DPI, so the width is converted from there: 17 pixels
  // at 96 become 34 at 192.
  return Scale(GetSystemMetrics(SM_CXVSCROLL), dpi, SystemDpi());
}

HFONT CreateMessageFont(UINT dpi) {
  static const auto kInfoForDpi =
      User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Metrics asked for at `dpi` need no scaling. The stock font at the end is the last resort;
  // passing it to DeleteObject does no harm, so the caller need not tell it apart.
  if (kInfoForDpi && kInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return CreateFontIndirectW(&metrics.lfMessageFont);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // A negative lfHeight is a character height and keeps its sign here: -12 at 96 DPI becomes -18
    // at 144.
    metrics.lfMessageFont.lfHeight = Scale(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

FrameMetrics FrameMetricsOf(DWORD style, DWORD exStyle, bool menu, UINT dpi) {
  static const auto kAdjustForDpi = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  // An empty inside is grown to its outer window, so left and top turn negative: {-8, -51, 8, 8}
  // gives width 16, height 59 and the inside at 8, 51.
  RECT r{0, 0, 0, 0};
  if (kAdjustForDpi)
    kAdjustForDpi(&r, style, menu, exStyle, dpi);
  else
    AdjustWindowRectEx(&r, style, menu, exStyle);
  return {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top),
          static_cast<int>(-r.left), static_cast<int>(-r.top)};
}

RECT WorkAreaAt(POINT topLeft, int width, int height) {
  const RECT place{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // MONITOR_DEFAULTTONEAREST finds a monitor even for a place off every screen.
  if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

void CentreOnOwner(HWND box, HWND owner) {
  RECT boxRect, around;
  GetWindowRect(box, &boxRect);
  // An owner whose rectangle can't be read counts as none.
  if (!owner || !GetWindowRect(owner, &around))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  const int width = boxRect.right - boxRect.left, height = boxRect.bottom - boxRect.top;
  // An owner from 100 to 900 and a box 300 wide give 100 + (800 - 300) / 2 = 350.
  POINT place{around.left + (around.right - around.left - width) / 2,
              around.top + (around.bottom - around.top - height) / 2};
  const RECT work = WorkAreaAt(place, width, height);
  // The lower limit is applied last, so a box larger than the work area keeps its top left corner
  // in view. In a work area from 0 to 1920, a box 300 wide at 1800 moves to 1620.
  place.x = std::max(work.left, std::min(place.x, static_cast<LONG>(work.right - width)));
  place.y = std::max(work.top, std::min(place.y, static_cast<LONG>(work.bottom - height)));
  SetWindowPos(box, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// MessageBoxW places its box itself, on the screen, while it handles WM_INITDIALOG (a
// system-modal box also activates itself in between, so the activation is too early): a hook
// on the window procedures' returns moves it right after that, before it is seen. One box at
// a time per thread: the boxes are modal.
thread_local HHOOK boxHook = nullptr;
thread_local HWND boxOwner = nullptr;

LRESULT CALLBACK CentreBoxHook(int code, WPARAM wp, LPARAM lp) {
  // Copied because boxHook is cleared below, before the call is passed on.
  const HHOOK hook = boxHook;
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  if (code == HC_ACTION && call->message == WM_INITDIALOG) {
    CentreOnOwner(call->hwnd, boxOwner);
    // One move is enough: with the hook gone, dialogs that open later on this thread stay where
    // they are.
    UnhookWindowsHookEx(hook);
    boxHook = nullptr;
  }
  return CallNextHookEx(hook, code, wp, lp);
}

}  // namespace

int CentredMessageBox(HWND owner, const std::u16string& text, const std::u16string& title,
                      UINT flags) {
  boxOwner = owner;
  // The owner must be stored before the hook can run. If the hook can't be set, the box still
  // opens, only where MessageBoxW puts it.
  boxHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &CentreBoxHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, Wide(text), Wide(title), flags);
  // Still set only when no WM_INITDIALOG came, for example because the box could not be created.
  if (boxHook) UnhookWindowsHookEx(boxHook);
  boxHook = nullptr;
  return answer;
}

HICON WindowIconHandle(int size) {
  const IconImage& image = WindowIcon();
  const int n = IconImage::kSize;
  size = std::clamp(size, 16, n);
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;  // top-down rows
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  // With these masks a pixel is one DWORD, 0xAARRGGBB, as the loop below writes it.
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  auto* out = static_cast<DWORD*>(bits);
  std::vector<BYTE> mask(static_cast<size_t>(((size + 15) / 16) * 2 * size), 0);
  // CreateBitmap wants rows padded to 16 bits: 16 pixels take 2 bytes, 17 to 32 take 4.
  const int maskStride = ((size + 15) / 16) * 2;
  const int step = n / size;  // 1, or 2 for the small icon
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The average of the step x step source pixels; transparent ones add no colour.
      unsigned r = 0, g = 0, b = 0, opaque = 0;
      for (int dy = 0; dy < step; ++dy)
        for (int dx = 0; dx < step; ++dx) {
          const char ch = image.rows[y * step + dy][x * step + dx];
          // One character is one palette index: '7' is 7, 'a' is 10, 'c' is 12.
          const int index = ch >= 'a' ? ch - 'a' + 10 : ch - '0';
          if (index == image.transparentIndex) continue;
          const unsigned rgb = image.palette[index];
          r += (rgb >> 16) & 0xFF;
          g += (rgb >> 8) & 0xFF;
          b += rgb & 0xFF;
          ++opaque;
        }
      DWORD pixel = 0;
      // At least half of the source pixels must be opaque: 2 of 4 are enough, 1 of 4 is not. As
      // step is at least 1, this also keeps the divisions from a zero count.
      if (opaque * 2 >= static_cast<unsigned>(step * step)) {
        pixel = 0xFF000000u | ((r / opaque) << 16) | ((g / opaque) << 8) | (b / opaque);
      } else {
        // A set mask bit means transparent, the leftmost pixel in the highest bit: x = 10 is bit
        // 0x20 of byte 1.
        mask[static_cast<size_t>(y * maskStride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
      out[y * size + x] = pixel;
    }
  }
  HBITMAP monochrome = CreateBitmap(size, size, 1, 1, mask.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = monochrome;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
  DeleteObject(colour);
  DeleteObject(monochrome);
  return icon;
}

}  // namespace paramkey::ui::win32
