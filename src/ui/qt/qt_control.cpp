#include "ui/qt/qt_control.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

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

QtControl::QtControl(QtWindow& window, const ControlDesign& design)
    : ControlState(window, design), owner_(window) {}

void QtControl::Realise(QWidget* widget) {
  widget_ = widget;
  widget_->setObjectName(QString::fromStdString(Label()));
  widget_->setEnabled(Enabled());
  widget_->setFocusPolicy(TakesFocus() ? Qt::StrongFocus : Qt::NoFocus);
  ShowText();
  switch (Kind()) {
    case ControlKind::Label:
      static_cast<ClickLabel*>(widget_)->onClick = [this] { owner_.RaiseClick(*this); };
      break;
    case ControlKind::TextBox:
      // What the user types is the control's text at once.
      events_ =
          QObject::connect(static_cast<QLineEdit*>(widget_), &QLineEdit::textChanged, widget_,
                           [this](const QString& text) { TextEdited(text.toStdU16String()); });
      break;
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(widget_)->setChecked(Checked());
      // Qt has toggled the box; the state follows and the click is raised.
      events_ = QObject::connect(static_cast<QCheckBox*>(widget_), &QCheckBox::clicked, widget_,
                                 [this](bool checked) { SetChecked(checked); });
      break;
    case ControlKind::Button:
      events_ = QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked, widget_,
                                 [this] { owner_.RaiseClick(*this); });
      break;
    case ControlKind::Line:
      widget_->setBackgroundRole(Colour() == LineColour::WindowText ? QPalette::WindowText
                                                                    : QPalette::Window);
      break;
  }
  Place();
  widget_->setVisible(Visible());
}

QWidget* QtControl::Release() {
  QWidget* widget = widget_;
  QObject::disconnect(events_);
  if (Kind() == ControlKind::Label) static_cast<ClickLabel*>(widget)->onClick = nullptr;
  widget->hide();
  widget->setObjectName(QString());  // findChild finds only the controls realised
  widget_ = nullptr;
  return widget;
}

void QtControl::Place() {
  const int height = Kind() == ControlKind::Line ? 1 : Px(Height());
  widget_->setGeometry(Px(Left()), Px(Top()), Px(Width()), height);
}

void QtControl::ShowText() {
  const QString value = QString::fromStdU16String(Text());
  if (auto* label = qobject_cast<QLabel*>(widget_))
    label->setText(value);
  else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    edit->setText(value);
    edit->setCursorPosition(0);  // a long value shows its beginning, not its end
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
    button->setText(value);
}

// The place decides whether a widget is wanted at all; the rest only matters to a widget
// that exists.
void QtControl::Mirror(Property property) {
  switch (property) {
    case Property::Top:
      if (widget_) Place();
      owner_.rows().Moved(*this);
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
  }
}

void QtControl::SetFocus() {
  Focus(Qt::OtherFocusReason);
}

void QtControl::Focus(Qt::FocusReason reason) {
  owner_.ShowFocused(*this, reason);
}

}  // namespace paramkey::ui::qt
