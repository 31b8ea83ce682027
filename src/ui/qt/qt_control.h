// Inside the Qt backend: a control's widget, mirroring the shared ControlState.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <array>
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
// A marked one draws the mark's frame inside its border (toolkit.h): dashed for a doubt,
// solid and thicker for a refusal.
class ValueEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(const QPoint& globalPos)> onContextMenu;
  void SetMarkLevel(Mark mark);
  Mark MarkLevel() const { return mark_; }
  // Where the text's top stands in a box of this size, as QLineEdit draws it: inside the
  // style's contents rectangle, less a pixel's margin, centred.
  int TextTop() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Mark mark_ = Mark::None;
};

// A drop-down: Enter raises the row's Enter as in a text box (the open list's own Enter
// picks), its context menu starts with the control's items, and a wheel turned over it
// while it has no focus scrolls the list instead of changing the value behind the
// designer's back. Typing, Up/Down, Alt+Down and F4 are Qt's own. A marked one draws the
// mark's frame as a text box does.
class ValueCombo final : public QComboBox {
 public:
  explicit ValueCombo(bool open, QWidget* parent);
  std::function<void()> onEnter;
  std::function<void(const QPoint& globalPos)> onContextMenu;
  // Ctrl+Z: the state's undo, for a pick as for typing (an open list's edit knows only its
  // typing).
  std::function<void()> onUndo;
  void SetMarkLevel(Mark mark);
  Mark MarkLevel() const { return mark_; }

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Mark mark_ = Mark::None;
};

// The widget exists only while the control is realised (qt_rows.h): in or near the part of
// the window on the screen, or focused. Everything else is the state alone.
class QtControl final : public ControlState {
 public:
  QtControl(QtWindow& window, const ControlDesign& design);

  void SetFocus() override;
  // Focus for Tab (a text box then selects its text, as Qt does) or for code.
  void Focus(Qt::FocusReason reason);
  QWidget* Widget() const { return widget_; }

  // `widget` is of this control's kind, hidden, from the pool or new; it takes this
  // control's state and its events come here until Release.
  void Realise(QWidget* widget);
  // The widget, hidden and no longer connected, for the pool.
  QWidget* Release();
  // The window's inside changed its width: the widget, if any, to the control's new place,
  // its cut text looked at again.
  void FollowWidth();

 private:
  void Mirror(Property property) override;
  void KindChanged(ControlKind was) override;
  void Place();
  // A drop-down's list, then its text; no signal reaches the state meanwhile.
  void ShowEntries();
  void ConnectCombo(ValueCombo* combo);
  // Shows the state's text, and the look with it.
  void ShowText();
  // Tooltip, mark, bold, and a cut text's sign and whole text: the one place where the
  // state's look reaches the widget.
  void ApplyLook();
  void ShowContextMenu(const QPoint& globalPos);

  // The window made this control: the state knows it already.
  QtWindow& Owner() const;
  QWidget* widget_ = nullptr;  // owned by the window's inside
  std::array<QMetaObject::Connection, 2> events_;
};

}  // namespace paramkey::ui::qt
