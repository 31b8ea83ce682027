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

namespace paramkey::ui::qt {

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

  CreateControls();
  ChainDesignTabOrder();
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
  return std::make_unique<QtControl>(*this, design, inside_);
}

void QtWindow::ChainDesignTabOrder() {
  const std::vector<ControlState*> order = TabOrder();
  for (size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(static_cast<QtControl*>(order[i - 1])->widget(),
                         static_cast<QtControl*>(order[i])->widget());
  if (!order.empty()) lastInTabOrder_ = static_cast<QtControl*>(order.back())->widget();
}

void QtWindow::MemberCreated(ControlState& member) {
  if (!member.TakesFocus()) return;
  // Created widgets already stand at the end of Qt's focus chain; saying so keeps that
  // true should the chain ever be rearranged.
  QWidget* widget = static_cast<QtControl&>(member).widget();
  if (lastInTabOrder_) QWidget::setTabOrder(lastInTabOrder_, widget);
  lastInTabOrder_ = widget;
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
    if (auto* first = static_cast<QtControl*>(FirstFocus()))
      first->widget()->setFocus(Qt::OtherFocusReason);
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
