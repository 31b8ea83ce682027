#include "ui/qt/qt_control.h"

#include <algorithm>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <memory>

#include "ui/qt/qt_rows.h"
#include "ui/qt/qt_toolkit.h"
#include "ui/qt/qt_window.h"

namespace paramkey::ui::qt {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click && onClick) onClick();
}

void EnterButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ValueEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event->globalPos());
}

int ValueEdit::TextTop() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                             .marginsRemoved(textMargins());
  constexpr int kMargin = 1;  // QLineEdit's own, above and below the line
  const int line = contents.height() - 2 * kMargin;
  return contents.y() + kMargin + (line - fontMetrics().height() + 1) / 2;
}

void ValueEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    if (onContextMenu) onContextMenu(mapToGlobal(cursorRect().center()));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QtControl::QtControl(QtWindow& window, const ControlDesign& design)
    : ControlState(window, design), owner_(window) {}

// The one place where a widget gets its control's state, whether it is new or was another
// row's a moment ago.
void QtControl::Realise(QWidget* widget) {
  widget_ = widget;
  widget_->setObjectName(QString::fromStdString(Label()));
  widget_->setEnabled(Enabled());
  widget_->setFocusPolicy(TakesFocus() ? Qt::StrongFocus : Qt::NoFocus);
  Place();
  ShowText();  // with the look, which needs the width
  switch (Kind()) {
    case ControlKind::Label: {
      auto* label = static_cast<ClickLabel*>(widget_);
      label->onClick = [this] { owner_.RaiseClick(*this); };
      // Down to the value's baseline, as far as the caption still fits the label.
      int down = 0;
      if (BaselineOfBox() > 0)
        down = std::clamp(owner_.Rows().BoxTextTop(Px(BaselineOfBox())), 0,
                          std::max(0, label->height() - label->fontMetrics().height()));
      label->setContentsMargins(0, down, 0, 0);
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = static_cast<ValueEdit*>(widget_);
      // What the user types is the control's text at once; whether it fits may change.
      events_[0] =
          QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit](const QString& text) {
            const int cursor = edit->cursorPosition();
            TextEdited(text.toStdU16String());
            if (!widget_) return;
            // Refused (a character the code page lacks): the old text is back; the cursor
            // stays where the refused characters went in.
            if (edit->text() != text)
              edit->setCursorPosition(
                  std::max(0, cursor - static_cast<int>(text.size() - edit->text().size())));
            ApplyLook();
          });
      events_[1] = QObject::connect(edit, &QLineEdit::returnPressed, edit,
                                    [this] { owner_.RaiseEnter(*this); });
      edit->onContextMenu = [this](const QPoint& at) { ShowContextMenu(at); };
      break;
    }
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(widget_)->setChecked(Checked());
      // Qt has toggled the box; the state follows and the click is raised.
      events_[0] = QObject::connect(static_cast<QCheckBox*>(widget_), &QCheckBox::clicked, widget_,
                                    [this](bool checked) { SetChecked(checked); });
      break;
    case ControlKind::Button:
      events_[0] = QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked,
                                    widget_, [this] { owner_.RaiseClick(*this); });
      break;
    case ControlKind::Line:
      // The light line of the rule is the system's colour for window backgrounds, Base.
      widget_->setBackgroundRole(Colour() == LineColour::WindowText ? QPalette::WindowText
                                                                    : QPalette::Base);
      break;
  }
  widget_->setVisible(Visible());
}

QWidget* QtControl::Release() {
  QWidget* widget = widget_;
  for (QMetaObject::Connection& events : events_) QObject::disconnect(events);
  if (Kind() == ControlKind::Label) static_cast<ClickLabel*>(widget)->onClick = nullptr;
  if (Kind() == ControlKind::TextBox) static_cast<ValueEdit*>(widget)->onContextMenu = nullptr;
  widget->hide();
  widget->setObjectName(QString());  // findChild finds only the controls realised
  widget_ = nullptr;
  return widget;
}

void QtControl::FollowWidth() {
  if (!widget_) return;
  Place();
  ApplyLook();
}

void QtControl::Place() {
  const int height = Kind() == ControlKind::Line ? 1 : Px(Height());
  widget_->setGeometry(Px(Left()), Px(Top()), Px(Width()), height);
}

void QtControl::ShowText() {
  const QString value = QString::fromStdU16String(Text());
  if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    edit->setText(value);
    edit->setCursorPosition(0);  // a long value shows its beginning, not its end
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
    button->setText(value);
  }
  ApplyLook();  // a label's caption is set there, cut to its width
}

// The place decides whether a widget is wanted at all; the rest only matters to a widget
// that exists.
void QtControl::Mirror(Property property) {
  switch (property) {
    case Property::Top:
      if (widget_) Place();
      owner_.Rows().Moved(*this);
      break;
    case Property::Visible:
      if (widget_) widget_->setVisible(Visible());
      break;
    case Property::Text:
      if (widget_) ShowText();
      break;
    case Property::Checked:
      if (auto* box = qobject_cast<QCheckBox*>(widget_)) box->setChecked(Checked());
      break;
    case Property::Look:
      if (widget_) ApplyLook();
      break;
  }
}

void QtControl::ApplyLook() {
  const QString text = QString::fromStdU16String(Text());
  bool cut = false;
  if (auto* label = qobject_cast<QLabel*>(widget_)) {
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    cut = shown != text;
    label->setText(shown);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    // Set only when changed: a list of thousands of rows gets its looks as it loads.
    QFont font = edit->font();
    if (font.bold() != Bold()) {
      font.setBold(Bold());
      edit->setFont(font);
    }
    const QColor tint(kMarkTint.red, kMarkTint.green, kMarkTint.blue);
    if ((edit->palette().color(QPalette::Base) == tint) != Marked()) {
      QPalette palette;  // the application's, unless marked
      if (Marked()) palette.setColor(QPalette::Base, tint);
      edit->setPalette(palette);
    }
    // The frame and the line edit's inner margins take about 3 pixels on each side.
    cut = QFontMetrics(font).horizontalAdvance(text) > edit->width() - 8;
  }
  QString tip = QString::fromStdU16String(ToolTip());
  if (cut) tip = tip.isEmpty() ? text : text + QStringLiteral("\n\n") + tip;
  widget_->setToolTip(tip);
}

void QtControl::ShowContextMenu(const QPoint& globalPos) {
  auto* edit = qobject_cast<QLineEdit*>(widget_);
  if (!edit) return;
  QMenu menu(edit);
  for (const MenuDesign& item : ContextMenu()) {
    QAction* action = menu.addAction(QString::fromStdU16String(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
  }
  // Below the row's own items, the usual editing commands.
  const std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
  if (!menu.isEmpty()) menu.addSeparator();
  menu.addActions(standard->actions());
  const QAction* picked = menu.exec(globalPos);
  if (!picked) return;
  for (const MenuDesign& item : ContextMenu()) {
    if (picked->objectName() != QString::fromStdString(item.name)) continue;
    const std::string command = item.name;  // the handler gives the control new items
    owner_.RaiseContext(*this, command);
    return;
  }
}

void QtControl::SetFocus() {
  Focus(Qt::OtherFocusReason);
}

void QtControl::Focus(Qt::FocusReason reason) {
  owner_.ShowFocused(*this, reason);
}

}  // namespace paramkey::ui::qt
