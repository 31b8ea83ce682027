#include "ui/qt/qt_control.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <memory>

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

void ValueEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    if (onContextMenu) onContextMenu(mapToGlobal(cursorRect().center()));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QtControl::QtControl(QtWindow& window, const ControlDesign& design, QWidget* parent)
    : ControlState(window, design), owner_(window) {
  const QString caption = QString::fromStdU16String(design.caption);
  switch (design.kind) {
    case ControlKind::Label: {
      auto* label = new ClickLabel(parent);
      // Captions come from the definition file; "<b>" or "&" there is text, not markup.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setText(caption);
      label->onClick = [this] { owner_.RaiseClick(*this); };
      widget_ = label;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new ValueEdit(parent);
      edit->setMaxLength(1 << 24);  // Qt's default 32767 would cut long values silently
      edit->setText(caption);
      // What the user types is the control's text at once; whether it fits may change.
      QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
        TextEdited(text.toStdU16String());
        ApplyLook();
      });
      QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { owner_.RaiseEnter(*this); });
      edit->onContextMenu = [this](const QPoint& at) { ShowContextMenu(at); };
      widget_ = edit;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, parent);
      // Qt has toggled the box; the state follows and the click is raised.
      QObject::connect(box, &QCheckBox::clicked, box,
                       [this](bool checked) { SetChecked(checked); });
      widget_ = box;
      break;
    }
    case ControlKind::Button: {
      auto* button = new EnterButton(caption, parent);
      QObject::connect(button, &QPushButton::clicked, button, [this] { owner_.RaiseClick(*this); });
      widget_ = button;
      break;
    }
    case ControlKind::Line: {
      widget_ = new QWidget(parent);
      widget_->setAutoFillBackground(true);
      // The light line of the rule is the system's colour for window backgrounds, Base.
      widget_->setBackgroundRole(design.lineColour == LineColour::WindowText ? QPalette::WindowText
                                                                             : QPalette::Base);
      widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
    }
  }
  widget_->setObjectName(QString::fromStdString(Label()));
  widget_->setEnabled(design.enabled);
  if (!TakesFocus()) widget_->setFocusPolicy(Qt::NoFocus);
  Place();
  ApplyLook();
  // Hidden explicitly, so that showing the window does not show it.
  if (!design.visible) widget_->hide();
}

void QtControl::Place() {
  const int height = Kind() == ControlKind::Line ? 1 : Px(Height());
  widget_->setGeometry(Px(Left()), Px(Top()), Px(Width()), height);
}

void QtControl::Mirror(Property property) {
  switch (property) {
    case Property::Top:
      Place();
      break;
    case Property::Visible:
      widget_->setVisible(Visible());
      break;
    case Property::Text: {
      const QString value = QString::fromStdU16String(Text());
      if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setText(value);
        edit->setCursorPosition(0);  // a long value shows its beginning, not its end
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(value);
      }
      ApplyLook();  // a label's caption is set there, cut to its width
      break;
    }
    case Property::Checked:
      if (auto* box = qobject_cast<QCheckBox*>(widget_)) box->setChecked(Checked());
      break;
    case Property::Look:
      ApplyLook();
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
    const QColor tint(0xFF, 0xC8, 0x8C);  // grey 0.83 against the white of a plain box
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
  widget_->setFocus(Qt::OtherFocusReason);
  owner_.ScrollIntoView(widget_);
}

}  // namespace paramkey::ui::qt
