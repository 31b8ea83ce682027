// The bookkeeping of native controls that both backends share (ui/toolkit/native_pool.h),
// against a backend that records what it is asked to do.
#include "ui/toolkit/native_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_toolkit.h"

namespace paramkey::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingToolkit;

constexpr float kPitch = 382.5f;

struct NoEvents : WindowHandler {};

// Natives are numbers, 0 for none.
using Native = long;

class Recorder : public NativePool<Native>::Backend {
 public:
  bool live = true;
  std::vector<std::string> calls;
  std::unordered_map<const ControlState*, Native> held;

  bool Live() const override { return live; }
  Native Realise(ControlState& control, Native reuse) override {
    const Native native = reuse ? reuse : ++made_;
    calls.push_back((reuse ? "take " : "make ") + std::to_string(native) + " " + control.Label());
    held[&control] = native;
    return native;
  }
  Native Release(ControlState& control) override {
    const Native native = held[&control];
    held.erase(&control);
    calls.push_back("release " + std::to_string(native) + " " + control.Label());
    return native;
  }
  void Park(Native native) override { calls.push_back("park " + std::to_string(native)); }

 private:
  Native made_ = 0;
};

// Five rows of one text box each, kPitch apart; the viewport shows about one row.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowDesign w;
    w.name = "FListe";
    ControlDesign tex;
    tex.kind = ControlKind::TextBox;
    tex.name = "Tex";
    tex.index = 1;
    tex.top = 0;
    tex.width = 2000;
    tex.height = 285;
    tex.tabIndex = 1;
    w.controls = {tex};
    window_ = &static_cast<WindowState&>(toolkit_.CreateWindow(w, events_));
    for (int row = 2; row <= 5; ++row) {
      Control& c = window_->CreateMember("Tex", row);
      c.SetTop(kPitch * static_cast<float>(row - 1) * 4);  // far apart: outside the margin
      c.SetVisible(true);
    }
    pool_ = std::make_unique<NativePool<Native>>(*window_, backend_);
  }
  ControlState& Tex(int row) { return window_->Get("Tex", row); }
  void Show(float top) {
    pool_->View().SetViewport(top, 300);
    pool_->Sync();
  }

  RecordingToolkit toolkit_;
  NoEvents events_;
  WindowState* window_ = nullptr;
  Recorder backend_;
  std::unique_ptr<NativePool<Native>> pool_;
};

TEST_F(Pool, NothingIsRealisedUntilTheWindowIsLiveThenTheViewIs) {
  backend_.live = false;
  Show(0);
  pool_->Update(Tex(1));
  EXPECT_THAT(backend_.calls, IsEmpty());
  backend_.live = true;
  pool_->Sync();
  EXPECT_THAT(backend_.calls, ElementsAre("make 1 Tex(1)"));
  EXPECT_EQ(pool_->ControlOf(1), &Tex(1));
  EXPECT_TRUE(pool_->Realised(Tex(1)));
  EXPECT_FALSE(pool_->Realised(Tex(2)));
}

TEST_F(Pool, ARowThatLeavesTheViewHandsItsNativeToTheRowThatComesWithoutParkingIt) {
  Show(0);
  backend_.calls.clear();
  Show(Tex(3).Top());
  EXPECT_THAT(backend_.calls, ElementsAre("release 1 Tex(1)", "take 1 Tex(3)"));
  EXPECT_EQ(pool_->ControlOf(1), &Tex(3));
  EXPECT_FALSE(pool_->Realised(Tex(1)));
}

TEST_F(Pool, WhatNoRowTakesIsParkedAndGivenOutLater) {
  Show(0);
  pool_->View().SetFocus(&Tex(5));  // the focus always has its native
  pool_->Sync();
  backend_.calls.clear();
  pool_->View().SetViewport(100000, 300);  // nothing in view
  pool_->Sync();
  EXPECT_THAT(backend_.calls, ElementsAre("release 1 Tex(1)", "park 1"));
  EXPECT_EQ(pool_->ControlOf(1), nullptr);
  backend_.calls.clear();
  pool_->View().SetFocus(&Tex(2));
  pool_->Update(Tex(2));
  pool_->Update(Tex(5));  // no longer the focus, out of view
  EXPECT_THAT(backend_.calls, ElementsAre("take 1 Tex(2)", "release 2 Tex(5)", "park 2"));
}

// A row's kind decides which spares serve it: a text box's native never stands in for a
// drop-down, and the other way round.
TEST_F(Pool, ARowThatChangesItsKindGivesItsNativeToTheOldKindsSpares) {
  Show(0);
  Tex(3).SetVisible(true);
  backend_.calls.clear();
  Tex(1).SetDropDown(ControlKind::ClosedDropDown, {u"S235JR"});
  pool_->KindChanged(Tex(1), ControlKind::TextBox);
  EXPECT_THAT(backend_.calls, ElementsAre("release 1 Tex(1)", "park 1", "make 2 Tex(1)"));
  backend_.calls.clear();
  Tex(3).SetDropDown(ControlKind::ClosedDropDown, {u"S235JR"});
  Show(Tex(3).Top());  // Tex(1) leaves, Tex(3) of its kind comes
  EXPECT_THAT(backend_.calls, ElementsAre("release 2 Tex(1)", "take 2 Tex(3)"));
  backend_.calls.clear();
  Tex(3).SetDropDown(ControlKind::TextBox, {});
  pool_->KindChanged(Tex(3), ControlKind::ClosedDropDown);
  EXPECT_THAT(backend_.calls, ElementsAre("release 2 Tex(3)", "park 2", "take 1 Tex(3)"));
}

}  // namespace
}  // namespace paramkey::ui
