// Which of a window's controls a backend gives a native control, written once for every
// backend (standard library only).
//
// A list of 32,767 rows keeps as ControlState only the rows made so far, and makes the rest
// as they are needed (WindowState::MakeRows); a backend realises only the
// controls that lie in the part of the inside on the screen (the viewport)
// or within kRealiseMargin of it, and the one with the focus, which must not vanish under
// the typing. RowView answers which those are, remembers the focus in terms of the state
// (a native control may be gone), and walks the tab order through every row, realised or
// not, so that Tab from the last row on the screen reaches the next one.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui {

// Beyond the viewport, in twips: about two rows of a list, so that a short scroll finds
// its rows made already.
inline constexpr float kRealiseMargin = 765;

class RowView {
 public:
  // The view hands out the window's controls to change, so it holds the window mutable.
  explicit RowView(WindowState& window) : window_(window) {}
  // While WantedControls makes the rows of the view: they are wanted, and get their native
  // controls with the rest of the view, not one by one as they are filled.
  bool MakingInView() const { return makingInView_; }

  // The part of the inside on the screen: from `top`, `height` high (twips from the
  // inside's top edge). Until it is set nothing is in view.
  void SetViewport(float top, float height);
  float ViewTop() const { return viewTop_; }
  float ViewHeight() const { return viewHeight_; }
  bool HasViewport() const { return hasViewport_; }

  // Should have a native control now: within the viewport and its margin (shown or
  // hidden, as its state says), or the focus.
  bool Wanted(const ControlState& control) const;
  // Every control Wanted now, found through an index by top (not a walk over all rows).
  std::vector<ControlState*> WantedControls() const;

  // A control moved or a member came: the indexes are rebuilt when next asked.
  void Moved() { byTopValid_ = false; }
  void MemberAdded() {
    byTopValid_ = false;
    tabValid_ = false;
  }
  // The same for one control. A list that makes its rows as they come on the screen adds a
  // row at every step of a walk through it: the new member joins the indexes in its place,
  // without a rebuild that touches every row; one that moves right after it came too.
  void Moved(ControlState& control);
  void MemberAdded(ControlState& control);

  ControlState* Focus() const { return focus_; }
  void SetFocus(ControlState* control) { focus_ = control; }
  // The control Tab (forward) or Shift+Tab moves the focus to: the next of the tab order
  // that is visible, round from the end to the start; nullptr when none takes the focus.
  ControlState* NextFocus(bool forward) const;

  // The viewport top that shows `control` whole with `room` above or below it: the current
  // top when it is in view already, else the least scroll that brings it in.
  float TopShowing(const ControlState& control, float room) const;

 private:
  void IndexByTop() const;
  void IndexTabOrder() const;

  WindowState& window_;
  float viewTop_ = 0;
  float viewHeight_ = 0;
  bool hasViewport_ = false;
  ControlState* focus_ = nullptr;

  mutable std::vector<ControlState*> byTop_;
  // Members come since the index by top was made, taken in at their tops when next asked.
  mutable std::vector<ControlState*> cameSince_;
  mutable float tallest_ = 0;
  mutable bool byTopValid_ = false;
  mutable std::vector<ControlState*> tabOrder_;
  // Where the last step went: Tab walks on from it without a search (no map of every
  // control to its place).
  mutable size_t tabAt_ = 0;
  mutable bool tabValid_ = false;
  // How many controls the window had, and was told of since, when each index was made.
  mutable size_t byTopCount_ = 0;
  mutable size_t tabCount_ = 0;
  mutable bool makingInView_ = false;
};

}  // namespace paramkey::ui
