// The Win32 backend under Wine, before writing and without the mouse: the question before
// writing as a dialog of its own, the marks' tint and frame by level, the refusal that
// names list and caption, the status line, the restore and its undo, and the order and
// names that a screen reader takes the rows by. The test acts through the windows' own
// messages and answers the dialogs from a timer that runs inside their modal loops.
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}  // at 96 DPI

// A key as IsDialogMessage gets it from the dialog's modal loop.
void DialogKey(HWND dialog, HWND target, WPARAM key) {
  MSG msg{target, WM_KEYDOWN, key, 0, 0, {}};
  if (!IsDialogMessageW(dialog, &msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// What the question or a message box showed, and the answer given.
struct Seen {
  bool question = false;
  std::wstring text;  // the prompt, or the message
  std::vector<std::wstring> entries;
  bool backIsDefault = false;
  bool writeIsDefault = false;
  bool listHasFocus = false;
  std::wstring write, back;  // the buttons' captions
  bool writeShown = false;
};

// Back: Escape; Write: "Trotzdem schreiben"; Open: Enter on entry `entry`; DoubleClick: the
// same by the mouse; Ok: a message box's OK.
struct Reply {
  enum Kind { Back, Write, Open, DoubleClick, Ok } kind;
  int entry = 0;
};

class Answerer {
 public:
  std::vector<Seen> Act(const std::function<void()>& action, std::deque<Reply> replies) {
    replies_ = std::move(replies);
    seen_.clear();
    BoxWatch::Run(action, [this](HWND box) { Poll(box); });
    EXPECT_TRUE(replies_.empty()) << replies_.size() << " dialog(s) expected but not shown";
    return seen_;
  }

 private:
  static bool IsDefault(HWND button) {
    return button && (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }

  void Poll(HWND dialog) {
    if (dialog == handled_) return;
    handled_ = dialog;
    Seen d;
    HWND list = GetDlgItem(dialog, kQuestionListId);
    d.question = list != nullptr;
    if (d.question) {
      d.text = TextOf(GetDlgItem(dialog, kQuestionPromptId));
      const auto n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        line.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
        d.entries.push_back(line);
      }
      d.write = TextOf(GetDlgItem(dialog, kQuestionWriteId));
      d.writeShown = IsWindowVisible(GetDlgItem(dialog, kQuestionWriteId)) != FALSE;
      d.back = TextOf(GetDlgItem(dialog, kQuestionBackId));
      d.backIsDefault = IsDefault(GetDlgItem(dialog, kQuestionBackId));
      d.writeIsDefault = IsDefault(GetDlgItem(dialog, kQuestionWriteId));
      d.listHasFocus = GetFocus() == list;
    } else {
      d.text = TextOf(GetDlgItem(dialog, 0xFFFF));
    }
    seen_.push_back(d);
    Reply r{d.question ? Reply::Back : Reply::Ok};
    if (replies_.empty()) {
      ADD_FAILURE() << "unexpected dialog";
    } else {
      r = replies_.front();
      replies_.pop_front();
    }
    switch (r.kind) {
      case Reply::Back:
        DialogKey(dialog, GetFocus(), VK_ESCAPE);
        break;
      case Reply::Write:
        SendMessageW(GetDlgItem(dialog, kQuestionWriteId), BM_CLICK, 0, 0);
        break;
      case Reply::Open:
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(r.entry), 0);
        DialogKey(dialog, list, VK_RETURN);
        break;
      case Reply::DoubleClick:
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(r.entry), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kQuestionListId, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list));
        break;
      case Reply::Ok:
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
    }
  }

  HWND handled_ = nullptr;
  std::deque<Reply> replies_;
  std::vector<Seen> seen_;
};

// The designer's aids' files: rows of FHauptpar 1 ANZAHL 4, 2 MASSE 12,5 (marked),
// 3 GEPRUEFT ja (marked), 4 LAENGE 10, 5 BENENNUNG Lagerdeckel.
class Win32Dialog : public WindowTest {
 protected:
  void SetUp() override {
    UseFiles("ui_marks.dat", "ui_marks.inf");
    if (IsSkipped()) return;
    Start();
  }
  Window& Main() { return app_->Main().Form(); }
  Window& List() { return app_->List(data::ParamGroup::Main).Form(); }
  HWND H(Window& w, const std::string& name, int index = 0) {
    HWND h = ControlHandle(w, name, index);
    EXPECT_TRUE(h) << name << "(" << index << ")";
    return h;
  }
  void Click(Window& w, const std::string& name) { SendMessageW(H(w, name), BM_CLICK, 0, 0); }
  void Type(int row, const wchar_t* text) {
    SendMessageW(H(List(), "Tex", row), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  void PressKey(WPARAM key, bool control = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
    MSG msg{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    if (!RouteMessage(*toolkit_, msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The character Ctrl+Z makes, as the message loop would deliver it next.
    MSG next;
    while (PeekMessageW(&next, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) DispatchMessageW(&next);
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
  void BackToMain() {
    SendMessageW(FrameHandle(List()), WM_COMMAND, MAKEWPARAM(MenuCommandId(List(), "M_zurück"), 0),
                 0);
  }
  bool Shown(Window& w) { return IsWindowVisible(FrameHandle(w)) != FALSE; }
  fs::path Output() const { return dir_ / "parameter_tmp.pro"; }
  // The colour drawn at (x, y) of the edit's outer rectangle.
  COLORREF PixelOf(HWND edit, int x, int y) {
    UpdateWindow(edit);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    HDC dc = GetWindowDC(edit);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(edit, dc);
    return c;
  }

  Answerer user_;
};

TEST_F(Win32Dialog, SetzenAsksAboutMarkedValuesAndYesWritesThemAsTyped) {
  Click(Main(), "Hauptparameter");
  Type(4, L"12,75");
  BackToMain();
  ASSERT_TRUE(Shown(Main()));
  auto seen = user_.Act([&] { Click(Main(), "Setzen"); }, {{Reply::Back}});
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(seen[0].question);
  const std::wstring comma =
      L"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).";
  EXPECT_EQ(seen[0].entries, (std::vector<std::wstring>{
                                 L"Hauptparameter · Masse in kg: „12,5“ · " + comma,
                                 L"Hauptparameter · Geprüft: „ja“ · Erwartet wird YES oder NO.",
                                 L"Hauptparameter · Länge: „12,75“ · " + comma}));
  EXPECT_EQ(seen[0].write, L"&Trotzdem schreiben");
  EXPECT_EQ(seen[0].back, L"&Zurück");
  EXPECT_TRUE(seen[0].backIsDefault);
  EXPECT_FALSE(seen[0].writeIsDefault);
  EXPECT_TRUE(seen[0].listHasFocus);  // a screen reader starts with the entries
  EXPECT_FALSE(fs::exists(Output()));
  EXPECT_TRUE(Shown(Main()));
  user_.Act([&] { Click(Main(), "Setzen"); }, {{Reply::Write}});
  ASSERT_TRUE(fs::exists(Output()));
  EXPECT_EQ(ReadBytes(Output()), ReadBytes(Fixture("ui_marks_typed.pro")));
}

// Enter in the list or a double-click opens the entry's list at its row, the value selected
// so that typing replaces it.
TEST_F(Win32Dialog, EnterOrADoubleClickOnAnEntryOpensItsRowWithTheValueSelected) {
  const struct {
    Reply::Kind how;
    int entry, row;
  } cases[] = {{Reply::Open, 1, 3}, {Reply::DoubleClick, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    user_.Act([&] { Click(Main(), "Setzen"); }, {{c.how, c.entry}});
    ASSERT_TRUE(Shown(List()));
    EXPECT_FALSE(Shown(Main()));
    HWND edit = H(List(), "Tex", c.row);
    EXPECT_EQ(GetFocus(), edit);
    DWORD from = 1, to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLengthW(edit)));
    EXPECT_FALSE(fs::exists(Output()));
    BackToMain();
  }
}

TEST_F(Win32Dialog, ARefusedValueIsNamedByListAndCaptionAndNothingIsWritten) {
  Click(Main(), "Hauptparameter");
  Type(5, L"Deckel; rot");
  BackToMain();
  // One question, the refusal first, with only Zurück; Enter on it opens its row.
  auto seen = user_.Act([&] { Click(Main(), "Setzen"); }, {{Reply::Open, 0}});
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(seen[0].question);
  EXPECT_FALSE(seen[0].writeShown);
  ASSERT_GE(seen[0].entries.size(), 2u);
  EXPECT_EQ(seen[0].entries[0].rfind(
                L"Hauptparameter · Benennung: „Deckel; rot“ · Der Wert enthält ein Semikolon", 0),
            0u);
  EXPECT_EQ(GetFocus(), H(List(), "Tex", 5));
  BackToMain();
  EXPECT_FALSE(fs::exists(Output()));
  EXPECT_TRUE(Shown(Main()));
}

// A tint alone does not read without colour: a dark frame in the box's border, dashed for
// a doubt and solid for a refusal; a plain box has none.
TEST_F(Win32Dialog, MarksHaveAFrameBesidesTheTintDashedForADoubtSolidForARefusal) {
  Click(Main(), "Hauptparameter");
  Type(5, L"#rot");
  const COLORREF frame = RGB(kMarkFrame.red, kMarkFrame.green, kMarkFrame.blue);
  // Along the left edge: a dash of 4 pixels, then a gap of 3 for a doubt.
  EXPECT_EQ(PixelOf(H(List(), "Tex", 2), 0, 1), frame);  // MASSE 12,5: a doubt
  EXPECT_NE(PixelOf(H(List(), "Tex", 2), 0, 5), frame);  // the gap
  EXPECT_EQ(PixelOf(H(List(), "Tex", 5), 0, 1), frame);  // "#rot": refused
  EXPECT_EQ(PixelOf(H(List(), "Tex", 5), 0, 5), frame);  // solid
  EXPECT_NE(PixelOf(H(List(), "Tex", 1), 0, 1), frame);  // ANZAHL 4: plain
  // The designed outer height above the status line: 240 + 382.5 * 4 + 1275 twips.
  RECT outer, status;
  GetWindowRect(FrameHandle(List()), &outer);
  GetWindowRect(StatusHandle(List()), &status);
  EXPECT_EQ(outer.bottom - outer.top - (status.bottom - status.top), Px(240 + 382.5 * 4 + 1275));
}

TEST_F(Win32Dialog, TheStatusLineFollowsTheFocusAndTheTyping) {
  Click(Main(), "Hauptparameter");
  HWND status = StatusHandle(List());
  ASSERT_TRUE(status);
  EXPECT_EQ(TextOf(status),
            L"Name: ANZAHL · Typ: INTEGER · nicht bezeichnet · Aus dem Modell · Vorgabe: 1");
  PressKey(VK_RETURN);  // Enter: the next row
  EXPECT_EQ(TextOf(status),
            L"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5). · Name: MASSE · "
            L"Typ: REAL NUMBER · bezeichnet · Aus dem Modell · Vorgabe: 0");
  {
    // It wraps: the whole text shows at the designed width, on the lines it has room for.
    const std::wstring text = TextOf(status);
    RECT inside;
    GetClientRect(status, &inside);
    RECT needed = inside;
    HDC dc = GetDC(status);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)));
    SIZE line{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &line);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, old);
    ReleaseDC(status, dc);
    EXPECT_GT(line.cx, inside.right);  // more than one line
    EXPECT_LE(needed.bottom, inside.bottom);
  }
  Type(2, L"12.5");
  EXPECT_EQ(TextOf(status),
            L"Name: MASSE · Typ: REAL NUMBER · bezeichnet · In diesem Lauf "
            L"eingegeben · Im Modell: 12,5 · Vorgabe: 0");
  // Below the rows, across the window's inside.
  RECT viewport, line;
  GetWindowRect(ViewportHandle(List()), &viewport);
  GetWindowRect(status, &line);
  EXPECT_EQ(line.top, viewport.bottom);
  EXPECT_EQ(line.right - line.left, viewport.right - viewport.left);
}

// Picks the second item of the popup menu that is open, by the keyboard.
void CALLBACK PickSecondMenuItem(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, id);
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    PostMessageW(menu, WM_KEYDOWN, key, 0);
    PostMessageW(menu, WM_KEYUP, key, 0);
  }
}

TEST_F(Win32Dialog, TheRestoreMenuShowsItsValueAndCtrlZTakesTheRestoreBack) {
  Click(Main(), "Hauptparameter");
  HWND edit = H(List(), "Tex", 1);
  SetFocus(edit);
  Type(1, L"7");
  // "Vorgabe aus param.dat: 1", the second item, from the keyboard's context menu.
  SetTimer(nullptr, 0, 20, &PickSecondMenuItem);
  SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
  EXPECT_EQ(TextOf(edit), L"1");
  PressKey('Z', true);
  EXPECT_EQ(TextOf(edit), L"7");
  BackToMain();
  EXPECT_EQ(tables_.Entry(tables_.FindEntry(data::ParamGroup::Main, 1)).value, "7");
}

// The system names an edit by the label right before it among its siblings; a check box by
// its own text, which finds no room beside the box.
TEST_F(Win32Dialog, EachValueFollowsItsCaptionAndEachCheckBoxIsNamed) {
  Click(Main(), "Hauptparameter");
  const wchar_t* captions[] = {L"Anzahl", L"Masse in kg", L"Geprüft", L"Länge", L"Benennung"};
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    HWND edit = H(List(), "Tex", row);
    // A YES NO row is an open drop-down: the combo box follows the caption, its edit inside.
    wchar_t parentClass[16] = {};
    GetClassNameW(GetParent(edit), parentClass, 16);
    if (std::wstring(parentClass) == L"ComboBox") edit = GetParent(edit);
    EXPECT_EQ(GetWindow(edit, GW_HWNDPREV), H(List(), "Lab", row));
    EXPECT_EQ(TextOf(GetWindow(edit, GW_HWNDPREV)), captions[row - 1]);
    EXPECT_EQ(TextOf(H(List(), "Chk", row)), std::wstring(L"Bezeichnet: ") + captions[row - 1]);
  }
  EXPECT_EQ(TextOf(FrameHandle(List())), L"Hauptparameter");
}

}  // namespace
}  // namespace paramkey::ui::win32
