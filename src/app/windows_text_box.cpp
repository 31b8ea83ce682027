/*
 * Shows one text in a modal-looking window and does not return until that window is gone. The text
 * is first given the line ends an edit control needs, then measured in the system's message font,
 * and from that measure come the sizes of the field, the client area and the whole window, in that
 * order. BoxProc and the message loop at the end work as a pair: closing the window posts the quit
 * message that ends the loop. The font is shared by the measuring and by both controls, so it
 * lives until the loop is over.
 */
#include "app/windows_text_box.h"

#include <windows.h>

#include <algorithm>

#include "text/code_page.h"

namespace paramkey::app {
namespace {

constexpr wchar_t kClassName[] = L"paramkey-Text";
constexpr int kTextId = 100;
constexpr int kMargin = 12;  // pixels at 96 dpi, scaled below
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

// The edit control wants CR LF between lines.
std::wstring ForEditControl(const std::string& utf8Text) {
  const std::u16string wide = text::FromUtf8(utf8Text);
  std::wstring out;
  out.reserve(wide.size() + wide.size() / 16);
  for (char16_t c : wide) {
    // A lone LF gets its CR, an existing pair stays as it is: "a\nb" and "a\r\nb" both become
    // "a\r\nb". The test on empty() covers a text that begins with LF.
    if (c == u'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
    out += static_cast<wchar_t>(c);
  }
  while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r')) out.pop_back();
  return out;
}

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // A click on OK arrives here as IDOK. IsDialogMessageW sends IDCANCEL for Escape, though no
      // control has that id.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
      return 0;
    // IsDialogMessageW asks this on Enter. The window is of its own class, not a dialog, so it
    // must name its default button itself.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The work area of the screen the box opens on: the primary one, as a box without an owner
// opens there.
RECT WorkArea() {
  // Stays in use when the monitor cannot be queried, so the sizes computed from it are never zero.
  RECT area{0, 0, 1024, 768};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
    area = info.rcWork;
  return area;
}

}  // namespace

void ShowTextBox(const std::string& utf8Text, bool isError) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = BoxProc;
  windowClass.hInstance = instance;
  // The wide forms by number: IDC_ARROW and the icons' names follow UNICODE, which not every
  // target that compiles this file sets.
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from a
  // null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  // IDI_ERROR, IDI_INFORMATION
  windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(isError ? 32513 : 32516));
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  // At 144 dpi the margin of 12 becomes 12 * 144 / 96 = 18 pixels; at 96 dpi values stay as they
  // are.
  auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int margin = scaled(kMargin);
  const int buttonWidth = scaled(kButtonWidth);
  const int buttonHeight = scaled(kButtonHeight);

  // The frame around the client area, so that the whole window fits the work area.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  // Starting from an empty rectangle, left and top come out negative or zero, so right - left and
  // bottom - top are the frame's whole thickness.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const RECT area = WorkArea();
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  // Room the edit control takes beside its text: its border, margins and scroll bar.
  const int editExtra = 2 * GetSystemMetrics(SM_CXEDGE) + scaled(8) + scrollBar;
  const int maxClientWidth = areaWidth * 9 / 10 - (frame.right - frame.left);
  const int maxClientHeight = areaHeight - (frame.bottom - frame.top);
  const int maxTextWidth = std::max(scaled(200), maxClientWidth - 2 * margin - editExtra);
  const int maxTextHeight =
      std::max(scaled(60), maxClientHeight - 3 * margin - buttonHeight - editExtra);

  const std::wstring text = ForEditControl(utf8Text);
  // DrawTextW measures with the font selected here, so it must be the one the field gets later.
  const HGDIOBJ oldFont = SelectObject(screen, font);
  RECT needed{0, 0, maxTextWidth, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
  SelectObject(screen, oldFont);
  ReleaseDC(nullptr, screen);
  const int textWidth = std::clamp(static_cast<int>(needed.right), scaled(240), maxTextWidth);
  const int textHeight = std::min(static_cast<int>(needed.bottom), maxTextHeight);
  const int editWidth = textWidth + editExtra;
  // The vertical scroll bar takes width only, so its share is taken out of the height again.
  const int editHeight = textHeight + editExtra - scrollBar;
  const int clientWidth = editWidth + 2 * margin;
  const int clientHeight = editHeight + buttonHeight + 3 * margin;
  const int width = clientWidth + frame.right - frame.left;
  const int height = clientHeight + frame.bottom - frame.top;

  const HWND box = CreateWindowExW(
      exStyle, kClassName, L"paramkey", style, area.left + (areaWidth - width) / 2,
      area.top + (areaHeight - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
  // Without a window no WM_DESTROY would ever post the quit message, so the loop below must not be
  // entered.
  if (!box) {
    DeleteObject(font);
    return;
  }
  const HWND field = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, margin, margin,
      editWidth, editHeight, box, reinterpret_cast<HMENU>(kTextId), instance, nullptr);
  const HWND ok = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      clientWidth - margin - buttonWidth, clientHeight - margin - buttonHeight, buttonWidth,
      buttonHeight, box, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
  for (HWND control : {field, ok})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A report of many findings is longer than an edit control takes by default.
  SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(field, text.c_str());
  MessageBeep(isError ? MB_ICONERROR : MB_ICONINFORMATION);
  ShowWindow(box, SW_SHOW);
  SetForegroundWindow(box);
  SetFocus(ok);

  MSG message;
  // The result is 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message handled here has already been dispatched, so it must not go through
    // DispatchMessageW a second time.
    if (IsDialogMessageW(box, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
}

}  // namespace paramkey::app
