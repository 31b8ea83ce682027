// Inside the Qt backend: a control's widget, mirroring the shared ControlState.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// Enter presses a focused button, as Space does; Qt leaves that to dialogs' default buttons.
class EnterButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A text box whose context menu (right click, the menu key or Shift+F10) starts with the
// control's own items.
class ValueEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(const QPoint& globalPos)> onContextMenu;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class QtControl final : public ControlState {
 public:
  QtControl(QtWindow& window, const ControlDesign& design, QWidget* parent);

  void SetFocus() override;
  QWidget* widget() const { return widget_; }

 private:
  void Mirror(Property property) override;
  void Place();
  // Tooltip, mark, bold, and a cut text's sign and whole text: the one place where the
  // state's look reaches the widget.
  void ApplyLook();
  void ShowContextMenu(const QPoint& globalPos);

  QtWindow& owner_;
  QWidget* widget_;  // owned by its parent widget
};

}  // namespace paramkey::ui::qt
