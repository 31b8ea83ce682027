#include "ui/qt/qt_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/qt/qt_control.h"
#include "ui/qt/qt_rows.h"

namespace paramkey::ui::qt {

int Px(float twips) {
  return static_cast<int>(std::lround(twips / 15.0f));
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the window logic decides; it never unloads a window
  owner_.RaiseClose();
}

bool FormWidget::focusNextPrevChild(bool next) {
  return owner_.MoveFocus(next);
}

bool FormWidget::event(QEvent* event) {
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Show) owner_.FrameMaybeChanged();
  return result;
}

QtWindow::QtWindow(QtToolkit& toolkit, const WindowDesign& design, WindowHandler& handler)
    : WindowState(toolkit, design, handler), form_(std::make_unique<FormWidget>(*this)) {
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
  rows_ = std::make_unique<QtRows>(*this, inside_);
  QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, form_.get(),
                   [this](int value) { rows_->SetViewport(value, shownHeight_); });

  CreateControls();
}

// The widgets go first, while the controls their callbacks point to still exist.
QtWindow::~QtWindow() {
  form_.reset();
}

void QtWindow::BuildMenu() {
  if (Design().menu.empty()) return;
  menuBar_ = new QMenuBar(form_.get());
  // The menu bar belongs to the window: its height counts in the window's outer height.
  menuBar_->setNativeMenuBar(false);
  for (const MenuDesign& item : Design().menu) {
    QAction* action = menuBar_->addAction(QString::fromStdU16String(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
    const std::string command = item.name;
    QObject::connect(action, &QAction::triggered, action, [this, command] { RaiseMenu(command); });
  }
}

std::unique_ptr<ControlState> QtWindow::NewControl(const ControlDesign& design) {
  return std::make_unique<QtControl>(*this, design);
}

void QtWindow::MemberCreated(ControlState& member) {
  rows_->view().MemberAdded();
  rows_->Update(static_cast<QtControl&>(member));
}

QMargins QtWindow::FrameMargins() const {
  const QWindow* handle = form_->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

int QtWindow::MenuHeight() const {
  if (!menuBar_) return 0;
  const int width = Px(Design().clientWidth);
  return std::max(menuBar_->sizeHint().height(), menuBar_->heightForWidth(width));
}

float QtWindow::FramedInsideHeight() const {
  const QMargins frame = FrameMargins();
  return static_cast<float>(frame.top() + frame.bottom() + MenuHeight()) * 15.0f +
         Design().clientHeight;
}

void QtWindow::OuterHeightChanged() {
  ApplyGeometry(!shownOnce_);
}

void QtWindow::ApplyGeometry(bool designedPlace) {
  form_->winId();  // the platform window knows its frame, where the platform can tell
  const QMargins frame = FrameMargins();
  appliedFrame_ = frame;
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  const int menuHeight = MenuHeight();
  const int width = Px(Design().clientWidth);
  const std::optional<float> outerSet = OuterHeightSet();
  const int insideHeight =
      outerSet ? std::max(0, Px(*outerSet) - frameHeight - menuHeight) : Px(Design().clientHeight);
  inside_->setFixedSize(width, insideHeight);

  QScreen* screen = form_->screen();
  if (designedPlace) {
    const QPoint designed(Px(Design().left), Px(Design().top));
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
  shownHeight_ = shownHeight;
  rows_->SetViewport(scroll_->verticalScrollBar()->value(), shownHeight_);

  // Where the frame's top-left corner goes: the design names the frame's corner, or the
  // inside's, which lies below the menu bar.
  QPoint frameCorner;
  if (designedPlace) {
    frameCorner = QPoint(Px(Design().left), Px(Design().top));
    if (Design().insideIsPlaced) frameCorner -= QPoint(frame.left(), frame.top() + menuHeight);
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

void QtWindow::ShowNative() {
  if (!shownOnce_) {
    ApplyGeometry(true);
    frameGuessed_ = appliedFrame_.isNull();
    if (auto* first = static_cast<QtControl*>(FirstFocus())) first->Focus(Qt::OtherFocusReason);
  }
  form_->show();
  shownOnce_ = true;
  FrameMaybeChanged();
  form_->raise();
  form_->activateWindow();
}

void QtWindow::HideNative() {
  form_->hide();
}

void QtWindow::ScrollIntoView(QWidget* widget) {
  QtControl* control = widget ? rows_->ControlOf(widget) : nullptr;
  if (control) ShowFocused(*control, Qt::NoFocusReason);
}

// QScrollArea::ensureWidgetVisible looks only at a line edit's cursor and may leave half the
// box outside; the whole control comes into view here, with a little room around it.
void QtWindow::ShowFocused(QtControl& control, Qt::FocusReason reason) {
  constexpr float kRoom = 6 * 15.0f;
  rows_->view().SetFocus(&control);
  // The new focus has its widget before the old one may lose its own, so that Qt never
  // sees the focused widget go.
  rows_->Update(control);
  if (reason != Qt::NoFocusReason && control.widget()) control.widget()->setFocus(reason);
  scroll_->verticalScrollBar()->setValue(Px(rows_->view().TopShowing(control, kRoom)));
  rows_->Sync();
}

bool QtWindow::MoveFocus(bool next) {
  auto* control = static_cast<QtControl*>(rows_->view().NextFocus(next));
  if (!control) return false;
  control->Focus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace paramkey::ui::qt
