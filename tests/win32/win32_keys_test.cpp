// The keyboard, the wheel and the scroll thumb in long lists of the Win32 backend under Wine,
// driven through the windows' own messages: Page Up/Down and Ctrl+Home/End move the focus
// into view with the value selected, the wheel scrolls over any control, a thumb drag draws
// the rows it passes, and the keyboard's ways end in the written bytes. Also what the keys
// and the check boxes tell the designer: access keys, the menus' keys, the boxes' tooltips.
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "box_watch.h"
#include "data/param_tables.h"
#include "test_support.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"
#include "window_test.h"

namespace paramkey::ui::win32 {
namespace {

namespace fs = std::filesystem;

using test::Fixture;
using test::ReadBytes;

constexpr int kRows = 2000;

// The window's one tooltip control.
BOOL CALLBACK FindTips(HWND hwnd, LPARAM lp) {
  auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == found->first)
    found->second = hwnd;
  return TRUE;
}
HWND TipsOf(HWND frame) {
  std::pair<HWND, HWND> found(frame, nullptr);
  EnumThreadWindows(GetCurrentThreadId(), &FindTips, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

RECT RectIn(HWND parent, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Types into every input box that opens, then OK, from a timer inside its modal loop.
class InputAnswerer {
 public:
  void Act(const std::function<void()>& action, const std::wstring& typed) {
    BoxWatch::Run(action, [&typed](HWND dialog) {
      if (HWND edit = GetDlgItem(dialog, kInputEditId))
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
      else
        ADD_FAILURE() << "a message box where an input box was expected";
      SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
};

// kRows string parameters P1…, "Parameter n", "Wert n": nothing is marked, nothing asked.
void WriteRows(const fs::path& file) {
  std::string dat = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= kRows; ++i)
    dat += "P" + std::to_string(i) + "|Parameter " + std::to_string(i) + "|STRING|Wert " +
           std::to_string(i) + "|\r\n";
  std::ofstream(file, std::ios::binary) << dat;
}

class Win32Keys : public WindowTest {
 protected:
  void SetUp() override {
    UseFiles("win32_param.dat", "win32_param.inf");
    if (IsSkipped()) return;
  }
  void UseLongList() {
    paths_.definitionFile = dir_ / "lang.dat";
    WriteRows(paths_.definitionFile);
  }
  Window& Main() { return app_->Main().Form(); }
  Window& List() { return app_->List(data::ParamGroup::Main).Form(); }
  Window& OpenList() {
    SendMessageW(ControlHandle(Main(), "Hauptparameter"), BM_CLICK, 0, 0);
    return List();
  }
  // A key as the message loop hands it on, with Ctrl or Shift held or not.
  void PressKey(WPARAM key, bool control = false, bool shift = false, UINT message = WM_KEYDOWN) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = key;
    if (message == WM_SYSCHAR) msg.lParam = 1 << 29;  // Alt held
    if (!RouteMessage(*toolkit_, msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    state[VK_CONTROL] = state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }
  void Type(const std::wstring& text) {
    for (const wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
  }
  // The row whose value box has the focus, or 0.
  int FocusedRow() {
    for (int row = 1; row <= kRows; ++row)
      if (HWND edit = ControlHandle(List(), "Tex", row); edit && edit == GetFocus()) return row;
    return 0;
  }
  // The focus stands whole in the viewport, its value selected.
  bool FocusInViewAndSelected() {
    HWND edit = GetFocus();
    HWND viewport = ViewportHandle(List());
    RECT view;
    GetClientRect(viewport, &view);
    const RECT r = RectIn(viewport, edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return r.top >= 0 && r.bottom <= view.bottom && start == 0 &&
           end == static_cast<DWORD>(GetWindowTextLengthW(edit));
  }
  // The row a page from `row` reaches: rows stand 382.5 twips apart, a box is 285 high, and a
  // page keeps the row left on the screen with the new one (96 DPI: 15 twips a pixel).
  int PageFrom(int row, bool down) {
    RECT view;
    GetClientRect(ViewportHandle(List()), &view);
    const int rows = std::max(1, static_cast<int>((view.bottom * 15.0 - 285) / 382.5));
    return std::clamp(down ? row + rows : row - rows, 1, kRows);
  }
  int ScrollPos() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    GetScrollInfo(ViewportHandle(List()), SB_VERT, &si);
    return si.nPos;
  }
  fs::path Output() const { return dir_ / "parameter_tmp.pro"; }
};

TEST_F(Win32Keys, PageAndJumpKeysMoveTheFocusIntoViewWithTheValueSelected) {
  UseLongList();
  Start();
  OpenList();
  ASSERT_EQ(FocusedRow(), 1);
  const struct {
    const char* name;
    WPARAM key;
    bool control;
    int to;  // 0: a page from the row before
  } steps[] = {
      {"Page Down", VK_NEXT, false, 0},
      {"again", VK_NEXT, false, 0},
      {"Page Up", VK_PRIOR, false, 0},
      {"Ctrl+End", VK_END, true, kRows},
      {"Page Down at the end", VK_NEXT, false, kRows},
      {"Page Up from the end", VK_PRIOR, false, 0},
      {"Ctrl+Home", VK_HOME, true, 1},
      {"Page Up at the top", VK_PRIOR, false, 1},
  };
  int row = 1;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const int to = step.to ? step.to : PageFrom(row, step.key == VK_NEXT);
    PressKey(step.key, step.control);
    ASSERT_EQ(FocusedRow(), to);
    EXPECT_TRUE(FocusInViewAndSelected());
    row = to;
  }
  Type(L"neu");
  EXPECT_EQ(TextOf(GetFocus()), L"neu");
}

// A list's first focus is the keyboard's way in as well, as a dialog's first edit box: the
// whole value selected with its start in view, so that the first key replaces it.
TEST_F(Win32Keys, TheFirstKeyInAFreshListReplacesTheValue) {
  paths_.definitionFile = dir_ / "lager.dat";
  std::ofstream(paths_.definitionFile, std::ios::binary)
      << "Kopf\r\nBENENNUNG|Benennung|STRING||\r\nWERKSTOFF|Werkstoff|STRING|S235|\r\n";
  std::ofstream(dir_ / "param.inf", std::ios::binary)
      << "Parameterliste Modell LAGER.PRT\r\n"
         "--------------------------------------------------\r\n"
         "Name             Typ              Wert\r\n"
         "--------------------------------------------------\r\n"
         "BENENNUNG        STRING           \"Lagerdeckel f\xFCr Welle \xD8 40 mit Nut und "
         "Passfeder\"\r\n";
  Start();
  Window& list = OpenList();
  HWND first = ControlHandle(list, "Tex", 1);
  ASSERT_EQ(GetFocus(), first);
  ASSERT_EQ(TextOf(first), L"Lagerdeckel für Welle Ø 40 mit Nut und Passfeder");
  DWORD start = 1, end = 0;
  SendMessageW(first, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(first)));
  // The caret, and with it what the box shows, at the value's start.
  POINT caret{};
  GetCaretPos(&caret);
  const auto origin = static_cast<short>(LOWORD(SendMessageW(first, EM_POSFROMCHAR, 0, 0)));
  EXPECT_LE(caret.x, origin + 1);
  EXPECT_GE(origin, 0) << "the value's start is scrolled out of the box";
  Type(L"Neu");
  EXPECT_EQ(TextOf(first), L"Neu");
  PressKey(VK_ESCAPE);
  SendMessageW(ControlHandle(Main(), "Setzen"), BM_CLICK, 0, 0);
  EXPECT_NE(ReadBytes(Output()).find("#BENENNUNG;Neu;"), std::string::npos) << ReadBytes(Output());
}

// A list just too tall for the screen with its blank room below the last row, not with
// the rows: capped at the screen, it shows every row, and no scroll bar with nothing to scroll.
TEST_F(Win32Keys, AListWhoseRowsAllFitShowsNoScrollBar) {
  // Rows 25.5 pixels apart: as many as leave only part of the blank room below off the screen.
  for (int rows = 30; rows <= 44; ++rows) {
    SCOPED_TRACE(rows);
    paths_.definitionFile = dir_ / ("p" + std::to_string(rows) + ".dat");
    std::string dat = "Kopf\r\n";
    for (int i = 1; i <= rows; ++i) dat += "P" + std::to_string(i) + "|Parameter|STRING|x|\r\n";
    std::ofstream(paths_.definitionFile, std::ios::binary) << dat;
    Start();
    Window& list = OpenList();
    HWND viewport = ViewportHandle(list);
    RECT view;
    GetClientRect(viewport, &view);
    const Control& tex = list.Get("Tex", rows);
    const auto bottom = static_cast<LONG>(std::lround((tex.Top() + tex.Height()) / 15.0));
    const bool bar = (GetWindowLongW(viewport, GWL_STYLE) & WS_VSCROLL) != 0;
    // A bar only where a row lies below the viewport; with none, every row whole in view.
    EXPECT_EQ(bar, bottom > view.bottom) << "last row " << bottom << " of " << view.bottom;
    TearDown();
  }
}

TEST_F(Win32Keys, TheWheelScrollsTheListOverAValueBoxAndACheckBox) {
  UseLongList();
  Start();
  OpenList();
  for (const char* name : {"Tex", "Chk", "Lab"}) {
    SCOPED_TRACE(name);
    const int before = ScrollPos();
    // A row near the top of what the viewport shows now.
    const int row = static_cast<int>((before * 15.0 - 240) / 382.5) + 3;
    HWND over = ControlHandle(List(), name, row);
    ASSERT_TRUE(over);
    RECT r;
    GetWindowRect(over, &r);
    SendMessageW(over, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(r.left + 2, r.top + 2));
    // Three rows a notch, of 382.5 twips (25.5 pixels at 96 DPI).
    EXPECT_EQ(ScrollPos(), before + 3 * 26);
  }
}

// While the thumb is dragged the viewport's rows are painted as it goes: nothing is left to
// draw, and each row shows its caption, not an empty box.
TEST_F(Win32Keys, AThumbDragThroughTheRowsDrawsThemAsItGoes) {
  UseLongList();
  Start();
  OpenList();
  HWND viewport = ViewportHandle(List());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(viewport, SB_VERT, &si);
  for (const int step : {1, 2, 5, 9}) {
    const int pos = (si.nMax - static_cast<int>(si.nPage)) * step / 10;
    SCOPED_TRACE(pos);
    // Outside a real drag the track position is the bar's position.
    SCROLLINFO at{};
    at.cbSize = sizeof at;
    at.fMask = SIF_POS;
    at.nPos = pos;
    SetScrollInfo(viewport, SB_VERT, &at, FALSE);
    SendMessageW(viewport, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(ScrollPos(), pos);
    RECT view;
    GetClientRect(viewport, &view);
    const int first = static_cast<int>((pos * 15.0 - 240) / 382.5) + 2;
    const int last = static_cast<int>(((pos + view.bottom) * 15.0 - 240 - 285) / 382.5);
    ASSERT_LT(first, last);
    for (int row = first; row <= last; ++row) {
      HWND lab = ControlHandle(List(), "Lab", row);
      HWND tex = ControlHandle(List(), "Tex", row);
      ASSERT_TRUE(lab && tex) << row;
      EXPECT_EQ(TextOf(lab), L"Parameter " + std::to_wstring(row));
      EXPECT_FALSE(GetUpdateRect(lab, nullptr, FALSE)) << "caption of row " << row << " undrawn";
      EXPECT_FALSE(GetUpdateRect(tex, nullptr, FALSE)) << "box of row " << row << " undrawn";
    }
    EXPECT_FALSE(GetUpdateRect(GetWindow(viewport, GW_CHILD), nullptr, FALSE));
  }
  SendMessageW(viewport, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// Tab, Shift+Tab, Enter, the search, the page and the jump keys, each followed by typing:
// what is typed replaces the row's value, in the row that shows the focus, and is written.
TEST_F(Win32Keys, KeyboardWaysThroughAListEndInTheWrittenBytes) {
  UseLongList();
  Start();
  OpenList();
  const int down = PageFrom(1, true);
  const int up = PageFrom(kRows, false);
  const struct {
    const char* name;
    WPARAM key;
    bool control, shift;
    int row;
    const wchar_t* value;
  } steps[] = {
      {"Tab", VK_TAB, false, false, 2, L"Tab"},
      {"Enter", VK_RETURN, false, false, 3, L"Enter"},
      {"Ctrl+Home", VK_HOME, true, false, 1, L"Anfang"},
      {"Shift+Tab round", VK_TAB, false, true, kRows, L"rundum"},
      {"Ctrl+Home again", VK_HOME, true, false, 1, L"wieder Anfang"},
      {"Page Down", VK_NEXT, false, false, down, L"Seite"},
      {"Page Up", VK_PRIOR, false, false, 1, L"oben"},
      {"Ctrl+End", VK_END, true, false, kRows, L"Ende"},
      {"Page Up from the end", VK_PRIOR, false, false, up, L"Seite hoch"},
      {"Ctrl+F", 'F', true, false, 1500, L"gesucht"},
  };
  std::map<int, std::wstring> typed;
  InputAnswerer user;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.key == VK_TAB) {
      // Tab goes through the dialog manager, as the message loop hands it on.
      BYTE state[256];
      GetKeyboardState(state);
      state[VK_SHIFT] = step.shift ? 0x80 : 0;
      SetKeyboardState(state);
      MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
      if (!RouteMessage(*toolkit_, msg)) IsDialogMessageW(FrameHandle(List()), &msg);
      state[VK_SHIFT] = 0;
      SetKeyboardState(state);
    } else if (step.key == 'F') {
      user.Act([&] { PressKey('F', true); }, L"P1500");
    } else {
      PressKey(step.key, step.control, step.shift);
    }
    ASSERT_EQ(FocusedRow(), step.row);
    EXPECT_TRUE(FocusInViewAndSelected());
    Type(step.value);
    typed[step.row] = step.value;
  }
  PressKey(VK_ESCAPE);
  SendMessageW(ControlHandle(Main(), "Setzen"), BM_CLICK, 0, 0);
  const std::string written = ReadBytes(Output());
  for (int row = 1; row <= kRows; ++row) {
    const std::string n = std::to_string(row);
    const auto it = typed.find(row);
    const std::string value =
        it == typed.end() ? "Wert " + n : std::string(it->second.begin(), it->second.end());
    ASSERT_NE(written.find("#MODIFY;#CONFIRM;#P" + n + ";" + value + ";"), std::string::npos) << n;
  }
}

TEST_F(Win32Keys, MainButtonsHaveAccessKeysAndTheMenusShowTheirKeys) {
  Start();
  const struct {
    const char* button;
    const wchar_t* caption;
  } buttons[] = {
      {"Hauptparameter", L"&Hauptparameter eingeben / aendern"},
      {"Zusatzparameter", L"&Zusatzparameter eingeben / aendern"},
      {"CSpezial", L"&Spezifische Parameter eingeben / aendern"},
      {"Abbruch", L"&ABBRUCH"},
      {"Setzen", L"&PARAMETER SETZEN"},
  };
  for (const auto& b : buttons) EXPECT_EQ(TextOf(ControlHandle(Main(), b.button)), b.caption);
  // The underlines show from the start, not only once Alt was pressed.
  EXPECT_EQ(SendMessageW(FrameHandle(Main()), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL, 0);

  PressKey('z', false, false, WM_SYSCHAR);  // Alt+Z
  Window& list = app_->List(data::ParamGroup::Additional).Form();
  ASSERT_TRUE(IsWindowVisible(FrameHandle(list)));
  HMENU bar = GetMenu(FrameHandle(list));
  wchar_t item[64] = {};
  GetMenuStringW(bar, 0, item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"&Zurück (Esc)");
  GetMenuStringW(bar, 1, item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"&Suchen (Strg+F, F3)");
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(FrameHandle(Main())));
}

// The tooltip of a disabled check box, asked as the tooltip control asks it.
TEST_F(Win32Keys, TheCheckBoxSaysWhetherTheParameterIsDesignated) {
  Start();
  Window& list = OpenList();
  HWND tips = TipsOf(FrameHandle(list));
  ASSERT_TRUE(tips);
  const auto tip = [&](HWND box) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(box);
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    EXPECT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        << "the box is no tool of the tooltip control";
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tips;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(box);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(GetParent(box), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? std::wstring(info.lpszText) : std::wstring();
  };
  EXPECT_EQ(tip(ControlHandle(list, "Chk", 1)), L"Wird bezeichnet (festgelegt in param.dat)");
  EXPECT_EQ(tip(ControlHandle(list, "Chk", 2)), L"Wird nicht bezeichnet (festgelegt in param.dat)");
}

TEST_F(Win32Keys, TheValueColumnWidensWithTheWindowAndTheCheckBoxesStayInView) {
  Start();
  Window& list = OpenList();
  HWND frame = FrameHandle(list);
  HWND viewport = ViewportHandle(list);
  const auto at = [&](const char* name, int row) {
    return RectIn(viewport, ControlHandle(list, name, row));
  };
  const RECT tex = at("Tex", 1), chk = at("Chk", 1), lab = at("Lab", 1);
  EXPECT_EQ(tex.right - tex.left, 161);  // 2415 twips, as designed
  RECT outer;
  GetWindowRect(frame, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  SetWindowPos(frame, nullptr, 0, 0, width + 120, height, SWP_NOMOVE | SWP_NOZORDER);
  for (int row : {1, 3}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(at("Tex", row).left, tex.left);
    EXPECT_EQ(at("Tex", row).right - at("Tex", row).left, 161 + 120);
    EXPECT_EQ(at("Chk", row).left, chk.left + 120);
  }
  SetWindowPos(frame, nullptr, 0, 0, width - 100, height, SWP_NOMOVE | SWP_NOZORDER);
  RECT view;
  GetClientRect(viewport, &view);
  EXPECT_EQ(at("Tex", 1).right - at("Tex", 1).left, 161);  // its least
  EXPECT_EQ(at("Lab", 1).right - at("Lab", 1).left, lab.right - lab.left - 100);
  EXPECT_LE(at("Chk", 1).right, view.right) << "the check box is cut off";
  EXPECT_LT(at("Tex", 1).right, at("Chk", 1).left);
}

// The first and last pixel rows, in the coordinates of `parent`, of dark ink in the client
// area of `hwnd` (a few pixels in from each side), as the screen shows it.
std::pair<int, int> InkRows(HWND parent, HWND hwnd, int inset) {
  RECT r;
  GetClientRect(hwnd, &r);
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  int first = -1, last = -1;
  for (int y = inset; y < r.bottom - inset; ++y)
    for (int x = 4; x < r.right - 4; ++x) {
      const COLORREF c = GetPixel(memory, x, y);
      if ((GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100 >= 100) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
  POINT origin{0, 0};
  MapWindowPoints(hwnd, parent, &origin, 1);
  const int dy = static_cast<int>(origin.y);
  return first < 0 ? std::pair(-1, -1) : std::pair(first + dy, last + dy);
}

// The same text as caption and as value: its ink stands on the same pixel rows in both.
TEST_F(Win32Keys, ACaptionAndItsValueShareABaseline) {
  paths_.definitionFile = dir_ / "same.dat";
  std::ofstream(paths_.definitionFile, std::ios::binary)
      << "Kopf\r\nA|Hxg|STRING|Hxg|\r\nB|Hxg|STRING|Hxg|\r\n";
  fs::remove(dir_ / "param.inf");
  Start();
  Window& list = OpenList();
  HWND frame = FrameHandle(list);
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND canvas = GetParent(ControlHandle(list, "Lab", 2));
  const auto caption = InkRows(canvas, ControlHandle(list, "Lab", 2), 0);
  const auto value = InkRows(canvas, ControlHandle(list, "Tex", 2), 0);  // not focused
  ASSERT_GE(caption.first, 0);
  EXPECT_EQ(caption, value);
}

// The main window's label stands one pixel into the first button: back from a list, the
// button's top edge is drawn, not the label's background over it.
TEST_F(Win32Keys, TheLabelDoesNotCoverTheFirstButtonAfterAList) {
  Start();
  OpenList();
  PressKey(VK_ESCAPE);
  HWND frame = FrameHandle(Main());
  ASSERT_TRUE(IsWindowVisible(frame));
  RedrawWindow(frame, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND button = ControlHandle(Main(), "Hauptparameter");
  RECT r;
  GetClientRect(button, &r);
  HDC dc = GetDC(button);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int faceLike = 0;
  for (int x = 4; x < r.right - 4; ++x) faceLike += GetPixel(dc, x, 0) == face;
  ReleaseDC(button, dc);
  EXPECT_LT(faceLike, (r.right - 8) / 2) << "the button's top edge is the label's background";
}

}  // namespace
}  // namespace paramkey::ui::win32
