// Inside the Qt backend: the widgets of a window's controls, made only for what is on the
// screen. NativePool (ui/toolkit/native_pool.h) keeps which control has which widget and
// gives each wanted control one, from the controls that scrolled away or the hidden spare
// ones of its kind; QtRows makes and hands over the widgets. A list of 32,767 rows so has a
// few dozen widgets, at their true places on the full-height inside.
#pragma once

#include <QWidget>
#include <unordered_map>

#include "ui/toolkit/native_pool.h"

namespace paramkey::ui::qt {

class QtControl;

class QtRows final : private NativePool<QWidget*>::Backend {
 public:
  // Every widget made passes its keys through `keys` first (an event filter).
  QtRows(WindowState& window, QWidget* inside, QObject* keys);

  RowView& View() { return pool_.View(); }
  // The part of the inside on the screen, in pixels: what it shows gets its widgets.
  void SetViewport(int topPx, int heightPx);
  // One control came or got the focus: realised or released alone.
  void Update(QtControl& control);
  // The same for a control that moved, which the index by top must learn.
  void Moved(QtControl& control);
  // The control became another kind: its widget goes to that kind's spares.
  void KindChanged(QtControl& control, ControlKind was);
  // Every control to what is wanted now.
  void Sync() { pool_.Sync(); }
  QtControl* ControlOf(const QWidget* widget) const;
  // The top of the text in a value box this many pixels high, measured once per height.
  int BoxTextTop(int heightPx);

 private:
  QWidget* Realise(ControlState& control, QWidget* reuse) override;
  QWidget* Release(ControlState& control) override;
  void Park(QWidget* /*widget*/) override {}  // hidden as its control gave it up
  QWidget* Make(ControlKind kind);

  QWidget* inside_;
  QObject* keys_;
  std::unordered_map<int, int> boxTextTops_;
  NativePool<QWidget*> pool_;
};

}  // namespace paramkey::ui::qt
