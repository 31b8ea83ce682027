#include "ui/qt/qt_control.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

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
      auto* edit = new QLineEdit(parent);
      edit->setMaxLength(1 << 24);  // Qt's default 32767 would cut long values silently
      edit->setText(caption);
      // What the user types is the control's text at once.
      QObject::connect(edit, &QLineEdit::textChanged, edit,
                       [this](const QString& text) { TextEdited(text.toStdU16String()); });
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
      auto* button = new QPushButton(caption, parent);
      QObject::connect(button, &QPushButton::clicked, button, [this] { owner_.RaiseClick(*this); });
      widget_ = button;
      break;
    }
    case ControlKind::Line: {
      widget_ = new QWidget(parent);
      widget_->setAutoFillBackground(true);
      widget_->setBackgroundRole(design.lineColour == LineColour::WindowText ? QPalette::WindowText
                                                                             : QPalette::Window);
      widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
    }
  }
  widget_->setObjectName(QString::fromStdString(Label()));
  widget_->setEnabled(design.enabled);
  if (!TakesFocus()) widget_->setFocusPolicy(Qt::NoFocus);
  Place();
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
      if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(value);
      else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setText(value);
        edit->setCursorPosition(0);  // a long value shows its beginning, not its end
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        button->setText(value);
      break;
    }
    case Property::Checked:
      if (auto* box = qobject_cast<QCheckBox*>(widget_)) box->setChecked(Checked());
      break;
  }
}

void QtControl::SetFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
  owner_.ScrollIntoView(widget_);
}

}  // namespace paramkey::ui::qt
