// The Win32 backend with real windows under Wine: the test acts as the user through the
// windows' own messages (BM_CLICK, WM_COMMAND of the menu bar, WM_SETTEXT, Tab through
// IsDialogMessage, WM_CLOSE) and answers the message and input boxes from a timer that
// runs inside their modal loops.
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box_watch.h"
#include "data/param_tables.h"
#include "test_support.h"
#include "ui/toolkit/backend.h"
#include "ui/toolkit/row_view.h"
#include "ui/windows_app.h"
#include "window_test.h"

namespace paramkey::ui::win32 {
namespace {

namespace fs = std::filesystem;

using test::Fixture;
using test::ReadBytes;

// A control's rectangle in the client coordinates of its frame.
RECT RectIn(HWND frame, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// (owner frame, its tooltip control)
BOOL CALLBACK FindToolTips(HWND hwnd, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == found->first)
    found->second = hwnd;
  return TRUE;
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

int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}  // at 96 DPI

// ---------------------------------------------------------------------------------------
// The user at the dialogs.

struct Answer {
  enum Kind { Yes, No, Ok, Input, Cancel } kind;
  std::wstring text = {};  // typed into an input box before OK
};

struct SeenDialog {
  std::wstring title;
  std::wstring text;         // message, or the input box's prompt
  std::wstring defaultText;  // input box only
  bool input = false;
  bool yesNo = false;
  bool yesIsDefault = false;
  bool icon = false;
  bool windowIcon = false;    // the box's own icon in its title bar
  bool writeOffered = false;  // the question before writing shows "Trotzdem schreiben"
};

class DialogAnswerer {
 public:
  // Runs `action` (which opens modal boxes) and answers each box that opens, in order.
  std::vector<SeenDialog> Act(const std::function<void()>& action, std::deque<Answer> answers) {
    answers_ = std::move(answers);
    seen_.clear();
    BoxWatch::Run(action, [this](HWND box) { Poll(box); });
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " box(es) expected but not shown";
    return seen_;
  }

 private:
  void Poll(HWND dialog) {
    SeenDialog d;
    d.title = TextOf(dialog);
    HWND edit = GetDlgItem(dialog, kInputEditId);
    d.input = edit != nullptr;
    d.windowIcon = SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0) != 0 ||
                   SendMessageW(dialog, WM_GETICON, ICON_BIG, 0) != 0;
    if (d.input) {
      d.text = TextOf(GetDlgItem(dialog, kInputPromptId));
      d.defaultText = TextOf(edit);
    } else {
      d.text = TextOf(GetDlgItem(dialog, 0xFFFF));  // the message box's text
      d.yesNo = GetDlgItem(dialog, IDYES) != nullptr;
      HWND yes = GetDlgItem(dialog, IDYES);
      d.yesIsDefault = yes && (GetWindowLongW(yes, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      HWND icon = GetDlgItem(dialog, 1088);  // the message box's icon control
      d.icon = icon && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
    }
    if (GetDlgItem(dialog, kQuestionListId)) {
      d.text = TextOf(GetDlgItem(dialog, kQuestionPromptId));
      d.writeOffered = IsWindowVisible(GetDlgItem(dialog, kQuestionWriteId)) != FALSE;
    }
    seen_.push_back(d);

    int button = d.input ? IDCANCEL : d.yesNo ? IDNO : IDOK;  // an unexpected box goes away
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected box: " << std::string(d.text.begin(), d.text.end());
    } else {
      const Answer a = answers_.front();
      answers_.pop_front();
      switch (a.kind) {
        case Answer::Yes:
          button = IDYES;
          break;
        case Answer::No:
          button = IDNO;
          break;
        case Answer::Ok:
          button = IDOK;
          break;
        case Answer::Input:
          SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a.text.c_str()));
          button = IDOK;
          break;
        case Answer::Cancel:
          button = IDCANCEL;
          break;
      }
    }
    // The question before writing: Yes is "Trotzdem schreiben", No "Zurück".
    if (GetDlgItem(dialog, kQuestionListId))
      button = button == IDYES ? kQuestionWriteId : kQuestionBackId;
    SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
  }

  std::deque<Answer> answers_;
  std::vector<SeenDialog> seen_;
};

// ---------------------------------------------------------------------------------------

class Win32Windows : public WindowTest {
 protected:
  void SetUp() override {
    // A working folder whose name needs the wide API.
    UseFiles("win32_param.dat", "win32_param.inf", L"Prüfung Ä");
    if (IsSkipped()) return;
  }
  Window& Main() { return app_->Main().Form(); }
  Window& List(data::ParamGroup group) { return app_->List(group).Form(); }
  HWND H(Window& w, const std::string& name, int index = 0) {
    HWND h = ControlHandle(w, name, index);
    EXPECT_TRUE(h) << name << "(" << index << ")";
    return h;
  }
  void Click(Window& w, const std::string& name, int index = 0) {
    SendMessageW(H(w, name, index), BM_CLICK, 0, 0);
  }
  void Menu(Window& w, const std::string& command) {
    SendMessageW(FrameHandle(w), WM_COMMAND, MAKEWPARAM(MenuCommandId(w, command), 0), 0);
  }
  void Type(Window& w, const std::string& name, int index, const wchar_t* text) {
    SendMessageW(H(w, name, index), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // The Tab key as the message loop hands it on, with Shift held or not.
  void PressTab(Window& w, bool back = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = back ? 0x80 : 0;
    SetKeyboardState(state);
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    IsDialogMessageW(FrameHandle(w), &msg);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }
  // A key as the message loop hands it on (the windows' keys, then the dialog manager),
  // with Ctrl held or not.
  void PressKey(WPARAM key, bool control = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    if (!RouteMessage(*toolkit_, msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
  // The definition file and listing of the designer's aids.
  void UseMarkFixtures() {
    fs::remove(dir_ / "param.inf");  // mingw's copy_file does not overwrite
    fs::copy_file(Fixture("ui_marks.inf"), dir_ / "param.inf");
    paths_.definitionFile = Fixture("ui_marks.dat");
  }
  // What the window's tooltip control shows for the control, asked as it asks.
  std::wstring ToolTipOf(Window& w, HWND control) {
    HWND canvas = GetParent(control);
    std::pair<HWND, HWND> found(FrameHandle(w), nullptr);
    EnumThreadWindows(GetCurrentThreadId(), &FindToolTips, reinterpret_cast<LPARAM>(&found));
    EXPECT_TRUE(found.second) << "no tooltip control";
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = found.second;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(canvas, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? std::wstring(info.lpszText) : std::wstring();
  }
  bool Shown(Window& w) { return IsWindowVisible(FrameHandle(w)) != FALSE; }
  // The status line's height: the window adds it below the designed outer height.
  int StatusHeight(Window& w) {
    RECT r{};
    if (HWND status = StatusHandle(w)) GetWindowRect(status, &r);
    return r.bottom - r.top;
  }
  fs::path Output() const { return dir_ / "parameter_tmp.pro"; }
  void ExpectOutput(const char* fixture) {
    ASSERT_TRUE(fs::exists(Output()));
    EXPECT_EQ(ReadBytes(Output()), ReadBytes(Fixture(fixture))) << "written: " << Output().string();
  }

  DialogAnswerer user_;
};

struct Box {
  const char* name;
  double left, top, width, height;  // twips
};

TEST_F(Win32Windows, MainWindowInPixelsWithFirstFocusTabOrderAndTheAuthorshipNote) {
  Start();
  ASSERT_TRUE(Shown(Main()));
  HWND frame = FrameHandle(Main());
  ASSERT_EQ(WindowDpi(Main()), 96u) << "the pixel figures below are for Wine's 96 DPI";
  EXPECT_EQ(TextOf(frame), L"Hauptmenü");
  RECT outer, client;
  GetWindowRect(frame, &outer);
  GetClientRect(frame, &client);
  // The inside stands at the designed corner, whatever frame Wine draws around it.
  POINT inside{0, 0};
  ClientToScreen(frame, &inside);
  EXPECT_EQ(inside.x, Px(7725));
  EXPECT_EQ(inside.y, Px(1785));
  EXPECT_LT(outer.left, inside.x);
  EXPECT_LT(outer.top, inside.y);
  EXPECT_EQ(client.right, Px(5565));
  EXPECT_EQ(client.bottom, Px(5400));
  EXPECT_FALSE(GetMenu(frame));

  const Box boxes[] = {
      {"Label1", 600, 360, 4455, 495},           {"Hauptparameter", 600, 840, 4455, 1095},
      {"Zusatzparameter", 600, 2160, 4455, 855}, {"CSpezial", 600, 3240, 4455, 495},
      {"Abbruch", 600, 4080, 1695, 855},         {"Setzen", 2640, 4080, 2415, 855},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const RECT r = RectIn(frame, H(Main(), b.name));
    EXPECT_EQ(r.left, Px(b.left));
    EXPECT_EQ(r.top, Px(b.top));
    EXPECT_EQ(r.right - r.left, Px(b.width));
    EXPECT_EQ(r.bottom - r.top, Px(b.height));
  }
  EXPECT_EQ(TextOf(H(Main(), "Setzen")), L"&PARAMETER SETZEN");
  EXPECT_TRUE(IsWindowVisible(H(Main(), "CSpezial")));  // the listing has special parameters
  // A list window gets its native windows when it is first opened.
  for (data::ParamGroup group :
       {data::ParamGroup::Main, data::ParamGroup::Additional, data::ParamGroup::Special})
    EXPECT_EQ(FrameHandle(List(group)), nullptr);

  EXPECT_EQ(GetFocus(), H(Main(), "Hauptparameter"));
  for (const char* next : {"Zusatzparameter", "Setzen", "Abbruch", "CSpezial", "Hauptparameter"}) {
    PressTab(Main());
    EXPECT_EQ(GetFocus(), H(Main(), next)) << next;
  }

  // A click on the label (it has SS_NOTIFY) shows the note and changes nothing.
  const auto seen = user_.Act(
      [&] {
        HWND label = H(Main(), "Label1");
        SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      },
      {{Answer::Ok}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, L"paramkey");
  EXPECT_NE(seen[0].text.find(L"paramkey"), std::wstring::npos);
  EXPECT_FALSE(seen[0].yesNo);
  EXPECT_TRUE(Shown(Main()));
}

TEST_F(Win32Windows, EditReturnAndWriteGivesTheExpectedBytes) {
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  ASSERT_TRUE(Shown(list));
  EXPECT_FALSE(Shown(Main()));
  HWND frame = FrameHandle(list);
  EXPECT_EQ(TextOf(frame), L"Hauptparameter");

  // The inside is placed, and the outer height follows the rows (three rows here).
  POINT inside{0, 0};
  ClientToScreen(frame, &inside);
  EXPECT_EQ(inside.x, Px(7755));
  EXPECT_EQ(inside.y, Px(2055));
  RECT outer, client;
  GetWindowRect(frame, &outer);
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right, Px(6390));
  EXPECT_EQ(outer.bottom - outer.top - StatusHeight(list), Px(240 + 382.5 * 2 + 1275));
  HMENU bar = GetMenu(frame);
  ASSERT_TRUE(bar);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  wchar_t item[32] = {};
  GetMenuStringW(bar, 0, item, 32, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"&Zurück (Esc)");
  GetMenuStringW(bar, 1, item, 32, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"&Suchen (Strg+F, F3)");
  EXPECT_EQ(GetSubMenu(bar, 0), nullptr);

  const wchar_t* captions[] = {L"Benennung", L"Werkstoff", L"Masse in kg"};
  const wchar_t* values[] = {L"Gehäusedeckel ½°", L"St 37", L"0"};
  const bool checked[] = {true, false, true};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextOf(H(list, "Lab", i)), captions[i - 1]);
    EXPECT_EQ(TextOf(H(list, "Tex", i)), values[i - 1]);
    HWND chk = H(list, "Chk", i);
    EXPECT_EQ(SendMessageW(chk, BM_GETCHECK, 0, 0) == BST_CHECKED, checked[i - 1]);
    EXPECT_FALSE(IsWindowEnabled(chk));
    const int top = Px(240 + 382.5 * (i - 1));
    for (const char* name : {"Lab", "Tex", "Chk"})
      EXPECT_EQ(RectIn(frame, H(list, name, i)).top, top);
  }
  EXPECT_EQ(GetFocus(), H(list, "Tex", 1));
  for (int next : {2, 3, 1}) {
    PressTab(list);
    EXPECT_EQ(GetFocus(), H(list, "Tex", next));
  }

  Type(list, "Tex", 2, L"Stahl – 1.0037 €");
  Menu(list, "M_zurück");
  EXPECT_FALSE(Shown(list));
  ASSERT_TRUE(Shown(Main()));
  // A second visit shows the typed value, not the listing's.
  Click(Main(), "Hauptparameter");
  EXPECT_EQ(TextOf(H(list, "Tex", 2)), L"Stahl – 1.0037 €");
  SendMessageW(frame, WM_CLOSE, 0, 0);  // the frame's close box acts as "Zurück"
  EXPECT_FALSE(Shown(list));
  ASSERT_TRUE(Shown(Main()));

  // The listing's PREIS "12,50" is marked: asked first, Yes writes it as it stands.
  user_.Act([&] { Click(Main(), "Setzen"); }, {{Answer::Yes}});
  ExpectOutput("win32_gui_edit.pro");
  EXPECT_FALSE(Shown(Main()));
  EXPECT_EQ(toolkit_->Run(), 0);  // the program had ended already
}

TEST_F(Win32Windows, CancelAsksNoKeepsTheWindowYesEndsWithoutWriting) {
  Start();
  for (const bool viaFrame : {false, true}) {
    SCOPED_TRACE(viaFrame ? "close box" : "ABBRUCH");
    const auto seen = user_.Act(
        [&] {
          if (viaFrame)
            SendMessageW(FrameHandle(Main()), WM_CLOSE, 0, 0);
          else
            Click(Main(), "Abbruch");
        },
        {{Answer::No}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"paramkey");
    EXPECT_EQ(seen[0].text, L"Wirklch ? ");
    EXPECT_TRUE(seen[0].yesNo);
    EXPECT_TRUE(seen[0].yesIsDefault);
    EXPECT_FALSE(seen[0].icon);
    EXPECT_TRUE(Shown(Main()));
  }
  user_.Act([&] { Click(Main(), "Abbruch"); }, {{Answer::Yes}});
  EXPECT_FALSE(Shown(Main()));
  EXPECT_EQ(toolkit_->Run(), 0);
  EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(Win32Windows, ARefusedWriteShowsTheMessageAndKeepsTheMainWindow) {
  Start();
  Click(Main(), "Hauptparameter");
  Type(List(data::ParamGroup::Main), "Tex", 1, L"Deckel; links");
  Menu(List(data::ParamGroup::Main), "M_zurück");
  // One question with the refusal above the marked PREIS "12,50", and only Zurück: writing
  // anyway could not help.
  const auto seen = user_.Act([&] { Click(Main(), "Setzen"); }, {{Answer::No}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, L"paramkey");
  EXPECT_FALSE(seen[0].writeOffered);
  EXPECT_EQ(seen[0].text.rfind(L"Diesen Wert kann die Mapkey-Datei nicht aufnehmen (oben)", 0), 0u)
      << std::string(seen[0].text.begin(), seen[0].text.end());
  EXPECT_TRUE(Shown(Main()));
  EXPECT_FALSE(fs::exists(Output()));

  // Corrected, the same run writes.
  Click(Main(), "Hauptparameter");
  Type(List(data::ParamGroup::Main), "Tex", 1, L"Gehäusedeckel ½°");
  Menu(List(data::ParamGroup::Main), "M_zurück");
  user_.Act([&] { Click(Main(), "Setzen"); }, {{Answer::Yes}});
  ExpectOutput("win32_batch.pro");
  EXPECT_EQ(toolkit_->Run(), 0);
}

TEST_F(Win32Windows, NewSpecialParameterEndToEnd) {
  Start();
  Click(Main(), "CSpezial");
  Window& list = List(data::ParamGroup::Special);
  ASSERT_TRUE(Shown(list));
  HWND frame = FrameHandle(list);
  HMENU bar = GetMenu(frame);
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  wchar_t item[32] = {};
  GetMenuStringW(bar, 1, item, 32, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"&Neuer Parameter");
  EXPECT_EQ(TextOf(H(list, "Lab", 1)), L"KUNDE");
  EXPECT_EQ(TextOf(H(list, "Lab", 2)), L"CODE");

  // Cancel on the name: no type question, no row.
  auto seen = user_.Act([&] { Menu(list, "M_Neu"); }, {{Answer::Cancel}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(ControlHandle(list, "Lab", 3), nullptr);

  RECT before;
  GetWindowRect(frame, &before);
  Type(list, "Tex", 1, L"Müller");
  // Blanks and an umlaut: the CAD system may not take the name, so it is asked about first.
  seen = user_.Act([&] { Menu(list, "M_Neu"); },
                   {{Answer::Input, L" NEU ä "}, {Answer::Yes}, {Answer::Input, L"2"}});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].input);
  EXPECT_EQ(seen[0].title, L"Neuer Parameter");
  EXPECT_EQ(seen[0].text, L"Geben Sie den Namen für den neuen Parameter ein: ");
  EXPECT_EQ(seen[0].defaultText, L"");
  EXPECT_FALSE(seen[1].input);
  EXPECT_EQ(seen[2].title, L"Parameter Typ");
  EXPECT_EQ(seen[2].text, L"1:String 2:Ganzzahl 3:Reele Zahl 4:Ja/Nein");
  EXPECT_EQ(seen[2].defaultText, L"1");

  EXPECT_EQ(TextOf(H(list, "Lab", 3)), L" NEU ä ");
  EXPECT_EQ(TextOf(H(list, "Tex", 3)), L"");
  EXPECT_TRUE(IsWindowVisible(H(list, "Tex", 3)));
  EXPECT_EQ(SendMessageW(H(list, "Chk", 3), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(H(list, "Chk", 3)));
  EXPECT_EQ(RectIn(frame, H(list, "Tex", 3)).top, Px(240 + 382.5 * 2));
  RECT after;
  GetWindowRect(frame, &after);
  EXPECT_EQ(before.bottom - before.top - StatusHeight(list), Px(240 + 382.5 + 1275));
  EXPECT_EQ(after.bottom - after.top - StatusHeight(list), Px(240 + 382.5 * 2 + 1275));
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(GetFocus(), H(list, "Tex", 3));
  PressTab(list);  // the new row joined the end of the tab order
  EXPECT_EQ(GetFocus(), H(list, "Tex", 1));

  Type(list, "Tex", 3, L"42");
  Menu(list, "M_zuruck");
  user_.Act([&] { Click(Main(), "Setzen"); }, {{Answer::Yes}});
  ExpectOutput("win32_gui_new.pro");
  EXPECT_EQ(toolkit_->Run(), 0);
}

TEST_F(Win32Windows, ALongListIsCappedAtTheWorkAreaAndScrollsTheFocusedRowIntoView) {
  const int rows = 120;
  std::string dat = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i)
    dat += "P" + std::to_string(i) + "|Parameter " + std::to_string(i) + "|STRING|" +
           std::to_string(i) + "|J\r\n";
  paths_.definitionFile = dir_ / "lang.dat";
  std::ofstream(paths_.definitionFile, std::ios::binary) << dat;
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND frame = FrameHandle(list);
  HWND viewport = ViewportHandle(list);
  RECT work, outer;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(frame, &outer);
  EXPECT_LE(outer.bottom - outer.top, work.bottom - work.top);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.bottom, work.bottom);
  EXPECT_FLOAT_EQ(list.OuterHeight(), 240 + 382.5f * (rows - 1) + 1275);

  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(viewport, SB_VERT, &si));
  EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
  RECT view;
  GetClientRect(viewport, &view);
  // The scroll bar stands beside the rows, not over the check box column.
  EXPECT_LE(RectIn(viewport, H(list, "Chk", 1)).right, view.right);

  auto inView = [&](int row) {
    HWND edit = ControlHandle(list, "Tex", row);  // a row far off the screen has no child
    if (!edit) return false;
    const RECT r = RectIn(viewport, edit);
    return r.top >= 0 && r.bottom <= view.bottom;
  };
  EXPECT_EQ(GetFocus(), H(list, "Tex", 1));
  EXPECT_FALSE(inView(60));
  for (int i = 1; i < 60; ++i) PressTab(list);
  EXPECT_EQ(GetFocus(), H(list, "Tex", 60));
  EXPECT_TRUE(inView(60));
  SendMessageW(viewport, WM_VSCROLL, SB_BOTTOM, 0);  // the last row on the screen, to click
  SetFocus(H(list, "Tex", rows));
  EXPECT_TRUE(inView(rows));
  PressTab(list);  // round to the top again
  EXPECT_TRUE(inView(1));
  EXPECT_FALSE(inView(rows));
}

// Counts the children of the canvas and whether each that stands for a control (the
// hidden spare ones have no id) lies in [top, bottom] of the viewport.
struct ChildrenCheck {
  HWND viewport;
  int top, bottom, children = 0;
  bool inside = true;
  static BOOL CALLBACK Visit(HWND child, LPARAM lp) {
    auto& c = *reinterpret_cast<ChildrenCheck*>(lp);
    ++c.children;
    if (GetDlgCtrlID(child) == 0) return TRUE;
    const RECT r = RectIn(c.viewport, child);
    if (r.bottom < c.top || r.top > c.bottom) c.inside = false;
    return TRUE;
  }
  // Every child of the canvas stands within the viewport and the realising margin.
  bool NearTheView() {
    children = 0;
    inside = true;
    EnumChildWindows(GetWindow(viewport, GW_CHILD), &Visit, reinterpret_cast<LPARAM>(this));
    return inside && children < 300;
  }
};

ChildrenCheck CheckFor(HWND viewport) {
  RECT view;
  GetClientRect(viewport, &view);
  const int margin = Px(kRealiseMargin) + 1;
  return {viewport, -margin, static_cast<int>(view.bottom) + margin};
}

// A definition file of `rows` main parameters P1…, "Parameter n", "Wert n", every odd one
// designated.
void WriteLongList(const fs::path& file, int rows) {
  std::string dat = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i)
    dat += "P" + std::to_string(i) + "|Parameter " + std::to_string(i) + "|STRING|Wert " +
           std::to_string(i) + "|" + (i % 2 ? "J" : "") + "\r\n";
  std::ofstream(file, std::ios::binary) << dat;
}

// 5,000 rows: children only near the viewport, which never places one beyond it (Windows
// drew nothing past 32,767 pixels of a tall canvas), Tab through every row, and every value
// typed reaches the file.
TEST_F(Win32Windows, FiveThousandRowsHaveChildrenOnlyNearTheViewAndTabReachesTheLast) {
  const int rows = 5000;
  paths_.definitionFile = dir_ / "lang.dat";
  WriteLongList(paths_.definitionFile, rows);
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND viewport = ViewportHandle(list);
  RECT work, outer;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(FrameHandle(list), &outer);
  EXPECT_EQ(outer.bottom - outer.top - StatusHeight(list),
            std::min(Px(240 + 382.5 * (rows - 1) + 1275),
                     static_cast<int>(work.bottom - work.top) - StatusHeight(list)));
  ChildrenCheck check = CheckFor(viewport);
  auto childrenNearTheView = [&] { return check.NearTheView(); };

  for (int row = 1; row <= rows; ++row) {
    HWND edit = ControlHandle(list, "Tex", row);
    ASSERT_TRUE(edit && GetFocus() == edit) << row;
    ASSERT_EQ(TextOf(H(list, "Lab", row)), L"Parameter " + std::to_wstring(row));
    HWND box = H(list, "Chk", row);
    ASSERT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, row % 2 == 1) << row;
    ASSERT_FALSE(IsWindowEnabled(box));
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    for (const wchar_t c : std::wstring(L" neu")) SendMessageW(edit, WM_CHAR, c, 0);
    ASSERT_TRUE(childrenNearTheView()) << "row " << row << ": " << check.children << " children";
    PressTab(list);
  }
  // Round to the first row, whose new child shows the value typed into the old one.
  EXPECT_EQ(GetFocus(), H(list, "Tex", 1));
  EXPECT_EQ(TextOf(H(list, "Tex", 1)), L"Wert 1 neu");
  EXPECT_TRUE(childrenNearTheView());

  Menu(list, "M_zurück");
  Click(Main(), "Setzen");
  const std::string written = ReadBytes(Output());
  for (int row = 1; row <= rows; ++row) {
    const std::string n = std::to_string(row);
    ASSERT_NE(written.find("#MODIFY;#CONFIRM;#P" + n + ";Wert " + n + " neu;"), std::string::npos)
        << n;
  }
}

// Enter and the search move the focus to rows that have no child yet; a child taken from
// the pool shows its own row's look, not the one of the row it stood for before.
TEST_F(Win32Windows, EnterAndTheSearchReachRowsWithoutChildrenWhichKeepTheirLook) {
  paths_.definitionFile = dir_ / "lang.dat";
  WriteLongList(paths_.definitionFile, 5000);
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  ChildrenCheck check = CheckFor(ViewportHandle(list));
  const auto bold = [](HWND edit) {
    LOGFONTW f{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof f, &f);
    return f.lfWeight >= FW_BOLD;
  };
  for (int row = 1; row < 61; ++row) {
    ASSERT_EQ(GetFocus(), ControlHandle(list, "Tex", row)) << row;
    PressKey(VK_RETURN);
    ASSERT_TRUE(check.NearTheView()) << "after Enter in row " << row;
  }
  HWND edit = ControlHandle(list, "Tex", 61);
  ASSERT_TRUE(edit && GetFocus() == edit);
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
  SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));  // add to the value
  for (const wchar_t c : std::wstring(L" neu")) SendMessageW(edit, WM_CHAR, c, 0);
  EXPECT_EQ(TextOf(edit), L"Wert 61 neu");
  EXPECT_TRUE(bold(edit));

  user_.Act([&] { PressKey('F', true); }, {{Answer::Input, L"P4321"}});
  edit = ControlHandle(list, "Tex", 4321);
  ASSERT_TRUE(edit && GetFocus() == edit);
  EXPECT_EQ(ControlHandle(list, "Tex", 61), nullptr);
  EXPECT_TRUE(check.NearTheView());
  EXPECT_FALSE(bold(edit));
  EXPECT_NE(ToolTipOf(list, edit).rfind(L"In diesem Lauf eingegeben", 0), 0u);

  user_.Act([&] { PressKey('F', true); }, {{Answer::Input, L"P61"}});
  edit = ControlHandle(list, "Tex", 61);
  ASSERT_TRUE(edit && GetFocus() == edit);
  EXPECT_TRUE(bold(edit));
  EXPECT_EQ(ToolTipOf(list, edit).rfind(L"In diesem Lauf eingegeben", 0), 0u)
      << ToolTipOf(list, edit);
  EXPECT_FALSE(bold(ControlHandle(list, "Tex", 62)));

  PressKey(VK_ESCAPE);
  EXPECT_FALSE(Shown(list));
  Click(Main(), "Setzen");
  EXPECT_NE(ReadBytes(Output()).find("#MODIFY;#CONFIRM;#P61;Wert 61 neu;"), std::string::npos);
}

// A list of the table's full size: a row far down takes what is typed into it. (The
// children's notifications carry a 16-bit id; a control's own id, past row 21,800, came back
// as another control's, and the typing was lost.)
TEST_F(Win32Windows, AValueTypedIntoTheLastOf32767RowsIsWritten) {
  const int rows = 32767;
  paths_.definitionFile = dir_ / "lang.dat";
  WriteLongList(paths_.definitionFile, rows);
  fs::remove(dir_ / "param.inf");
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  user_.Act([&] { PressKey('F', true); }, {{Answer::Input, L"P32767"}});
  HWND edit = ControlHandle(list, "Tex", rows);
  ASSERT_TRUE(edit && GetFocus() == edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (const wchar_t c : std::wstring(L"neu")) SendMessageW(edit, WM_CHAR, c, 0);
  EXPECT_EQ(TextOf(edit), L"neu");
  PressKey(VK_ESCAPE);
  Click(Main(), "Setzen");
  EXPECT_NE(ReadBytes(Output()).find("#MODIFY;#CONFIRM;#P32767;neu;"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// What a designer meets every day, and the aids.

TEST_F(Win32Windows, EnterPressesTheFocusedButtonAndWalksTheRowsEscapeGoesBack) {
  UseMarkFixtures();
  Start();
  EXPECT_EQ(GetFocus(), H(Main(), "Hauptparameter"));
  // The focus is drawn from the start, not only once the keyboard has been used.
  EXPECT_EQ(SendMessageW(H(Main(), "Hauptparameter"), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
  PressKey(VK_RETURN);
  Window& list = List(data::ParamGroup::Main);
  ASSERT_TRUE(Shown(list));
  EXPECT_FALSE(Shown(Main()));
  EXPECT_EQ(GetFocus(), H(list, "Tex", 1));
  PressKey(VK_RETURN);
  EXPECT_EQ(GetFocus(), H(list, "Tex", 2));
  SetFocus(H(list, "Tex", 5));
  PressKey(VK_RETURN);  // the last row keeps the focus
  EXPECT_EQ(GetFocus(), H(list, "Tex", 5));
  Type(list, "Tex", 1, L"9");
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(Shown(list));
  EXPECT_TRUE(Shown(Main()));
  EXPECT_EQ(tables_.Entry(tables_.FindEntry(data::ParamGroup::Main, 1)).value, "9");
}

// Typing goes through the code page: a character it lacks never enters the edit, the caret
// stays where it was, and what the edit held is what gets written.
TEST_F(Win32Windows, ACharacterTheCodePageLacksIsRefused) {
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND edit = H(list, "Tex", 1);
  Type(list, "Tex", 1, L"Mller");
  SendMessageW(edit, EM_SETSEL, 1, 1);
  SendMessageW(edit, WM_CHAR, 0x00FC, 0);  // ü
  const std::wstring described = TextOf(StatusHandle(list));
  SendMessageW(edit, WM_CHAR, 0x0100, 0);  // Ā: not in Windows-1252
  EXPECT_EQ(TextOf(edit), L"M\u00FCller");
  // Not dropped silently: the status line says so for a moment, then describes the row again.
  EXPECT_EQ(TextOf(StatusHandle(list)),
            L"Das Zeichen „Ā“ (U+0100) kann die Mapkey-Datei nicht darstellen; es wurde nicht "
            L"übernommen.");
  SendMessageW(FrameHandle(list), WM_TIMER, 1, 0);  // the note's time is up
  EXPECT_EQ(TextOf(StatusHandle(list)), described);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);
  SendMessageW(edit, WM_CHAR, 0x20AC, 0);  // the euro sign is in it
  EXPECT_EQ(TextOf(edit), L"M\u00FC\u20ACller");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(tables_.Entry(tables_.FindEntry(data::ParamGroup::Main, 1)).value, "M\xFC\x80ller");
}

// A row reached by keyboard (Tab, Enter, Shift+Tab round from the first row) has its whole
// value selected, so typing replaces it; a click leaves the caret where the edit puts it.
TEST_F(Win32Windows, KeyboardFocusSelectsTheWholeValue) {
  UseMarkFixtures();  // main rows: 4, 12,5, ja, 10, Lagerdeckel
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  const auto type = [](HWND edit, const std::wstring& text) {
    for (const wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
    return TextOf(edit);
  };
  ASSERT_EQ(GetFocus(), H(list, "Tex", 1));
  PressTab(list);
  ASSERT_EQ(GetFocus(), H(list, "Tex", 2));
  EXPECT_EQ(type(H(list, "Tex", 2), L"7"), L"7");  // not "12,57"
  PressKey(VK_RETURN);
  ASSERT_EQ(GetFocus(), H(list, "Tex", 3));
  EXPECT_EQ(type(H(list, "Tex", 3), L"YES"), L"YES");
  SetFocus(H(list, "Tex", 1));
  SendMessageW(H(list, "Tex", 1), EM_SETSEL, 0, 0);
  PressTab(list, /*back=*/true);
  ASSERT_EQ(GetFocus(), H(list, "Tex", 5));
  EXPECT_EQ(type(H(list, "Tex", 5), L"Welle"), L"Welle");  // not "WelleLagerdeckel"
  // A click: the edit's own focus, nothing selected by us.
  SendMessageW(H(list, "Tex", 4), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 5));
  SendMessageW(H(list, "Tex", 4), WM_LBUTTONUP, 0, MAKELPARAM(2, 5));
  ASSERT_EQ(GetFocus(), H(list, "Tex", 4));
  DWORD start = 0, end = 0;
  SendMessageW(H(list, "Tex", 4), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end);
}

TEST_F(Win32Windows, MarksOriginsBoldAndTheContextMenuPutsTheValueBack) {
  UseMarkFixtures();
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND masse = H(list, "Tex", 2);
  HWND anzahl = H(list, "Tex", 1);
  const auto background = [&](HWND edit) {
    HDC dc = GetDC(edit);
    SetBkColor(dc, RGB(1, 2, 3));
    SendMessageW(GetParent(edit), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(edit));
    const COLORREF c = GetBkColor(dc);
    ReleaseDC(edit, dc);
    return c;
  };
  EXPECT_EQ(background(masse), RGB(0xFF, 0xC8, 0x8C));
  EXPECT_NE(background(anzahl), RGB(0xFF, 0xC8, 0x8C));
  EXPECT_EQ(ToolTipOf(list, masse),
            L"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).\nAus dem "
            L"Modell\nVorgabe: 0");
  const auto weight = [](HWND edit) {
    LOGFONTW f{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof f, &f);
    return f.lfWeight;
  };
  EXPECT_LT(weight(anzahl), FW_BOLD);
  Type(list, "Tex", 2, L"12.5");
  EXPECT_NE(background(masse), RGB(0xFF, 0xC8, 0x8C));
  EXPECT_EQ(weight(masse), FW_BOLD);
  EXPECT_EQ(ToolTipOf(list, masse), L"In diesem Lauf eingegeben\nIm Modell: 12,5 · Vorgabe: 0");

  // Shift+F10 opens the context menu; its second item is "Vorgabe aus param.dat".
  SetFocus(masse);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &PickSecondMenuItem);
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = 0x80;
  SetKeyboardState(state);
  SendMessageW(masse, WM_SYSKEYDOWN, VK_F10, 0);
  state[VK_SHIFT] = 0;
  SetKeyboardState(state);
  KillTimer(nullptr, timer);
  EXPECT_EQ(TextOf(masse), L"0");
  EXPECT_LT(weight(masse), FW_BOLD);
}

// F1 on the main window: the box of paramkey --info, and the window stays.
TEST_F(Win32Windows, F1ShowsTheDefinitionFile) {
  Start();
  SetFocus(H(Main(), "Hauptparameter"));
  const auto seen = user_.Act([&] { PressKey(VK_F1); }, {{Answer::Ok}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find(L"Definitionsdatei: "), std::wstring::npos);
  EXPECT_NE(seen[0].text.find(L"SHA-256: "), std::wstring::npos);
  EXPECT_TRUE(IsWindowVisible(FrameHandle(Main())));
}

TEST_F(Win32Windows, SearchWithCtrlFAndF3AndTheInputBoxHasTheProgramsIcon) {
  UseMarkFixtures();
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  auto seen = user_.Act([&] { PressKey('F', true); }, {{Answer::Input, L"nge"}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, L"Suchen");
  EXPECT_TRUE(seen[0].windowIcon);
  EXPECT_EQ(GetFocus(), H(list, "Tex", 4));
  SetFocus(H(list, "Tex", 1));
  PressKey(VK_F3);
  EXPECT_EQ(GetFocus(), H(list, "Tex", 4));
  seen = user_.Act([&] { PressKey('F', true); }, {{Answer::Input, L"xyz"}, {Answer::Ok}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, L"\u201Exyz\u201C wurde nicht gefunden.");
}

TEST_F(Win32Windows, CutCaptionsEndInAnEllipsisAndShowTheirWholeText) {
  const std::string caption = "Oberfl\xE4\x63henbehandlung nach DIN EN ISO 1302";
  test::WriteBytes(dir_ / "long.dat",
                   "Kopf\r\nKURZ|Kurz|STRING||\r\nLANG|" + caption + "|STRING||\r\n");
  test::WriteBytes(dir_ / "param.inf",
                   "Liste\r\n---\r\nName Typ Wert\r\nKURZ STRING kurz\r\n"
                   "LANG STRING \"Lagerdeckel f\xFCr Welle \xD8 40 mit Passfeder "
                   "nach DIN 6885\"\r\n");
  paths_.definitionFile = dir_ / "long.dat";
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND longLabel = H(list, "Lab", 2);
  EXPECT_TRUE(GetWindowLongW(longLabel, GWL_STYLE) & SS_ENDELLIPSIS);
  EXPECT_EQ(ToolTipOf(list, H(list, "Lab", 1)), L"");
  EXPECT_EQ(ToolTipOf(list, longLabel), L"Oberflächenbehandlung nach DIN EN ISO 1302");
  EXPECT_EQ(ToolTipOf(list, H(list, "Tex", 2)),
            L"Lagerdeckel für Welle Ø 40 mit Passfeder nach DIN 6885\r\n\r\nAus dem Modell\n"
            L"Vorgabe: (leer)");
  EXPECT_EQ(ToolTipOf(list, H(list, "Tex", 1)), L"Aus dem Modell\nVorgabe: (leer)");
}

// The children relay the mouse to the tooltip themselves: resting on a cut caption shows it.
TEST_F(Win32Windows, TheMouseOnACutCaptionShowsItsTooltip) {
  test::WriteBytes(dir_ / "long.dat",
                   "Kopf\r\nLANG|Oberfl\xE4\x63henbehandlung nach DIN EN ISO 1302|STRING||\r\n");
  paths_.definitionFile = dir_ / "long.dat";
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND label = H(list, "Lab", 1);
  std::pair<HWND, HWND> tips(FrameHandle(list), nullptr);
  EnumThreadWindows(GetCurrentThreadId(), &FindToolTips, reinterpret_cast<LPARAM>(&tips));
  ASSERT_TRUE(tips.second);
  RECT r;
  GetWindowRect(label, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(label, WM_MOUSEMOVE, 0, MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2));
  // The mouse rests: the tooltip comes after its delay, with the messages the loop handles.
  const DWORD until = GetTickCount() + 5000;
  while (!IsWindowVisible(tips.second) && GetTickCount() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
  EXPECT_TRUE(IsWindowVisible(tips.second));
  EXPECT_EQ(TextOf(tips.second), L"Oberflächenbehandlung nach DIN EN ISO 1302");
}

TEST_F(Win32Windows, ATallerListShowsMoreRowsAndItsControlsStay) {
  UseMarkFixtures();
  Start();
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  HWND frame = FrameHandle(list);
  EXPECT_TRUE(GetWindowLongW(frame, GWL_STYLE) & WS_THICKFRAME);
  const RECT row2 = RectIn(frame, H(list, "Tex", 2));
  RECT outer, view;
  GetWindowRect(frame, &outer);
  GetClientRect(ViewportHandle(list), &view);
  SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + 100,
               SWP_NOMOVE | SWP_NOZORDER);
  RECT taller;
  GetClientRect(ViewportHandle(list), &taller);
  EXPECT_EQ(taller.bottom, view.bottom + 100);
  const RECT after = RectIn(frame, H(list, "Tex", 2));
  EXPECT_EQ(after.left, row2.left);
  EXPECT_EQ(after.top, row2.top);
}

}  // namespace
}  // namespace paramkey::ui::win32
