// The native controls of one window, written once for every backend (standard library
// only): which control has which native one, the spare ones by kind, and the walk that gives
// the native controls of the rows that left the view straight to the rows that came.
// RowView says which controls are wanted; the backend says how a native control is made or
// taken over, given up and set aside. A list of 32,767 rows so has a few dozen of them.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/toolkit/row_view.h"

namespace paramkey::ui {

template <class Native>
class NativePool {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    // Whether the window can have native controls now. While it cannot, nothing is realised
    // and nothing given up; the next Sync catches up.
    virtual bool Live() const { return true; }
    // `control` takes `reuse` (one of its kind that another control gave up, as it stood, or
    // a spare one), or a new one when `reuse` is null, with its state as it is now. Returns
    // the native control, or null for a control that needs none.
    virtual Native Realise(ControlState& control, Native reuse) = 0;
    // The control gives its native control up; returns it, or null.
    virtual Native Release(ControlState& control) = 0;
    // A native control that no control takes now: set aside, hidden.
    virtual void Park(Native native) = 0;
  };

  NativePool(WindowState& window, Backend& backend) : view_(window), backend_(backend) {}

  RowView& View() { return view_; }
  const RowView& View() const { return view_; }

  bool Realised(const ControlState& control) const {
    return realised_.count(const_cast<ControlState*>(&control)) != 0;
  }
  const std::unordered_set<ControlState*>& RealisedControls() const { return realised_; }
  // The control a native control stands for now; nullptr for a spare one.
  ControlState* ControlOf(Native native) const {
    const auto it = byNative_.find(native);
    return it == byNative_.end() ? nullptr : it->second;
  }

  // One control came, moved or got the focus: realised or given up alone.
  void Update(ControlState& control) {
    // A row the view makes gets its native controls with the rest of the view.
    if (!backend_.Live() || view_.MakingInView()) return;
    const bool wanted = view_.Wanted(control);
    if (wanted && !Realised(control)) {
      Freed none;
      Realise(control, none);
    } else if (!wanted && Realised(control)) {
      if (Native native = Release(control)) Park(native, control.Kind());
    }
  }
  void Moved(ControlState& control) {
    view_.Moved(control);
    Update(control);
  }
  // The control became another kind: its native control, of kind `was`, goes to that
  // kind's spares, and one of the new kind comes if the control is wanted.
  void KindChanged(ControlState& control, ControlKind was) {
    if (!backend_.Live()) return;
    if (Realised(control))
      if (Native native = Release(control)) Park(native, was);
    Update(control);
  }

  // Every wanted control gets its native control, every other one gives its own up.
  void Sync() {
    if (!backend_.Live()) return;
    const std::vector<ControlState*> wanted = view_.WantedControls();
    const std::unordered_set<ControlState*> keep(wanted.begin(), wanted.end());
    std::vector<ControlState*> gone;
    for (ControlState* control : realised_)
      if (!keep.count(control)) gone.push_back(control);
    // What the rows that left had goes to the rows that came, without being set aside and
    // taken out again.
    Freed freed;
    for (ControlState* control : gone)
      if (Native native = Release(*control)) freed[Slot(control->Kind())].push_back(native);
    for (ControlState* control : wanted)
      if (!Realised(*control)) Realise(*control, freed);
    for (size_t kind = 0; kind < freed.size(); ++kind)
      for (Native native : freed[kind]) Park(native, static_cast<ControlKind>(kind));
  }

 private:
  using Freed = std::array<std::vector<Native>, kControlKinds>;
  static size_t Slot(ControlKind kind) { return static_cast<size_t>(kind); }

  void Realise(ControlState& control, Freed& freed) {
    Native reuse{};
    for (std::vector<Native>* from : {&freed[Slot(control.Kind())], &pool_[Slot(control.Kind())]}) {
      if (from->empty()) continue;
      reuse = from->back();
      from->pop_back();
      break;
    }
    // Known as the control's before it takes it: what the native control reports while it
    // is being set up already reaches the right control.
    if (reuse) byNative_[reuse] = &control;
    realised_.insert(&control);
    if (Native native = backend_.Realise(control, reuse)) byNative_[native] = &control;
  }

  Native Release(ControlState& control) {
    realised_.erase(&control);
    Native native = backend_.Release(control);
    if (native) byNative_.erase(native);
    return native;
  }

  void Park(Native native, ControlKind kind) {
    backend_.Park(native);
    pool_[Slot(kind)].push_back(native);
  }

  RowView view_;
  Backend& backend_;
  std::unordered_set<ControlState*> realised_;
  std::unordered_map<Native, ControlState*> byNative_;
  Freed pool_;
};

}  // namespace paramkey::ui
