// Inside the Qt backend: a control's widget, mirroring the shared ControlState.
#pragma once

#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <functional>

#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui::qt {

class QtWindow;

// A label raises Click on a mouse click, as buttons do.
class ClickLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// The widget exists only while the control is realised (qt_rows.h): in or near the part of
// the window on the screen, or focused. Everything else is the state alone.
class QtControl final : public ControlState {
 public:
  QtControl(QtWindow& window, const ControlDesign& design);

  void SetFocus() override;
  // Focus for Tab (a text box then selects its text, as Qt does) or for code.
  void Focus(Qt::FocusReason reason);
  QWidget* widget() const { return widget_; }

  // `widget` is of this control's kind, hidden, from the pool or new; it takes this
  // control's state and its events come here until Release.
  void Realise(QWidget* widget);
  // The widget, hidden and no longer connected, for the pool.
  QWidget* Release();

 private:
  void Mirror(Property property) override;
  void Place();
  void ShowText();

  QtWindow& owner_;
  QWidget* widget_ = nullptr;  // owned by the window's inside
  QMetaObject::Connection events_;
};

}  // namespace paramkey::ui::qt
