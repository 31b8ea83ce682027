#include "ui/qt/qt_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace paramkey::ui::qt {
namespace {

QString ObjectName(const std::string& name, int index) {
  QString text = QString::fromStdString(name);
  if (index > 0) text += QStringLiteral("(%1)").arg(index);
  return text;
}

}  // namespace

int Px(float twips) {
  return static_cast<int>(std::lround(twips / 15.0f));
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the window logic decides; it never unloads a window
  owner_.RaiseClose();
}

bool FormWidget::event(QEvent* event) {
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Show) owner_.FrameMaybeChanged();
  return result;
}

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

// ---------------------------------------------------------------------------------------------

QtControl::QtControl(QtWindow& window, const ControlDesign& design, QWidget* parent)
    : window_(window),
      design_(design),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height) {
  const QString caption = QString::fromStdU16String(design.caption);
  switch (design.kind) {
    case ControlKind::Label: {
      auto* label = new ClickLabel(parent);
      // Captions come from the definition file; "<b>" or "&" there is text, not markup.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setText(caption);
      label->onClick = [this] { window_.RaiseClick(*this); };
      widget_ = label;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit(parent);
      edit->setMaxLength(1 << 24);  // Qt's default 32767 would cut long values silently
      edit->setText(caption);
      widget_ = edit;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, parent);
      QObject::connect(box, &QCheckBox::clicked, box, [this] { window_.RaiseClick(*this); });
      widget_ = box;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      QObject::connect(button, &QPushButton::clicked, button,
                       [this] { window_.RaiseClick(*this); });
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
  widget_->setObjectName(ObjectName(design.name, design.index));
  widget_->setEnabled(design.enabled);
  if (!TakesFocus()) widget_->setFocusPolicy(Qt::NoFocus);
  Place();
  // Hidden explicitly, so that showing the window does not show it.
  if (!design.visible) widget_->hide();
}

bool QtControl::TakesFocus() const {
  return design_.tabIndex >= 0 && design_.enabled && design_.kind != ControlKind::Label &&
         design_.kind != ControlKind::Line;
}

void QtControl::Place() {
  const int height = design_.kind == ControlKind::Line ? 1 : Px(height_);
  widget_->setGeometry(Px(left_), Px(top_), Px(width_), height);
}

void QtControl::SetTop(float twips) {
  top_ = twips;
  Place();
}

bool QtControl::Visible() const {
  return !widget_->isHidden();
}

void QtControl::SetVisible(bool visible) {
  widget_->setVisible(visible);
}

bool QtControl::Enabled() const {
  return widget_->isEnabled();
}

std::u16string QtControl::Text() const {
  QString text;
  if (auto* label = qobject_cast<QLabel*>(widget_))
    text = label->text();
  else if (auto* edit = qobject_cast<QLineEdit*>(widget_))
    text = edit->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
    text = button->text();
  return text.toStdU16String();
}

void QtControl::SetText(const std::u16string& text) {
  const QString value = QString::fromStdU16String(text);
  if (auto* label = qobject_cast<QLabel*>(widget_))
    label->setText(value);
  else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    edit->setText(value);
    edit->setCursorPosition(0);  // a long value shows its beginning, not its end
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
    button->setText(value);
}

bool QtControl::Checked() const {
  auto* box = qobject_cast<QCheckBox*>(widget_);
  return box && box->isChecked();
}

void QtControl::SetChecked(bool checked) {
  auto* box = qobject_cast<QCheckBox*>(widget_);
  if (!box) return;
  box->setChecked(checked);
  window_.RaiseClick(*this);  // setting the state from code is a click, at once
}

void QtControl::SetFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
  window_.ScrollIntoView(widget_);
}

// ---------------------------------------------------------------------------------------------

QtWindow::QtWindow(QtToolkit& toolkit, const WindowDesign& design, WindowHandler& handler)
    : toolkit_(toolkit),
      design_(design),
      handler_(handler),
      form_(std::make_unique<FormWidget>(*this)),
      outerHeight_(design.outerHeight) {
  form_->setObjectName(QString::fromStdString(design.name));
  form_->setWindowTitle(QString::fromStdU16String(design.caption));
  form_->setWindowIcon(toolkit.Icon());
  BuildMenu();

  scroll_ = new QScrollArea(form_.get());
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  inside_ = new QWidget;
  inside_->setObjectName(QStringLiteral("inside"));
  scroll_->setWidget(inside_);

  for (const ControlDesign& control : design.controls) Add(control);
  ChainDesignTabOrder();
}

// The widgets go first, while the controls their callbacks point to still exist.
QtWindow::~QtWindow() {
  form_.reset();
}

void QtWindow::BuildMenu() {
  if (design_.menu.empty()) return;
  menuBar_ = new QMenuBar(form_.get());
  // The menu bar belongs to the window: its height counts in the window's outer height.
  menuBar_->setNativeMenuBar(false);
  for (const MenuDesign& item : design_.menu) {
    QAction* action = menuBar_->addAction(QString::fromStdU16String(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
    const std::string command = item.name;
    QObject::connect(action, &QAction::triggered, action,
                     [this, command] { toolkit_.Raise([&] { handler_.MenuClick(command); }); });
  }
}

QtControl& QtWindow::Add(const ControlDesign& design) {
  auto& members = controls_[design.name];
  assert(!members.count(design.index) && "a control exists once");
  auto control = std::make_unique<QtControl>(*this, design, inside_);
  QtControl& added = *control;
  members.emplace(design.index, std::move(control));
  return added;
}

void QtWindow::ChainDesignTabOrder() {
  for (auto& [name, members] : controls_)
    for (auto& [index, control] : members)
      if (control->TakesFocus()) designTabOrder_.push_back(control.get());
  std::stable_sort(designTabOrder_.begin(), designTabOrder_.end(),
                   [](const QtControl* a, const QtControl* b) {
                     return a->design().tabIndex < b->design().tabIndex;
                   });
  for (size_t i = 1; i < designTabOrder_.size(); ++i)
    QWidget::setTabOrder(designTabOrder_[i - 1]->widget(), designTabOrder_[i]->widget());
  if (!designTabOrder_.empty()) lastInTabOrder_ = designTabOrder_.back()->widget();
}

Control& QtWindow::Get(const std::string& name, int index) {
  auto array = controls_.find(name);
  if (array != controls_.end()) {
    auto member = array->second.find(index);
    if (member != array->second.end()) return *member->second;
  }
  qFatal("paramkey: %s has no control %s", design_.name.c_str(),
         qPrintable(ObjectName(name, index)));
}

Control& QtWindow::CreateMember(const std::string& name, int index) {
  auto array = controls_.find(name);
  assert(array != controls_.end() && !array->second.empty() && index > 0 &&
         !array->second.count(index) && "a new member of an existing array");
  const QtControl& lowest = *array->second.begin()->second;
  ControlDesign design = lowest.design();
  design.index = index;
  design.caption.clear();
  design.left = lowest.Left();
  design.top = lowest.Top();
  design.width = lowest.Width();
  design.height = lowest.Height();
  design.enabled = lowest.Enabled();
  design.visible = false;
  QtControl& member = Add(design);
  if (member.TakesFocus()) {
    // Created widgets already stand at the end of Qt's focus chain; saying so keeps that
    // true should the chain ever be rearranged.
    if (lastInTabOrder_) QWidget::setTabOrder(lastInTabOrder_, member.widget());
    lastInTabOrder_ = member.widget();
  }
  return member;
}

QMargins QtWindow::FrameMargins() const {
  const QWindow* handle = form_->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

int QtWindow::MenuHeight() const {
  if (!menuBar_) return 0;
  const int width = Px(design_.clientWidth);
  return std::max(menuBar_->sizeHint().height(), menuBar_->heightForWidth(width));
}

float QtWindow::OuterHeight() const {
  if (outerHeight_ > 0) return outerHeight_;
  const QMargins frame = FrameMargins();
  return static_cast<float>(frame.top() + frame.bottom() + MenuHeight()) * 15.0f +
         design_.clientHeight;
}

void QtWindow::SetOuterHeight(float twips) {
  outerHeight_ = twips;
  ApplyGeometry(!shownOnce_);
}

void QtWindow::ApplyGeometry(bool designedPlace) {
  form_->winId();  // the platform window knows its frame, where the platform can tell
  const QMargins frame = FrameMargins();
  appliedFrame_ = frame;
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  const int menuHeight = MenuHeight();
  const int width = Px(design_.clientWidth);
  const int insideHeight = outerHeight_ > 0
                               ? std::max(0, Px(outerHeight_) - frameHeight - menuHeight)
                               : Px(design_.clientHeight);
  inside_->setFixedSize(width, insideHeight);

  QScreen* screen = form_->screen();
  if (designedPlace) {
    const QPoint designed(Px(design_.left), Px(design_.top));
    if (QScreen* at = QGuiApplication::screenAt(designed)) screen = at;
  }
  const QRect available = screen ? screen->availableGeometry() : QRect();

  // A list taller than the screen is capped and scrolls; the scroll bar gets its own room
  // beside the rows instead of covering the check boxes.
  int shownHeight = insideHeight;
  int scrollBarWidth = 0;
  if (!available.isEmpty() && menuHeight + insideHeight + frameHeight > available.height()) {
    shownHeight = std::max(0, available.height() - frameHeight - menuHeight);
    scrollBarWidth = scroll_->verticalScrollBar()->sizeHint().width();
  }
  const QSize client(width + scrollBarWidth, menuHeight + shownHeight);
  if (menuBar_) menuBar_->setGeometry(0, 0, client.width(), menuHeight);
  scroll_->setGeometry(0, menuHeight, client.width(), shownHeight);
  form_->setFixedSize(client);

  // Where the frame's top-left corner goes: the design names the frame's corner, or the
  // inside's, which lies below the menu bar.
  QPoint frameCorner;
  if (designedPlace) {
    frameCorner = QPoint(Px(design_.left), Px(design_.top));
    if (design_.insideIsPlaced) frameCorner -= QPoint(frame.left(), frame.top() + menuHeight);
  } else {
    frameCorner = form_->geometry().topLeft() - QPoint(frame.left(), frame.top());
  }
  if (!available.isEmpty()) {
    // Onto the screen where the place would leave part of the window off it.
    const QSize outer(client.width() + frameWidth, client.height() + frameHeight);
    frameCorner.setX(std::max(available.left(),
                              std::min(frameCorner.x(), available.right() + 1 - outer.width())));
    frameCorner.setY(std::max(available.top(),
                              std::min(frameCorner.y(), available.bottom() + 1 - outer.height())));
  }
  // setGeometry places the inside, which stays exact when the frame is only known later.
  form_->setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), client));
}

// A window manager tells the frame only once the window is on the screen. The first time it
// does, the window goes to its designed place once more, now with the real frame.
void QtWindow::FrameMaybeChanged() {
  if (!shownOnce_ || FrameMargins() == appliedFrame_) return;
  ApplyGeometry(frameGuessed_);
  frameGuessed_ = false;
}

void QtWindow::Show() {
  if (toolkit_.Ended()) return;
  if (!loaded_) {
    loaded_ = true;
    toolkit_.Raise([&] { handler_.Load(); });
    if (toolkit_.Ended()) return;
  }
  if (!shownOnce_) {
    ApplyGeometry(true);
    frameGuessed_ = appliedFrame_.isNull();
    for (QtControl* control : designTabOrder_) {
      if (!control->widget()->isHidden()) {
        control->widget()->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  form_->show();
  shownOnce_ = true;
  FrameMaybeChanged();
  form_->raise();
  form_->activateWindow();
}

void QtWindow::Hide() {
  form_->hide();
}

bool QtWindow::Visible() const {
  return form_->isVisible();
}

void QtWindow::RaiseClick(const QtControl& control) {
  const std::string& name = control.design().name;
  const int index = control.design().index;
  toolkit_.Raise([&] { handler_.Click(name, index); });
}

void QtWindow::RaiseClose() {
  toolkit_.Raise([&] { handler_.CloseRequested(); });
}

// QScrollArea::ensureWidgetVisible looks only at a line edit's cursor and may leave half the
// box outside; the whole control comes into view here, with a little room around it.
void QtWindow::ScrollIntoView(QWidget* widget) {
  if (!widget || !inside_->isAncestorOf(widget)) return;
  constexpr int kMargin = 6;
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int top = widget->mapTo(inside_, QPoint(0, 0)).y();
  const int bottom = top + widget->height();
  const int shown = scroll_->viewport()->height();
  if (top - kMargin < bar->value())
    bar->setValue(top - kMargin);
  else if (bottom + kMargin > bar->value() + shown)
    bar->setValue(bottom + kMargin - shown);
}

}  // namespace paramkey::ui::qt
