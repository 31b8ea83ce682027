#include "ui/qt/qt_rows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/qt_control.h"

namespace paramkey::ui::qt {

QtRows::QtRows(const WindowState& window, QWidget* inside) : view_(window), inside_(inside) {}

void QtRows::SetViewport(int topPx, int heightPx) {
  view_.SetViewport(static_cast<float>(topPx) * kTwipsPerPixel,
                    static_cast<float>(heightPx) * kTwipsPerPixel);
  Sync();
}

void QtRows::Update(QtControl& control) {
  const bool wanted = view_.Wanted(control);
  if (wanted && !control.widget())
    Realise(control);
  else if (!wanted && control.widget())
    Release(control);
}

void QtRows::Sync() {
  const std::vector<ControlState*> wanted = view_.WantedControls();
  const std::unordered_set<ControlState*> keep(wanted.begin(), wanted.end());
  std::vector<QtControl*> gone;
  for (QtControl* control : realised_)
    if (!keep.count(control)) gone.push_back(control);
  for (QtControl* control : gone)
    if (control->widget()) Release(*control);
  for (ControlState* control : wanted) {
    auto& qtControl = static_cast<QtControl&>(*control);
    if (!qtControl.widget()) Realise(qtControl);
  }
}

QtControl* QtRows::ControlOf(const QWidget* widget) const {
  const auto it = byWidget_.find(widget);
  return it == byWidget_.end() ? nullptr : it->second;
}

void QtRows::Realise(QtControl& control) {
  control.Realise(Take(control.Kind()));
  realised_.insert(&control);
  byWidget_[control.widget()] = &control;
}

void QtRows::Release(QtControl& control) {
  byWidget_.erase(control.widget());
  realised_.erase(&control);
  pool_[static_cast<size_t>(control.Kind())].push_back(control.Release());
}

QWidget* QtRows::Take(ControlKind kind) {
  std::vector<QWidget*>& pool = pool_[static_cast<size_t>(kind)];
  if (!pool.empty()) {
    QWidget* widget = pool.back();
    pool.pop_back();
    return widget;
  }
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
    case ControlKind::CheckBox:
      widget = new QCheckBox(inside_);
      break;
    case ControlKind::Button:
      widget = new EnterButton(inside_);
      break;
    case ControlKind::Line:
      widget = new QWidget(inside_);
      widget->setAutoFillBackground(true);
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
  }
  // Hidden explicitly, so that showing the window does not show it.
  widget->hide();
  return widget;
}

}  // namespace paramkey::ui::qt
