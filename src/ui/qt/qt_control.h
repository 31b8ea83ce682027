// Inside the Qt backend: a control's widget, mirroring the shared ControlState.
#pragma once

#include <QLabel>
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

class QtControl final : public ControlState {
 public:
  QtControl(QtWindow& window, const ControlDesign& design, QWidget* parent);

  void SetFocus() override;
  QWidget* widget() const { return widget_; }

 private:
  void Mirror(Property property) override;
  void Place();

  QtWindow& owner_;
  QWidget* widget_;  // owned by its parent widget
};

}  // namespace paramkey::ui::qt
