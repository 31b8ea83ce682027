// The message and input boxes of the Win32 backend under Wine: each stands centred on the
// window it belongs to, the input box is as tall as its prompt, and the box for memory that
// ran out while writing shows with operator new limited (allocation_limit.h). A timer inside
// the boxes' modal loops looks at each box and answers it.
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "allocation_limit.h"
#include "box_watch.h"
#include "ctrl_key.h"
#include "data/param_tables.h"
#include "test_support.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"
#include "window_test.h"

namespace paramkey::ui::win32 {
namespace {

namespace fs = std::filesystem;

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// What one box showed, where it stood and where its owner stood.
struct SeenBox {
  std::wstring text;  // the message, or the input box's prompt
  bool input = false;
  bool icon = false;
  HWND owner = nullptr;
  RECT box{}, ownerRect{};
  // Input box only, in the box's client coordinates; the prompt's text as measured here.
  RECT prompt{}, edit{}, cancel{};
  int promptTextHeight = 0;
  int dialogUnit = 0;  // 7 vertical dialog units in pixels, the template's margin
  int insideHeight = 0;
};

// The button to press; for an input box first the text to type over its own.
struct Press {
  enum Kind { Ok, Yes, No, Cancel } kind;
  std::wstring typed = {};
};

// Answers each box that opens while `action` runs, in order.
class BoxWatcher {
 public:
  std::vector<SeenBox> Act(const std::function<void()>& action, std::deque<Press> presses) {
    presses_ = std::move(presses);
    seen_.clear();
    BoxWatch::Run(action, [this](HWND box) { Poll(box); });
    EXPECT_TRUE(presses_.empty()) << presses_.size() << " box(es) expected but not shown";
    return seen_;
  }

 private:
  static RECT InBox(HWND box, HWND control) {
    RECT r = ScreenRect(control);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  void Poll(HWND box) {
    SeenBox s;
    s.owner = GetWindow(box, GW_OWNER);
    s.box = ScreenRect(box);
    if (s.owner) s.ownerRect = ScreenRect(s.owner);
    HWND edit = GetDlgItem(box, kInputEditId);
    s.input = edit != nullptr;
    if (s.input) {
      HWND prompt = GetDlgItem(box, kInputPromptId);
      s.text = TextOf(prompt);
      s.prompt = InBox(box, prompt);
      s.edit = InBox(box, edit);
      s.cancel = InBox(box, GetDlgItem(box, IDCANCEL));
      RECT text{0, 0, s.prompt.right - s.prompt.left, 0};
      HDC dc = GetDC(prompt);
      const HGDIOBJ old =
          SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(prompt, WM_GETFONT, 0, 0)));
      DrawTextW(dc, s.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, old);
      ReleaseDC(prompt, dc);
      s.promptTextHeight = text.bottom;
      RECT unit{0, 0, 0, 7};
      MapDialogRect(box, &unit);
      s.dialogUnit = unit.bottom;
      RECT inside;
      GetClientRect(box, &inside);
      s.insideHeight = inside.bottom;
    } else {
      s.text = TextOf(GetDlgItem(box, 0xFFFF));
      HWND icon = GetDlgItem(box, 1088);  // the message box's icon control
      s.icon = icon && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
    }
    seen_.push_back(s);
    int button = s.input ? IDCANCEL : GetDlgItem(box, IDNO) ? IDNO : IDOK;
    if (presses_.empty()) {
      ADD_FAILURE() << "unexpected box";
    } else {
      const Press p = presses_.front();
      presses_.pop_front();
      if (edit && !p.typed.empty())
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(p.typed.c_str()));
      button = p.kind == Press::Yes  ? IDYES
               : p.kind == Press::No ? IDNO
               : p.kind == Press::Ok ? IDOK
                                     : IDCANCEL;
    }
    // The question before writing answers Yes with "Trotzdem schreiben", anything else with
    // "Zurück".
    if (GetDlgItem(box, kQuestionWriteId))
      button = button == IDYES ? kQuestionWriteId : kQuestionBackId;
    SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
  }

  std::deque<Press> presses_;
  std::vector<SeenBox> seen_;
};

// The box's middle is the owner's, to the pixel (halving rounds).
void ExpectCentredOn(const SeenBox& s, HWND frame) {
  EXPECT_EQ(s.owner, frame);
  const auto middle = [](LONG a, LONG b) { return (a + b) / 2.0; };
  EXPECT_NEAR(middle(s.box.left, s.box.right), middle(s.ownerRect.left, s.ownerRect.right), 1.0);
  EXPECT_NEAR(middle(s.box.top, s.box.bottom), middle(s.ownerRect.top, s.ownerRect.bottom), 1.0);
}

class Win32Boxes : public WindowTest {
 protected:
  void SetUp() override {
    UseFiles("win32_param.dat", "win32_param.inf");
    if (IsSkipped()) return;
    Start();
  }
  Window& Main() { return app_->Main().Form(); }
  Window& List(data::ParamGroup group) { return app_->List(group).Form(); }
  void Click(Window& w, const std::string& name) {
    SendMessageW(ControlHandle(w, name), BM_CLICK, 0, 0);
  }
  void Menu(Window& w, const std::string& command) {
    SendMessageW(FrameHandle(w), WM_COMMAND, MAKEWPARAM(MenuCommandId(w, command), 0), 0);
  }
  // Away from the middle of the screen, so that a box centred there would show.
  static void MoveAside(Window& w) {
    SetWindowPos(FrameHandle(w), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }

  BoxWatcher user_;
};

// The question, the search, its "not found" and the new parameter's name: each box stands on
// the window it was asked from.
TEST_F(Win32Boxes, EveryBoxStandsCentredOnTheWindowItBelongsTo) {
  MoveAside(Main());
  auto seen = user_.Act([&] { Click(Main(), "Abbruch"); }, {{Press::No}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, L"Wirklch ? ");
  ExpectCentredOn(seen[0], FrameHandle(Main()));

  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  MoveAside(list);
  SetFocus(ControlHandle(list, "Tex", 1));
  const auto search = [&] { PressCtrl(*toolkit_, 'F'); };
  // The search box, answered with a text found nowhere: then the message about it.
  seen = user_.Act(search, {{Press::Ok, L"xyz"}, {Press::Ok}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].input);
  EXPECT_EQ(seen[1].text, L"\u201Exyz\u201C wurde nicht gefunden.");
  for (const SeenBox& s : seen) {
    SCOPED_TRACE(std::string(s.text.begin(), s.text.end()));
    ExpectCentredOn(s, FrameHandle(list));
  }

  Menu(list, "M_zurück");
  Click(Main(), "CSpezial");
  Window& special = List(data::ParamGroup::Special);
  MoveAside(special);
  seen = user_.Act([&] { Menu(special, "M_Neu"); }, {{Press::Cancel}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].input);
  ExpectCentredOn(seen[0], FrameHandle(special));
}

// The edit field stands right under the prompt's last line (or under the buttons beside a
// short prompt), whatever the prompt's length: no empty band, no line cut off.
TEST_F(Win32Boxes, TheInputBoxIsAsTallAsItsPrompt) {
  struct Case {
    const char* name;
    const char16_t* prompt;
  };
  for (const Case& c : {Case{"one line", u"Suchen nach:"},
                        Case{"six lines", u"Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5\nZeile 6"},
                        Case{"wrapped",
                             u"Geben Sie den Namen für den neuen Parameter ein: "
                             u"Buchstaben, Ziffern und der Unterstrich, ohne "
                             u"Leerzeichen, höchstens einunddreißig Zeichen lang."}}) {
    SCOPED_TRACE(c.name);
    const auto seen =
        user_.Act([&] { toolkit_->InputBox(c.prompt, u"Titel", u""); }, {{Press::Cancel}});
    ASSERT_EQ(seen.size(), 1u);
    const SeenBox& s = seen[0];
    EXPECT_GE(s.prompt.bottom - s.prompt.top, s.promptTextHeight);
    const LONG above = std::max(s.prompt.top + s.promptTextHeight, s.cancel.bottom);
    EXPECT_GE(s.edit.top, above);
    EXPECT_LE(s.edit.top - above, s.dialogUnit + 1);
    EXPECT_LE(s.insideHeight - s.edit.bottom, s.dialogUnit + 1);
  }
}

// Memory that runs out while PARAMETER SETZEN writes a large value: the system's stop box
// says so on the main window, nothing is written, and the next click writes.
TEST_F(Win32Boxes, RunningOutOfMemoryWhileWritingShowsTheBoxAndKeepsTheWindow) {
  Click(Main(), "Hauptparameter");
  Window& list = List(data::ParamGroup::Main);
  const std::wstring value(size_t{1} << 20, L'x');
  SendMessageW(ControlHandle(list, "Tex", 1), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(value.c_str()));
  Menu(list, "M_zurück");
  std::vector<SeenBox> seen;
  const long refused = test::AllocationLimit::Refused();
  {
    test::AllocationLimit limit(size_t{1} << 19);
    seen = user_.Act([&] { Click(Main(), "Setzen"); }, {{Press::Yes}, {Press::Ok}});
  }
  EXPECT_GT(test::AllocationLimit::Refused(), refused);
  ASSERT_EQ(seen.size(), 2u);  // the question about marked values, then the box
  EXPECT_EQ(seen[1].text.rfind(L"Der Arbeitsspeicher reicht nicht aus, um die Mapkey-Datei zu "
                               L"schreiben.",
                               0),
            0u);
  EXPECT_TRUE(seen[1].icon);
  ExpectCentredOn(seen[1], FrameHandle(Main()));
  EXPECT_TRUE(IsWindowVisible(FrameHandle(Main())));
  EXPECT_FALSE(fs::exists(dir_ / "parameter_tmp.pro"));
  EXPECT_EQ(TextOf(ControlHandle(list, "Tex", 1)), value);

  user_.Act([&] { Click(Main(), "Setzen"); }, {{Press::Yes}});
  ASSERT_TRUE(fs::exists(dir_ / "parameter_tmp.pro"));
  EXPECT_NE(test::ReadBytes(dir_ / "parameter_tmp.pro").find(std::string(value.size(), 'x')),
            std::string::npos);
}

}  // namespace
}  // namespace paramkey::ui::win32
