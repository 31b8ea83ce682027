// The site's rules on the Win32 backend with real windows under Wine: a closed drop-down
// picked by the platform's keys, an open one typed into, the marks and help following, down
// to the written bytes. The test acts as the user through the windows' own messages.
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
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

constexpr COLORREF kTint = RGB(0xFF, 0xC8, 0x8C);
const std::wstring kAllowed = L"Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)";
const std::wstring kHelp = L"Kurzname nach DIN EN 10027-1, zum Beispiel S235JR";

std::wstring ClassOf(HWND hwnd) {
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  return cls;
}

std::wstring ItemOf(HWND combo, int index) {
  std::wstring item(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  item.resize(static_cast<size_t>(
      SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()))));
  return item;
}

// The background the canvas gives the control's field, asked as the combo box asks.
COLORREF Background(HWND field) {
  HWND combo = ClassOf(field) == L"ComboBox" ? field : GetParent(field);
  HDC dc = GetDC(field);
  SetBkColor(dc, RGB(1, 2, 3));
  SendMessageW(GetParent(combo), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(field));
  const COLORREF c = GetBkColor(dc);
  ReleaseDC(field, dc);
  return c;
}

BOOL CALLBACK FindToolTips(HWND hwnd, LPARAM lp) {
  auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  if (ClassOf(hwnd) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == found->first)
    found->second = hwnd;
  return TRUE;
}

RECT RectIn(HWND frame, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A box that should not come is answered No (or cancelled) and counted, so that a faulty
// run cannot hang in its modal loop.
// Closes a box nobody expects, by its No, Cancel or OK, or else as Escape would.
void CloseBox(HWND box, int& unexpected) {
  ++unexpected;
  for (const int button : {IDNO, IDCANCEL, IDOK})
    if (HWND b = GetDlgItem(box, button)) return void(SendMessageW(b, BM_CLICK, 0, 0));
  SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
}

// Picks item `menuItem` (from 1, separators not counted) of the popup menu about to open.
UINT_PTR menuItem = 0;
void CALLBACK PickMenuItem(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, id);
  for (UINT_PTR i = 0; i < menuItem; ++i) {
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYUP, VK_DOWN, 0);
  }
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(menu, WM_KEYUP, VK_RETURN, 0);
}

class Win32Rules : public WindowTest {
 protected:
  void SetUp() override {
    UseFiles("rules/ui_rules.dat", "rules/ui_rules.inf");
    if (IsSkipped()) return;
    Start();
    SendMessageW(ControlHandle(app_->Main().Form(), "Hauptparameter"), BM_CLICK, 0, 0);
  }
  Window& List() { return app_->List(data::ParamGroup::Main).Form(); }
  HWND Tex(int row) {
    HWND h = ControlHandle(List(), "Tex", row);
    EXPECT_TRUE(h) << "Tex(" << row << ")";
    return h;
  }
  // A key as the message loop hands it on, Alt held or not.
  void PressKey(WPARAM key, bool alt = false) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = alt ? (1 << 29) : 0;  // the context code: Alt is down
    if (!RouteMessage(*toolkit_, msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Ctrl+Z as the message loop hands it on: its character is the edit's undo.
  void PressCtrlZ() {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    PressKey('Z');
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    // The character the key was translated to waits in the queue, as it would for the loop.
    MSG typed;
    while (PeekMessageW(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) DispatchMessageW(&typed);
  }
  void PickFromContextMenu(HWND control, UINT_PTR item) {
    menuItem = item;
    SetTimer(nullptr, 0, 20, &PickMenuItem);
    SendMessageW(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(-1, -1));
  }
  void TypeChars(HWND hwnd, const std::wstring& text) {
    for (const wchar_t c : text) SendMessageW(hwnd, WM_CHAR, c, 0);
  }
  std::wstring ToolTipOf(HWND combo) {
    std::pair<HWND, HWND> found(FrameHandle(List()), nullptr);
    EnumThreadWindows(GetCurrentThreadId(), &FindToolTips, reinterpret_cast<LPARAM>(&found));
    EXPECT_TRUE(found.second) << "no tooltip control";
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = found.second;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(combo);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(GetParent(combo), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? std::wstring(info.lpszText) : std::wstring();
  }
  std::wstring Value(int row) {
    const std::u16string text = List().Get("Tex", row).Text();
    return std::wstring(text.begin(), text.end());
  }
};

TEST_F(Win32Rules, AClosedListTakesThePlatformsKeysAndEnterMovesOn) {
  HWND closed = Tex(1);
  ASSERT_EQ(ClassOf(closed), L"ComboBox");
  EXPECT_EQ(GetWindowLongW(closed, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  // The model's value that the list lacks: shown, first, marked, the rule and help said.
  ASSERT_EQ(SendMessageW(closed, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(ItemOf(closed, 0), L"St37");
  EXPECT_EQ(SendMessageW(closed, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Background(closed), kTint);
  EXPECT_EQ(ToolTipOf(closed).rfind(kAllowed + L"\n" + kHelp + L"\n", 0), 0u) << ToolTipOf(closed);
  // In place of the text box, at its left edge, width and height.
  HWND frame = FrameHandle(List());
  const RECT drop = RectIn(frame, closed), edit = RectIn(frame, Tex(3));
  EXPECT_EQ(ClassOf(Tex(3)), L"Edit");
  EXPECT_EQ(drop.left, edit.left);
  EXPECT_EQ(drop.right, edit.right);
  // As high as the box, or the least the platform's combo box takes for its font and frame.
  EXPECT_GE(drop.bottom - drop.top, edit.bottom - edit.top);
  EXPECT_LE(drop.bottom - drop.top, edit.bottom - edit.top + 2);

  ASSERT_EQ(GetFocus(), closed);
  const struct {
    WPARAM key;  // a key, or a character typed
    bool typed;
    const wchar_t* value;
  } steps[] = {
      {VK_DOWN, false, L"S235JR"},
      {L'1', true, L"1.4301"},  // the next value that starts with it
      {L'E', true, L"EN-GJL-250"},
      {VK_UP, false, L"1.4301"},
  };
  for (const auto& s : steps) {
    if (s.typed)
      SendMessageW(closed, WM_CHAR, s.key, 0);
    else
      PressKey(s.key);
    EXPECT_EQ(ItemOf(closed, static_cast<int>(SendMessageW(closed, CB_GETCURSEL, 0, 0))), s.value);
    EXPECT_EQ(Value(1), s.value);  // picking is a change, as typing is
    EXPECT_NE(Background(closed), kTint);
    EXPECT_EQ(ToolTipOf(closed).rfind(kHelp + L"\n", 0), 0u);
  }
  // A letter steps on from the value shown to the next that starts with it, round past the
  // end, as the platform's lists do.
  for (const wchar_t* value : {L"St37", L"S235JR", L"S355J2", L"St37"}) {
    SendMessageW(closed, WM_CHAR, L'S', 0);
    EXPECT_EQ(Value(1), value);
  }
  for (const bool alt : {false, true}) {
    PressKey(alt ? VK_DOWN : VK_F4, alt);
    EXPECT_TRUE(SendMessageW(closed, CB_GETDROPPEDSTATE, 0, 0)) << alt;
    SendMessageW(closed, CB_SHOWDROPDOWN, FALSE, 0);
  }
  EXPECT_EQ(Value(1), L"St37");
  // Enter moves on as in any row, to the open list with its value selected.
  PressKey(VK_RETURN);
  HWND open = Tex(2);
  ASSERT_EQ(ClassOf(open), L"Edit");
  EXPECT_EQ(ClassOf(GetParent(open)), L"ComboBox");
  ASSERT_EQ(GetFocus(), open);
  DWORD start = 1, end = 0;
  SendMessageW(open, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);  // "roh"
  PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Tex(3));
  // Left, the open list shows no selection: only the focused row looks focused.
  SendMessageW(open, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end);
  // Typed over and Enter: the row takes the text, the list stays the site's, the focus moves.
  SetFocus(open);
  SendMessageW(open, EM_SETSEL, 0, -1);
  TypeChars(open, L"matt");
  PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), Tex(3));
  EXPECT_EQ(Value(2), L"matt");
  EXPECT_EQ(SendMessageW(GetParent(open), CB_GETCOUNT, 0, 0), 3);
}

// A value picked in an opened list changes the row's look (bold, no mark): the list stays
// open for the next key until Enter, Escape, Alt+Up or F4 closes it, and the row keeps the
// focus, so that the next key goes where the designer looks.
TEST_F(Win32Rules, AnOpenedListStaysOpenUntilEnterEscapeAltUpOrF4) {
  HWND closed = Tex(1);
  ASSERT_EQ(GetFocus(), closed);
  const struct {
    const char* name;
    WPARAM key;
    bool alt;
  } closers[] = {{"Enter", VK_RETURN, false},
                 {"Escape", VK_ESCAPE, false},
                 {"Alt+Up", VK_UP, true},
                 {"F4", VK_F4, false}};
  for (const auto& c : closers) {
    SCOPED_TRACE(c.name);
    PressKey(VK_HOME);  // the model's value, not bold
    PressKey(VK_F4);
    ASSERT_TRUE(SendMessageW(closed, CB_GETDROPPEDSTATE, 0, 0));
    const std::wstring before = Value(1);
    PressKey(VK_DOWN);
    EXPECT_NE(Value(1), before);
    EXPECT_TRUE(SendMessageW(closed, CB_GETDROPPEDSTATE, 0, 0)) << "closed by the first Down";
    PressKey(VK_DOWN);
    EXPECT_TRUE(SendMessageW(closed, CB_GETDROPPEDSTATE, 0, 0));
    PressKey(c.key, c.alt);
    EXPECT_FALSE(SendMessageW(closed, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), closed);
    EXPECT_TRUE(IsWindowVisible(FrameHandle(List())));
    // The picked value's look follows once the list is closed.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(closed, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_GE(font.lfWeight, FW_BOLD) << Value(1);
    // Its list keeps the plain font: the bold is the value's, not the choices'.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(closed, &parts) && parts.hwndList);
    LOGFONTW listFont{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(parts.hwndList, WM_GETFONT, 0, 0)),
               sizeof listFont, &listFont);
    EXPECT_LT(listFont.lfWeight, FW_BOLD);
  }
}

// A pick, a put back and typing: Ctrl+Z and the context menu's Rückgängig take each back on
// a closed and an open list alike, and what is written is what stands after them.
TEST_F(Win32Rules, CtrlZTakesBackEveryChangeOfADropDown) {
  HWND closed = Tex(1);
  ASSERT_EQ(GetFocus(), closed);
  for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
  ASSERT_EQ(Value(1), L"1.4301");
  PressCtrlZ();
  EXPECT_EQ(Value(1), L"S355J2");
  PickFromContextMenu(closed, 1);  // Wert aus dem Modell: St37
  EXPECT_EQ(Value(1), L"St37");
  EXPECT_EQ(Background(closed), kTint);
  PressCtrlZ();
  EXPECT_EQ(Value(1), L"S355J2");
  EXPECT_EQ(ItemOf(closed, static_cast<int>(SendMessageW(closed, CB_GETCURSEL, 0, 0))), L"S355J2");
  PickFromContextMenu(closed, 3);  // Rückgängig, after the two values
  EXPECT_EQ(Value(1), L"S235JR");

  HWND open = Tex(2);
  SetFocus(open);
  SendMessageW(open, EM_SETSEL, 0, -1);
  TypeChars(open, L"matt");
  PressKey(VK_DOWN);  // a pick from the list
  EXPECT_NE(Value(2), L"matt");
  PressCtrlZ();
  EXPECT_EQ(Value(2), L"matt");
  EXPECT_EQ(TextOf(open), L"matt");
  PressCtrlZ();
  EXPECT_EQ(Value(2), L"roh");
  PressKey(VK_ESCAPE);
  int unexpectedBoxes = 0;
  BoxWatch::Run([&] { SendMessageW(ControlHandle(app_->Main().Form(), "Setzen"), BM_CLICK, 0, 0); },
                [&](HWND box) { CloseBox(box, unexpectedBoxes); });
  EXPECT_EQ(unexpectedBoxes, 0);
  const std::string written = ReadBytes(dir_ / "parameter_tmp.pro");
  EXPECT_NE(written.find("#WERKSTOFF;S235JR;"), std::string::npos) << written;
  EXPECT_EQ(written.find("matt"), std::string::npos);
}

TEST_F(Win32Rules, PickedAndTypedValuesAreWrittenAsChosen) {
  // St37, then S235JR: typing picks on from the current entry; then Down.
  SendMessageW(Tex(1), WM_CHAR, L'S', 0);
  PressKey(VK_DOWN);
  EXPECT_EQ(Value(1), L"S355J2");
  SetFocus(Tex(2));
  SendMessageW(Tex(2), EM_SETSEL, 0, -1);
  TypeChars(Tex(2), L"verzinkt, geölt");
  EXPECT_EQ(Value(2), L"verzinkt, geölt");
  HWND yesNo = Tex(6);
  SetFocus(yesNo);
  SendMessageW(yesNo, EM_SETSEL, 0, -1);
  TypeChars(yesNo, L"ja");
  EXPECT_EQ(Background(yesNo), kTint);  // the type's mark, as the value is typed
  SendMessageW(yesNo, EM_SETSEL, 0, -1);
  TypeChars(yesNo, L"YES");
  // Down picks from the list: the entry typed, or the first when none is highlighted yet,
  // then the next; NO is the last.
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  EXPECT_EQ(Value(6), L"NO");
  PressKey(VK_UP);
  EXPECT_EQ(Value(6), L"YES");
  EXPECT_NE(Background(yesNo), kTint);
  PressKey(VK_ESCAPE);
  const fs::path written = dir_ / "parameter_tmp.pro";
  int unexpectedBoxes = 0;
  BoxWatch::Run([&] { SendMessageW(ControlHandle(app_->Main().Form(), "Setzen"), BM_CLICK, 0, 0); },
                [&](HWND box) { CloseBox(box, unexpectedBoxes); });
  EXPECT_EQ(unexpectedBoxes, 0);  // every value keeps its rules: nothing is asked
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(ReadBytes(written), ReadBytes(Fixture("rules/rules_chosen.pro")));
}

// A Nummer row: F8 asks first, with Nein the default, then draws from the counter beside
// param.dat into the value.
class Win32SiteValues : public WindowTest {
 protected:
  void SetUp() override {
    UseFiles("site_values/param.dat", "site_values/param.inf");
    if (IsSkipped()) return;
    // The counter stands beside the definition file: both in the test's folder.
    fs::copy_file(Fixture("site_values/param.dat"), dir_ / "param.dat");
    paths_.definitionFile = dir_ / "param.dat";
    test::WriteBytes(dir_ / "nummern.txt", "42\n");
    Start();
    SendMessageW(ControlHandle(app_->Main().Form(), "Hauptparameter"), BM_CLICK, 0, 0);
  }
  Window& List() { return app_->List(data::ParamGroup::Main).Form(); }
  void PressKey(WPARAM key) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    if (!RouteMessage(*toolkit_, msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  std::u16string Value(int row) { return List().Get("Tex", row).Text(); }
};

TEST_F(Win32SiteValues, F8AsksFirstThenDrawsTheNextNumber) {
  HWND number = ControlHandle(List(), "Tex", 6);
  ASSERT_TRUE(number);
  for (const int button : {IDNO, IDYES}) {
    SetFocus(number);
    std::wstring prompt;
    bool noIsDefault = false;
    BoxWatch::Run([&] { PressKey(VK_F8); },
                  [&](HWND box) {
                    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                      if (GetDlgCtrlID(c) == 0xFFFF) prompt = TextOf(c);
                    HWND no = GetDlgItem(box, IDNO);
                    noIsDefault =
                        no && (GetWindowLongW(no, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
                    SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
                  });
    EXPECT_EQ(prompt,
              L"Die Zeichnungsnummer hat schon einen Wert: „4711-00007“. Eine neue Nummer "
              L"ziehen?");
    EXPECT_TRUE(noIsDefault);
  }
  EXPECT_EQ(Value(6), u"4711-00043");
  EXPECT_EQ(ReadBytes(dir_ / "nummern.txt"), "43\n");
}

// ui_conditions.dat: OBERFLAECHE (row 2) offers other finishes for 1.4301; ZEICHNUNGSNUMMER
// (row 6) is locked while FREIGABE (row 5) is YES; KONTROLLE (row 9), a YES NO parameter, is
// locked always.
class Win32Conditions : public Win32Rules {
 protected:
  void SetUp() override {
    UseFiles("rules/ui_conditions.dat", "rules/ui_conditions.inf");
    if (IsSkipped()) return;
    Start();
    SendMessageW(ControlHandle(app_->Main().Form(), "Hauptparameter"), BM_CLICK, 0, 0);
  }
  // The colours the canvas gives a read-only edit, asked as the edit asks.
  std::pair<COLORREF, COLORREF> StaticColours(HWND edit) {
    HDC dc = GetDC(edit);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(1, 2, 3));
    SendMessageW(GetParent(edit), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(edit));
    const std::pair<COLORREF, COLORREF> colours(GetTextColor(dc), GetBkColor(dc));
    ReleaseDC(edit, dc);
    return colours;
  }
  static bool ReadOnly(HWND edit) { return (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0; }
  void TypeOver(HWND edit, const std::wstring& text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    TypeChars(edit, text);
  }
};

TEST_F(Win32Conditions, DropDownsFollowTheirConditionsAndLockedRowsTakeNoTyping) {
  HWND werkstoff = Tex(1);
  ASSERT_EQ(GetFocus(), werkstoff);
  ASSERT_EQ(SendMessageW(Tex(2), CB_GETCOUNT, 0, 0), 4);
  SendMessageW(werkstoff, WM_CHAR, L'1', 0);  // picks 1.4301
  ASSERT_EQ(Value(1), L"1.4301");
  // Before the row is left: the other finishes, the model's value kept first and marked.
  HWND finish = Tex(2);
  ASSERT_EQ(SendMessageW(finish, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemOf(finish, 0), L"verzinkt");
  EXPECT_EQ(ItemOf(finish, 1), L"blank");
  EXPECT_EQ(SendMessageW(finish, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Background(finish), kTint);
  EXPECT_EQ(ToolTipOf(finish).rfind(L"Erlaubt: blank, gebeizt, geschliffen\n", 0), 0u);

  HWND number = Tex(6);
  ASSERT_EQ(ClassOf(number), L"Edit");
  EXPECT_TRUE(ReadOnly(number));
  EXPECT_EQ(ToolTipOf(number).rfind(L"Gesperrt (param.dat): FREIGABE ist „YES“\n", 0), 0u)
      << ToolTipOf(number);
  // Greyed text on the mark's tint: the locked value breaks its Muster.
  EXPECT_EQ(StaticColours(number), std::make_pair(GetSysColor(COLOR_GRAYTEXT), kTint));
  SetFocus(number);
  EXPECT_EQ(GetFocus(), number);  // still reached
  TypeChars(number, L"99");
  SendMessageW(number, WM_PASTE, 0, 0);
  EXPECT_EQ(Value(6), L"4711-0815-2");
  HWND control = Tex(9);
  EXPECT_EQ(ClassOf(control), L"Edit") << "a locked YES NO row is a read-only box";
  EXPECT_TRUE(ReadOnly(control));
  EXPECT_EQ(StaticColours(control),
            std::make_pair(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE)));

  // FREIGABE to NO: the number may be typed; back to YES, the typed value stays locked.
  HWND release = Tex(5);
  ASSERT_EQ(ClassOf(release), L"Edit");  // the open drop-down's edit
  TypeOver(release, L"NO");
  number = Tex(6);
  EXPECT_FALSE(ReadOnly(number));
  TypeOver(number, L"4711-0815-03");
  TypeOver(release, L"YES");
  EXPECT_TRUE(ReadOnly(Tex(6)));
  EXPECT_EQ(Value(6), L"4711-0815-03");
  PressKey(VK_ESCAPE);

  const fs::path written = dir_ / "parameter_tmp.pro";
  int questions = 0, unexpectedBoxes = 0;
  BoxWatch::Run([&] { SendMessageW(ControlHandle(app_->Main().Form(), "Setzen"), BM_CLICK, 0, 0); },
                [&](HWND box) {
                  // OBERFLAECHE breaks the rule that holds now: written as it stands.
                  if (HWND write = GetDlgItem(box, kQuestionWriteId); write && questions++ == 0)
                    SendMessageW(write, BM_CLICK, 0, 0);
                  else
                    CloseBox(box, unexpectedBoxes);
                });
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(unexpectedBoxes, 0);
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(ReadBytes(written), ReadBytes(Fixture("rules/conditions_written.pro")));
}

}  // namespace
}  // namespace paramkey::ui::win32
