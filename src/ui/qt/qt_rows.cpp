/*
 * Carries out in Qt what the pool decides. Scrolling, moves and changes of kind go to the pool,
 * which calls back into Realise and Release here when a control gains or loses its widget. Realise
 * passes on the spare it is given, or a new one from Make when that is null, and the control then
 * fills it with its own state.
 */
#include "ui/qt/qt_rows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/qt_control.h"

namespace paramkey::ui::qt {

QtRows::QtRows(WindowState& window, QWidget* inside, QObject* keys)
    : inside_(inside), keys_(keys), pool_(window, *this) {}

void QtRows::SetViewport(int topPx, int heightPx) {
  // The view counts in twips, so pixels are converted first; Sync then works from the new range.
  pool_.View().SetViewport(static_cast<float>(topPx) * kTwipsPerPixel,
                           static_cast<float>(heightPx) * kTwipsPerPixel);
  pool_.Sync();
}

void QtRows::Update(QtControl& control) {
  pool_.Update(control);
}

void QtRows::Moved(QtControl& control) {
  pool_.Moved(control);
}

void QtRows::KindChanged(QtControl& control, ControlKind was) {
  pool_.KindChanged(control, was);
}

QtControl* QtRows::ControlOf(const QWidget* widget) const {
  // The const_cast only fits the pool's key type, and a null result stays null through the
  // downcast.
  return static_cast<QtControl*>(pool_.ControlOf(const_cast<QWidget*>(widget)));
}

int QtRows::BoxTextTop(int heightPx) {
  if (const auto it = boxTextTops_.find(heightPx); it != boxTextTops_.end()) return it->second;
  ValueEdit probe(inside_);  // never shown: asked how it would draw
  probe.hide();
  // Only the height is the cache's key, so one width stands for boxes of every width.
  probe.resize(100, heightPx);
  return boxTextTops_[heightPx] = probe.TextTop();
}

QWidget* QtRows::Realise(ControlState& control, QWidget* reuse) {
  auto& qtControl = static_cast<QtControl&>(control);
  qtControl.Realise(reuse ? reuse : Make(control.Kind()));
  return qtControl.Widget();
}

QWidget* QtRows::Release(ControlState& control) {
  return static_cast<QtControl&>(control).Release();
}

QWidget* QtRows::Make(ControlKind kind) {
  QWidget* widget = nullptr;
  switch (kind) {
    case ControlKind::Label: {
      auto* label = new ClickLabel(inside_);
      // Captions come from the definition file; "<b>" or "&" there is text, not markup.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new ValueEdit(inside_);
      edit->setMaxLength(1 << 24);  // Qt's default 32767 would cut long values silently
      widget = edit;
      break;
    }
    case ControlKind::OpenDropDown:
    case ControlKind::ClosedDropDown:
      widget = new ValueCombo(kind == ControlKind::OpenDropDown, inside_);
      break;
    case ControlKind::CheckBox:
      widget = new QCheckBox(inside_);
      break;
    case ControlKind::Button:
      widget = new EnterButton(inside_);
      break;
    case ControlKind::Line:
      widget = new QWidget(inside_);
      // A plain child widget paints no background by itself, so without this the line would be
      // invisible.
      widget->setAutoFillBackground(true);
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
  }
  // Installed once here, the filter stays on the widget when another control reuses it.
  widget->installEventFilter(keys_);
  // Hidden explicitly, so that showing the window does not show it.
  widget->hide();
  return widget;
}

}  // namespace paramkey::ui::qt
