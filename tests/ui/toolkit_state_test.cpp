// The state every backend shares (ui/toolkit/toolkit_state.h), on controls without a native
// counterpart and through the recording double, which adds nothing to it but a log.
#include "ui/toolkit/toolkit_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "recording_toolkit.h"
#include "ui/toolkit/row_view.h"

namespace paramkey::ui {
namespace {

using ::testing::ElementsAre;
using testing::RecordingToolkit;

ControlDesign Design(ControlKind kind, const char* name, int index, int tab) {
  ControlDesign c;
  c.kind = kind;
  c.name = name;
  c.index = index;
  c.caption = u"Entwurf";
  c.left = 120;
  c.top = 240;
  c.width = 2415;
  c.height = 285;
  c.tabIndex = tab;
  return c;
}

WindowDesign WindowOf(std::vector<ControlDesign> controls) {
  WindowDesign w;
  w.name = "FTest";
  w.clientWidth = 6000;
  w.clientHeight = 3000;
  w.controls = std::move(controls);
  return w;
}

struct Events : WindowHandler {
  std::vector<std::string> seen;
  std::function<void()> onLoad;
  void Load() override {
    seen.push_back("Load");
    if (onLoad) onLoad();
  }
  void Click(const std::string& control, int index) override {
    seen.push_back("Click " + ControlLabel(control, index));
  }
  void MenuClick(const std::string& command) override { seen.push_back("Menu " + command); }
  void CloseRequested() override { seen.push_back("Close"); }
};

// FTest with the array Tex (its first member first in the tab order) and the button Setzen.
testing::RecordingWindow& RowsAndAButton(RecordingToolkit& toolkit, WindowHandler& handler) {
  toolkit.CreateWindow(WindowOf({Design(ControlKind::TextBox, "Tex", 1, 0),
                                 Design(ControlKind::Button, "Setzen", 0, 1)}),
                       handler);
  return toolkit.WindowNamed("FTest");
}

// A window of no window system: the shared state alone, with the shared failure.
class BareWindow final : public WindowState {
 public:
  BareWindow(ToolkitState& toolkit, const WindowDesign& design, WindowHandler& handler)
      : WindowState(toolkit, design, handler) {
    CreateControls();
  }
};

TEST(ToolkitState, ANewMemberTakesTheLowestMembersPlaceButStartsEmptyHiddenAndUnchecked) {
  for (const ControlKind kind :
       {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox, ControlKind::Button}) {
    SCOPED_TRACE(static_cast<int>(kind));
    RecordingToolkit toolkit;
    Events events;
    ControlDesign disabled = Design(kind, "Off", 1, 5);
    disabled.enabled = false;
    Window& w = toolkit.CreateWindow(WindowOf({Design(kind, "A", 1, 3), disabled}), events);
    Control& lowest = w.Get("A", 1);
    lowest.SetTop(622.5f);  // the member copies where the lowest stands now
    lowest.SetText(u"geändert");
    lowest.SetChecked(true);

    const Control& member = w.CreateMember("A", 4);
    EXPECT_EQ(member.Text(), u"");
    EXPECT_FALSE(member.Visible());
    EXPECT_FALSE(member.Checked());
    EXPECT_TRUE(member.Enabled());
    EXPECT_EQ(member.Left(), 120);
    EXPECT_EQ(member.Top(), 622.5f);
    EXPECT_EQ(member.Width(), 2415);
    EXPECT_EQ(member.Height(), 285);
    EXPECT_FALSE(w.CreateMember("Off", 2).Enabled());
    EXPECT_EQ(lowest.Text(), u"geändert");
  }
}

TEST(ToolkitState, TheTabOrderIsTheDesignsAndCreatedMembersJoinItsEnd) {
  RecordingToolkit toolkit;
  Events events;
  ControlDesign disabled = Design(ControlKind::CheckBox, "Chk", 1, 3);
  disabled.enabled = false;
  toolkit.CreateWindow(
      WindowOf({
          Design(ControlKind::Button, "Setzen", 0, 2), Design(ControlKind::TextBox, "Tex", 1, 0),
          Design(ControlKind::Label, "Lab", 1, 1),  // labels take no focus
          disabled, Design(ControlKind::Button, "Ohne", 0, -1),
          Design(ControlKind::Button, "Erst", 0, 1),
          Design(ControlKind::Button, "Dann", 0, 1),  // a tie: design order
      }),
      events);
  testing::RecordingWindow& w = toolkit.WindowNamed("FTest");
  EXPECT_THAT(w.FocusOrder(), ElementsAre("Tex(1)", "Erst", "Dann", "Setzen"));

  w.CreateMember("Tex", 3).SetVisible(true);
  w.CreateMember("Tex", 2).SetVisible(true);
  EXPECT_THAT(w.FocusOrder(), ElementsAre("Tex(1)", "Erst", "Dann", "Setzen", "Tex(3)", "Tex(2)"));
  w.Get("Tex", 1).SetVisible(false);
  w.Show();
  EXPECT_EQ(w.Focused(), "Erst");  // the first visible of the tab order
}

TEST(ToolkitState, TheStateNeedsNoNativeControl) {
  RecordingToolkit toolkit;
  Events events;
  BareWindow w(toolkit,
               WindowOf({Design(ControlKind::CheckBox, "Chk", 1, 2),
                         Design(ControlKind::Button, "Setzen", 0, 1)}),
               events);
  Control& box = w.Get("Chk", 1);
  box.SetText(u"Prüfer");
  box.SetTop(1000);
  box.SetVisible(false);
  box.SetChecked(true);
  EXPECT_EQ(box.Text(), u"Prüfer");
  EXPECT_EQ(box.Top(), 1000);
  EXPECT_FALSE(box.Visible());
  EXPECT_TRUE(box.Checked());
  // A button has no checked state: nothing changes, no click.
  w.Get("Setzen").SetChecked(true);
  EXPECT_FALSE(w.Get("Setzen").Checked());
  EXPECT_THAT(events.seen, ElementsAre("Click Chk(1)"));
}

TEST(ToolkitState, LoadComesOnceWithTheFirstShowAndNothingIsRaisedAfterTheEnd) {
  RecordingToolkit toolkit;
  Events main;
  Events ending;
  ending.onLoad = [&] { toolkit.EndProgram(1); };
  Window& first =
      toolkit.CreateWindow(WindowOf({Design(ControlKind::CheckBox, "Chk", 1, 0)}), main);
  WindowDesign other = WindowOf({});
  other.name = "FOther";
  Window& second = toolkit.CreateWindow(other, ending);

  first.Show();
  first.Hide();
  first.Show();
  EXPECT_THAT(main.seen, ElementsAre("Load"));
  EXPECT_TRUE(first.Visible());

  second.Show();  // its load ends the program: never shown
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(first.Visible());
  second.Show();
  EXPECT_THAT(ending.seen, ElementsAre("Load"));
  first.Get("Chk", 1).SetChecked(true);
  EXPECT_TRUE(first.Get("Chk", 1).Checked());
  EXPECT_THAT(main.seen, ElementsAre("Load"));  // no click after the end
  EXPECT_EQ(toolkit.Run(), 1);
}

// A closed drop-down lists a text its values lack first, so that the value the model held
// stays shown and can be picked again; the values stay as given.
TEST(ToolkitState, AClosedDropDownListsATextItLacksFirst) {
  const std::vector<std::u16string> values{u"S235JR", u"S355J2"};
  struct Case {
    const char* name;
    std::u16string heldBefore;  // the text box's text when it becomes a drop-down
    std::u16string setAfter;    // then set from code (empty: nothing set)
    ControlKind kind;
    std::vector<std::u16string> entries;
  } const cases[] = {
      {"ListedValue", u"S355J2", u"", ControlKind::ClosedDropDown, values},
      {"ValueItLacks", u"St37", u"", ControlKind::ClosedDropDown, {u"St37", u"S235JR", u"S355J2"}},
      {"EmptyValue", u"", u"", ControlKind::ClosedDropDown, {u"", u"S235JR", u"S355J2"}},
      // Exactly: case and blanks count.
      {"OtherCase", u"s235jr", u"", ControlKind::ClosedDropDown, {u"s235jr", u"S235JR", u"S355J2"}},
      {"LackedThenListed",
       u"St37",
       u"S235JR",
       ControlKind::ClosedDropDown,
       {u"St37", u"S235JR", u"S355J2"}},
      {"LackedThenOtherLacked",
       u"St37",
       u"St52",
       ControlKind::ClosedDropDown,
       {u"St52", u"S235JR", u"S355J2"}},
      {"ListedThenLacked",
       u"S235JR",
       u"St52",
       ControlKind::ClosedDropDown,
       {u"St52", u"S235JR", u"S355J2"}},
      // An open one takes any text: its list stays the values.
      {"OpenValueItLacks", u"St37", u"St52", ControlKind::OpenDropDown, values},
      {"TextBox", u"St37", u"", ControlKind::TextBox, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingToolkit toolkit;
    Events events;
    Window& w = toolkit.CreateWindow(WindowOf({Design(ControlKind::TextBox, "Tex", 1, 0)}), events);
    Control& tex = w.Get("Tex", 1);
    tex.SetText(c.heldBefore);
    tex.SetDropDown(c.kind, values);
    if (!c.setAfter.empty()) tex.SetText(c.setAfter);
    const auto& state = static_cast<const ControlState&>(tex);
    EXPECT_EQ(state.Kind(), c.kind);
    EXPECT_EQ(state.Entries(), c.entries);
    EXPECT_EQ(tex.Text(), c.setAfter.empty() ? c.heldBefore : c.setAfter);
    EXPECT_EQ(tex.Width(), 2415);  // in place of the text box, at its size
    EXPECT_TRUE(state.TakesFocus());
  }
}

// Picking raises Change as typing does; a closed list takes nothing it does not list, and a
// drop-down's Enter is the window's, as a text box's.
TEST(ToolkitState, ADropDownRaisesChangeForAPickAndEnterAsATextBox) {
  struct Seen : Events {
    void Change(const std::string& control, int index) override {
      seen.push_back("Change " + ControlLabel(control, index));
    }
    void Enter(const std::string& control, int index) override {
      seen.push_back("Enter " + ControlLabel(control, index));
    }
  } events;
  RecordingToolkit toolkit;
  Window& w = toolkit.CreateWindow(WindowOf({Design(ControlKind::TextBox, "Tex", 1, 0),
                                             Design(ControlKind::TextBox, "Tex", 2, 1)}),
                                   events);
  testing::RecordingWindow& rw = toolkit.WindowNamed("FTest");
  w.Get("Tex", 1).SetText(u"St37");
  w.Get("Tex", 1).SetDropDown(ControlKind::ClosedDropDown, {u"S235JR", u"S355J2"});
  w.Get("Tex", 2).SetDropDown(ControlKind::OpenDropDown, {u"YES", u"NO"});
  rw.Get("Tex", 1).Pick(u"S355J2");
  rw.Get("Tex", 1).Pick(u"St37");  // back to the held value
  EXPECT_NONFATAL_FAILURE(rw.Get("Tex", 1).Pick(u"S275"), "offers no entry S275");
  EXPECT_NONFATAL_FAILURE(rw.Get("Tex", 1).Type(u"S3"), "is picked from, not typed into");
  rw.Get("Tex", 2).Type(u"YES ");  // open: any text
  rw.Get("Tex", 2).Pick(u"NO");
  rw.Show();
  rw.UserFocus("Tex", 2);
  rw.UserEnter();
  EXPECT_EQ(w.Get("Tex", 1).Text(), u"St37");
  EXPECT_EQ(w.Get("Tex", 2).Text(), u"NO");
  EXPECT_THAT(events.seen, ElementsAre("Change Tex(1)", "Change Tex(1)", "Change Tex(2)",
                                       "Change Tex(2)", "Load", "Enter Tex(2)"));
  // Back to a text box: the value stays, nothing is listed.
  w.Get("Tex", 1).SetDropDown(ControlKind::TextBox, {u"S235JR"});
  EXPECT_EQ(w.Get("Tex", 1).Text(), u"St37");
  EXPECT_THAT(rw.Get("Tex", 1).Entries(), ::testing::IsEmpty());
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(ToolkitStateDeathTest, AControlThatDoesNotExistIsReportedAndEndsTheProgramInEveryBuild) {
  RecordingToolkit toolkit;
  Events events;
  BareWindow w(toolkit, WindowOf({Design(ControlKind::TextBox, "Tex", 1, 0)}), events);
  EXPECT_DEATH(w.Get("Tex", 3), "^paramkey: FTest has no control Tex\\(3\\)\n");
  EXPECT_DEATH(w.Get("Setzen"), "^paramkey: FTest has no control Setzen\n");
  EXPECT_DEATH(w.CreateMember("Lab", 2), "^paramkey: FTest has no control array Lab\n");
  EXPECT_DEATH(w.CreateMember("Tex", 1), "^paramkey: FTest has Tex\\(1\\) already\n");
}
#endif

TEST(ToolkitState, TheRecordingDoubleFailsTheTestInsteadOfEndingIt) {
  RecordingToolkit toolkit;
  Events events;
  Window& w = toolkit.CreateWindow(WindowOf({}), events);
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(w.Get("Tex", 3), std::logic_error),
                          "FTest has no control Tex(3)");
}

// Page Up/Down and Ctrl+Home/End in a list of 40 rows one row pitch apart (240, 622.5, …),
// of which a page of 7650 twips shows 20: the focus moves by the keyboard's way, to exact rows.
TEST(ToolkitState, PageAndJumpKeysMoveTheFocusThroughTheRows) {
  const struct {
    const char* name;
    int from;
    Key key;
    float page;
    const char* focus;  // logged, or nullptr: the focus stays where it is
  } cases[] = {
      {"a page down keeps the old row on the screen", 1, Key::PageDown, 7650, "Tex(20)"},
      {"and the next page", 20, Key::PageDown, 7650, "Tex(39)"},
      {"the last page is shorter", 39, Key::PageDown, 7650, "Tex(40)"},
      {"nothing below the last row", 40, Key::PageDown, 7650, nullptr},
      {"a page up", 40, Key::PageUp, 7650, "Tex(21)"},
      {"the first page is shorter", 5, Key::PageUp, 7650, "Tex(1)"},
      {"nothing above the first row", 1, Key::PageUp, 7650, nullptr},
      {"a page lower than a row still moves one row", 7, Key::PageDown, 200, "Tex(8)"},
      {"no page known yet: one row", 7, Key::PageUp, 0, "Tex(6)"},
      {"Ctrl+End", 3, Key::CtrlEnd, 7650, "Tex(40)"},
      {"Ctrl+Home", 33, Key::CtrlHome, 7650, "Tex(1)"},
      {"Ctrl+Home in the first row selects its value anew", 1, Key::CtrlHome, 7650, "Tex(1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingToolkit toolkit;
    Events events;
    testing::RecordingWindow& w = RowsAndAButton(toolkit, events);
    for (int i = 2; i <= 40; ++i) {
      Control& row = w.CreateMember("Tex", i);
      row.SetTop(240 + 382.5f * static_cast<float>(i - 1));
      row.SetVisible(true);
    }
    w.SetPageHeight(c.page);
    w.Show();
    w.UserFocus("Tex", c.from);
    toolkit.ClearLog();
    w.UserKey(c.key);
    if (c.focus)
      EXPECT_THAT(toolkit.Log(), ElementsAre(std::string("FTest.") + c.focus + ".Focus"));
    else
      EXPECT_THAT(toolkit.Log(), ElementsAre());
  }
}

TEST(ToolkitState, PageKeysSkipRowsThatTakeNoFocusAndLeaveOtherControlsAlone) {
  RecordingToolkit toolkit;
  Events events;
  WindowDesign design = WindowOf(
      {Design(ControlKind::TextBox, "Tex", 1, 0), Design(ControlKind::Button, "Setzen", 0, 1)});
  Window& w = toolkit.CreateWindow(design, events);
  testing::RecordingWindow& r = toolkit.WindowNamed("FTest");
  for (int i = 2; i <= 4; ++i) {
    Control& row = w.CreateMember("Tex", i);
    row.SetTop(240 + 382.5f * static_cast<float>(i - 1));
    row.SetVisible(i != 4);  // the last row is hidden
  }
  w.Show();
  r.UserFocus("Tex", 1);
  toolkit.ClearLog();
  EXPECT_TRUE(r.RaiseKey(Key::CtrlEnd));
  EXPECT_TRUE(r.RaiseKey(Key::PageDown));  // from row 3, the last that shows: nothing
  EXPECT_THAT(toolkit.Log(), ElementsAre("FTest.Tex(3).Focus"));
  // A control of no array: the keys are the control's own (a button, a single box).
  r.UserFocus("Setzen");
  for (const Key key : {Key::PageUp, Key::PageDown, Key::CtrlHome, Key::CtrlEnd})
    EXPECT_FALSE(r.RaiseKey(key));
  EXPECT_EQ(r.Focused(), "Setzen");

  // A window whose design gives one of the keys a command raises that command.
  RecordingToolkit other;
  Events commands;
  design.name = "FOther";
  design.keys = {{Key::PageDown, "Weiter"}};
  Window& o = other.CreateWindow(design, commands);
  o.Show();
  other.WindowNamed("FOther").UserFocus("Tex", 1);
  other.WindowNamed("FOther").UserKey(Key::PageDown);
  EXPECT_THAT(commands.seen, ElementsAre("Load", "Menu Weiter"));
}

// A list's rows made as a backend that shows a part makes them: row i of the Tex array is
// created (at its row's top, shown) and filled when first needed, once.
struct Rows : RowMaker {
  explicit Rows(Window& w) : window(w) {}
  void CreateRow(int row) override {
    made.push_back("Create " + std::to_string(row));
    Control& tex = window.CreateMember("Tex", row);
    tex.SetTop(240 + 382.5f * static_cast<float>(row - 1));
    tex.SetVisible(true);
  }
  void FillRow(int row) override {
    made.push_back("Fill " + std::to_string(row));
    window.Get("Tex", row)
        .SetText(u"Wert " + std::u16string(1, static_cast<char16_t>(u'0' + row % 10)));
  }
  Window& window;
  std::vector<std::string> made;
};

TEST(ToolkitState, RowsMadeWhenNeededComeOnceAsTheyAreAskedFor) {
  RecordingToolkit toolkit;
  Events events;
  testing::RecordingWindow& w = RowsAndAButton(toolkit, events);
  w.MakeRowsWhenNeeded();
  Rows rows(w);
  w.MakeRows(40, 382.5f, rows);
  EXPECT_THAT(rows.made, ElementsAre("Fill 1"));
  EXPECT_FALSE(w.Has("Tex", 2));
  EXPECT_FALSE(w.RowMade(2));
  EXPECT_TRUE(w.RowMade(41));  // no row of MakeRows
  // Where the controls end, the last row not made yet included: row 40's bottom.
  EXPECT_EQ(w.ContentBottom(), 240 + 382.5f * 39 + 285);
  EXPECT_FALSE(w.Has("Tex", 40));

  // Get makes its row, once.
  EXPECT_EQ(w.Get("Tex", 7).Text(), u"Wert 7");
  EXPECT_EQ(w.Get("Tex", 7).Top(), 240 + 382.5f * 6);
  EXPECT_TRUE(w.RowMade(7));
  // A band of the inside: the rows that reach into it (row 10 ends at 3727.5, row 12 starts
  // at 4447.5).
  w.MakeRowsBetween(3700, 4447);
  EXPECT_THAT(rows.made, ElementsAre("Fill 1", "Create 7", "Fill 7", "Create 10", "Fill 10",
                                     "Create 11", "Fill 11"));
  // Tab walks the rows in their order, whichever came first, and reaches the next row and,
  // round from the first, the last.
  rows.made.clear();
  RowView view(w);
  view.SetFocus(&w.Get("Tex", 11));
  EXPECT_EQ(view.NextFocus(true)->Label(), "Tex(12)");
  view.SetFocus(&w.Get("Tex", 1));
  EXPECT_EQ(view.NextFocus(false)->Label(), "Tex(40)");
  EXPECT_THAT(w.FocusOrder(), ElementsAre("Tex(1)", "Setzen", "Tex(2)", "Tex(7)", "Tex(10)",
                                          "Tex(11)", "Tex(12)", "Tex(40)"));
  // The keys of a row make the rows they reach.
  EXPECT_EQ(w.RowKeyTarget(w.Get("Tex", 12), Key::PageDown)->Label(), "Tex(13)");
  EXPECT_EQ(w.RowKeyTarget(w.Get("Tex", 13), Key::PageUp)->Label(), "Tex(12)");
  EXPECT_THAT(rows.made, ElementsAre("Create 12", "Fill 12", "Create 2", "Fill 2", "Create 40",
                                     "Fill 40", "Create 13", "Fill 13"));
  // The screen's band (and the room beyond it) makes its rows for the backend.
  view.SetViewport(240 + 382.5f * 19, 700);
  std::vector<std::string> wanted;
  for (const ControlState* c : view.WantedControls())
    if (c->Index() > 0) wanted.push_back(c->Label());
  EXPECT_THAT(wanted, ElementsAre("Tex(18)", "Tex(19)", "Tex(20)", "Tex(21)", "Tex(22)", "Tex(23)",
                                  "Tex(1)"));

  // Once the program has ended, no row is made: the logic may be gone.
  rows.made.clear();
  toolkit.EndProgram(0);
  w.MakeRowsBetween(0, 20000);
  view.SetFocus(&w.Get("Tex", 23));
  view.NextFocus(true);
  EXPECT_THAT(rows.made, ElementsAre());
}

}  // namespace
}  // namespace paramkey::ui
