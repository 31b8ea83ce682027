// Which controls a backend realises for a scrolling list, and Tab through rows that have no
// native control (ui/toolkit/row_view.h), on the shared state alone.
#include "ui/toolkit/row_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "recording_toolkit.h"

namespace paramkey::ui {
namespace {

using ::testing::ElementsAre;
using testing::RecordingToolkit;

constexpr float kPitch = 382.5f;  // a list's rows: one and a half label heights apart

ControlDesign Design(ControlKind kind, const char* name, float left, int tab) {
  ControlDesign c;
  c.kind = kind;
  c.name = name;
  c.index = 1;
  c.left = left;
  c.top = 240;
  c.width = 2000;
  c.height = kind == ControlKind::TextBox ? 285 : 255;
  c.tabIndex = tab;
  return c;
}

struct NoEvents : WindowHandler {};

// A list window of `rows` rows built the way the list logic builds them: label, text box and
// a disabled check box per row, each row kPitch below the one above.
class ListOfRows : public ::testing::Test {
 protected:
  void Build(int rows) {
    WindowDesign w;
    w.name = "FListe";
    w.clientWidth = 6000;
    w.outerHeight = 1515;
    ControlDesign check = Design(ControlKind::CheckBox, "Chk", 5880, 2);
    check.enabled = false;
    w.controls = {Design(ControlKind::Label, "Lab", 240, 0),
                  Design(ControlKind::TextBox, "Tex", 3240, 1), check};
    window_ = &toolkit_.CreateWindow(w, events_);
    for (int row = 2; row <= rows; ++row)
      for (const char* name : {"Lab", "Tex", "Chk"}) {
        Control& c = window_->CreateMember(name, row);
        c.SetTop(240 + kPitch * static_cast<float>(row - 1));
        c.SetVisible(true);
      }
    view_ = std::make_unique<RowView>(State());
  }
  WindowState& State() { return static_cast<WindowState&>(*window_); }
  std::vector<std::string> Wanted() const {
    std::vector<std::string> labels;
    for (const ControlState* c : view_->WantedControls()) labels.push_back(c->Label());
    return labels;
  }
  ControlState& Tex(int row) { return State().Get("Tex", row); }

  RecordingToolkit toolkit_;
  NoEvents events_;
  Window* window_ = nullptr;
  std::unique_ptr<RowView> view_;
};

TEST_F(ListOfRows, OnlyTheRowsInTheViewportAndItsMarginAreWanted) {
  Build(5000);
  EXPECT_TRUE(view_->WantedControls().empty());  // no viewport yet: nothing on the screen
  // Rows 1000 to 1003 cross this band; the margin (two rows) adds 998, 999, 1004 and 1005.
  const float top = 240 + kPitch * 999;
  view_->SetViewport(top, 3 * kPitch + 100);
  EXPECT_THAT(Wanted(), ElementsAre("Lab(998)", "Tex(998)", "Chk(998)", "Lab(999)", "Tex(999)",
                                    "Chk(999)", "Lab(1000)", "Tex(1000)", "Chk(1000)", "Lab(1001)",
                                    "Tex(1001)", "Chk(1001)", "Lab(1002)", "Tex(1002)", "Chk(1002)",
                                    "Lab(1003)", "Tex(1003)", "Chk(1003)", "Lab(1004)", "Tex(1004)",
                                    "Chk(1004)", "Lab(1005)", "Tex(1005)", "Chk(1005)"));
  for (const ControlState* c : view_->WantedControls()) EXPECT_TRUE(view_->Wanted(*c));
  EXPECT_FALSE(view_->Wanted(Tex(997)));
  EXPECT_FALSE(view_->Wanted(Tex(1006)));

  // The focus keeps its native control wherever it is.
  view_->SetFocus(&Tex(1));
  const std::vector<std::string> wanted = Wanted();
  EXPECT_EQ(wanted.back(), "Tex(1)");
  EXPECT_EQ(wanted.size(), size_t{25});
}

TEST_F(ListOfRows, AMovedControlIsFoundAtItsNewPlace) {
  Build(100);
  view_->SetViewport(0, 1000);
  EXPECT_FALSE(view_->Wanted(Tex(80)));
  Tex(80).SetTop(300);
  view_->Moved();
  const std::vector<std::string> wanted = Wanted();
  EXPECT_NE(std::find(wanted.begin(), wanted.end(), "Tex(80)"), wanted.end());
  EXPECT_TRUE(view_->Wanted(Tex(80)));
}

TEST_F(ListOfRows, TabWalksEveryRowRoundAndSkipsHiddenOnes) {
  Build(5000);
  EXPECT_EQ(view_->NextFocus(true), &Tex(1));  // no focus yet: the start of the order
  EXPECT_EQ(view_->NextFocus(false), &Tex(5000));
  view_->SetFocus(&Tex(1));
  for (int row = 2; row <= 5000; ++row) {
    ControlState* next = view_->NextFocus(true);
    ASSERT_EQ(next, &Tex(row));  // labels and the disabled check boxes take no focus
    view_->SetFocus(next);
  }
  EXPECT_EQ(view_->NextFocus(true), &Tex(1));
  Tex(4999).SetVisible(false);
  EXPECT_EQ(view_->NextFocus(false), &Tex(4998));

  // A row added later joins the end of the order.
  Control& added = window_->CreateMember("Tex", 5001);
  added.SetVisible(true);
  view_->MemberAdded();
  EXPECT_EQ(view_->NextFocus(true), &Tex(5001));
}

TEST_F(ListOfRows, TheViewportMovesJustEnoughToShowTheFocusedRow) {
  Build(200);
  view_->SetViewport(0, 4000);
  EXPECT_EQ(view_->TopShowing(Tex(3), 90), 0);  // in view: stays
  // Row 20 lies below: its bottom and the room come to the viewport's bottom edge.
  const float bottom = 240 + kPitch * 19 + 285 + 90;
  EXPECT_FLOAT_EQ(view_->TopShowing(Tex(20), 90), bottom - 4000);
  view_->SetViewport(30000, 4000);
  EXPECT_FLOAT_EQ(view_->TopShowing(Tex(20), 90), 240 + kPitch * 19 - 90);
  EXPECT_EQ(view_->TopShowing(Tex(1), 1000), 0);  // never above the inside's top
}

}  // namespace
}  // namespace paramkey::ui
