// Inside the Qt backend: the widgets of a window's controls, made only for what is on the
// screen. RowView (ui/toolkit/row_view.h) says which controls are wanted; QtRows gives each
// of them a widget, taken from a pool of hidden widgets of its kind, and puts the widgets of
// controls that scrolled away back into the pool. A list of 32,767 rows so has a few dozen
// widgets, at their true places on the full-height inside.
#pragma once

#include <QWidget>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/toolkit/row_view.h"

namespace paramkey::ui::qt {

class QtControl;

class QtRows {
 public:
  QtRows(const WindowState& window, QWidget* inside);

  RowView& view() { return view_; }
  // The part of the inside on the screen, in pixels: what it shows gets its widgets.
  void SetViewport(int topPx, int heightPx);
  // One control came or got the focus: realised or released alone.
  void Update(QtControl& control);
  // The same for a control that moved, which the index by top must learn.
  void Moved(QtControl& control) {
    view_.Moved();
    Update(control);
  }
  // Every control to what is wanted now.
  void Sync();
  QtControl* ControlOf(const QWidget* widget) const;
  int RealisedCount() const { return static_cast<int>(realised_.size()); }

 private:
  void Realise(QtControl& control);
  void Release(QtControl& control);
  QWidget* Take(ControlKind kind);

  RowView view_;
  QWidget* inside_;
  std::unordered_set<QtControl*> realised_;
  std::unordered_map<const QWidget*, QtControl*> byWidget_;
  std::array<std::vector<QWidget*>, kControlKinds> pool_;
};

}  // namespace paramkey::ui::qt
