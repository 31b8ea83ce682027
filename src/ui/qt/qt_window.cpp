#include "ui/qt/qt_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/qt/qt_accessible.h"
#include "ui/qt/qt_control.h"
#include "ui/qt/qt_rows.h"

namespace paramkey::ui::qt {

namespace {

// Styles such as Fusion draw a menu bar item highlighted only while its menu is open; these
// commands have none, so hover and the keyboard (Alt, arrows) would never show the
// selected one. It is drawn as an open item instead.
class MenuBarStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected)) {
      QStyleOptionMenuItem selected(*item);
      selected.state |= State_Sunken;
      QProxyStyle::drawControl(element, &selected, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // Alt alone selects the first command, as on Windows.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// A window is a frame with its title to a screen reader; a plain top-level widget would be
// a filler without a name.
// FormWidget has no meta object of its own: Qt asks for it as a QWidget.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget")) return nullptr;
  auto* form = dynamic_cast<FormWidget*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

int Px(float twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the window logic decides; it never unloads a window
  owner_.RaiseClose();
}

bool FormWidget::focusNextPrevChild(bool next) {
  return owner_.MoveFocus(next);
}

// The design's keys reach the window when the focused control leaves them: Escape, Ctrl+F
// and F3 mean nothing to a text box or a button.
void FormWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const std::optional<Key> designed =
      key == Qt::Key_Escape && mods == Qt::NoModifier   ? std::optional(Key::Escape)
      : key == Qt::Key_F && mods == Qt::ControlModifier ? std::optional(Key::CtrlF)
      : key == Qt::Key_F1 && mods == Qt::NoModifier     ? std::optional(Key::F1)
      : key == Qt::Key_F3 && mods == Qt::NoModifier     ? std::optional(Key::F3)
      : key == Qt::Key_F8 && mods == Qt::NoModifier     ? std::optional(Key::F8)
                                                        : std::nullopt;
  if (designed && owner_.RaiseKey(*designed)) return;
  QWidget::keyPressEvent(event);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = press->modifiers() & ~Qt::KeypadModifier;
  const int key = press->key();
  const std::optional<Key> rowKey =
      key == Qt::Key_PageUp && mods == Qt::NoModifier      ? std::optional(Key::PageUp)
      : key == Qt::Key_PageDown && mods == Qt::NoModifier  ? std::optional(Key::PageDown)
      : key == Qt::Key_Home && mods == Qt::ControlModifier ? std::optional(Key::CtrlHome)
      : key == Qt::Key_End && mods == Qt::ControlModifier  ? std::optional(Key::CtrlEnd)
                                                           : std::nullopt;
  return rowKey && owner_.RaiseKey(*rowKey);
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  owner_.FitInside();
}

bool FormWidget::event(QEvent* event) {
  const bool result = QWidget::event(event);
  // The frame's size arrives with one of these, whichever the window manager sends last.
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
    case QEvent::Paint:
      owner_.FrameMaybeChanged();
      break;
    default:
      break;
  }
  // The focus is drawn from the start, not only once Tab has been pressed.
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
    setAttribute(Qt::WA_KeyboardFocusChange);
  return result;
}

QtWindow::QtWindow(QtToolkit& toolkit, const WindowDesign& design, WindowHandler& handler)
    : WindowState(toolkit, design, handler), form_(std::make_unique<FormWidget>(*this)) {
  static const bool kFactory = [] {
    QAccessible::installFactory(&FormAccessible);
    QAccessible::installFactory(&ValueComboAccessible);
    return true;
  }();
  (void)kFactory;
  form_->setObjectName(QString::fromStdString(design.name));
  form_->setWindowTitle(QString::fromStdU16String(design.caption));
  form_->setAccessibleName(QString::fromStdU16String(design.caption));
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
  rows_ = std::make_unique<QtRows>(*this, inside_, form_.get());
  if (design.statusLine) {
    status_ = new QLabel(form_.get());
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextFormat(Qt::PlainText);
    // The whole text shows at the designed width: it wraps, on up to three lines.
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setContentsMargins(3, 0, 3, 0);
    // The description is the value box's own; the reader hears it there.
    status_->setAccessibleName(QStringLiteral("Statuszeile"));
  }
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
  auto* style = new MenuBarStyle;
  style->setParent(menuBar_);
  menuBar_->setStyle(style);
  for (const MenuDesign& item : Design().menu) {
    QAction* action = menuBar_->addAction(QString::fromStdU16String(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
    const std::string command = item.name;
    QObject::connect(action, &QAction::triggered, action, [this, command] { RaiseMenu(command); });
  }
}

const ControlState* QtWindow::FocusedControl() const {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != form_.get()) return nullptr;
  return rows_->ControlOf(focus);
}

std::unique_ptr<ControlState> QtWindow::NewControl(const ControlDesign& design) {
  return std::make_unique<QtControl>(*this, design);
}

void QtWindow::MemberCreated(ControlState& member) {
  rows_->View().MemberAdded(member);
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

// Its lines of the window's font with the panel's frame.
int QtWindow::StatusHeight() const {
  if (!status_) return 0;
  // As high as the label measures its wrapped text of that many lines.
  QString lines(kStatusLines * 2 - 1, QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); i += 2) lines[i] = QLatin1Char('M');
  const QRect text = status_->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000),
                                                         Qt::TextWordWrap | Qt::AlignTop, lines);
  // A framed label indents its text by an "x" from the aligned edges, the top one too.
  const QMargins margins = status_->contentsMargins();
  return text.height() + 2 * status_->frameWidth() + margins.top() + margins.bottom() +
         status_->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

void QtWindow::UpdateStatus() {
  if (!status_) return;
  const ControlState* focus = rows_->View().Focus();
  QString text = focus ? QString::fromStdU16String(focus->Description()) : QString();
  if (!note_.isEmpty()) text = note_;
  if (status_->text() == text) return;
  status_->setText(text);
  status_->setToolTip(text);  // one longer than its lines is cut
}

void QtWindow::ShowNote(const std::u16string& note) {
  if (!status_) return;
  if (!noteTimer_) {
    noteTimer_ = new QTimer(status_);
    noteTimer_->setSingleShot(true);
    QObject::connect(noteTimer_, &QTimer::timeout, status_, [this] {
      note_.clear();
      UpdateStatus();
    });
  }
  note_ = QString::fromStdU16String(note);
  noteTimer_->start(kNoteSeconds * 1000);
  UpdateStatus();
}

void QtWindow::LookChanged(const QtControl& control) {
  if (status_ && rows_ && rows_->View().Focus() == &control) UpdateStatus();
}

float QtWindow::FramedInsideHeight() const {
  const QMargins frame = FrameMargins();
  return static_cast<float>(frame.top() + frame.bottom() + MenuHeight() + StatusHeight()) *
             kTwipsPerPixel +
         Design().clientHeight;
}

void QtWindow::InsideWidthChanged() {
  for (ControlState* control : Controls()) static_cast<QtControl*>(control)->FollowWidth();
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
  const int statusHeight = StatusHeight();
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
  scrollBarWidth_ = 0;
  // The status line adds to the window: the rows keep the inside they were designed for.
  if (!available.isEmpty() &&
      menuHeight + insideHeight + statusHeight + frameHeight > available.height()) {
    shownHeight = std::max(0, available.height() - frameHeight - menuHeight - statusHeight);
    scrollBarWidth_ = scroll_->verticalScrollBar()->sizeHint().width();
  }
  // A screen narrower than the window: the window narrows to it, and the rows follow their
  // width rules (the values keep their width, the captions give it up).
  int clientWidth = width + scrollBarWidth_;
  if (!available.isEmpty() && clientWidth + frameWidth > available.width())
    clientWidth = std::max(1, available.width() - frameWidth);
  const QSize client(clientWidth, menuHeight + shownHeight + statusHeight);
  // The platform's sizable frame: the designer may make a list taller to see more rows.
  form_->setMinimumSize(1, menuHeight + 1);
  form_->resize(client);
  FitInside();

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

void QtWindow::FitInside() {
  if (!scroll_ || !rows_) return;
  const int menuHeight = MenuHeight();
  const QSize size = form_->size();
  if (menuBar_) menuBar_->setGeometry(0, 0, size.width(), menuHeight);
  // The rows follow the width the designer gives the window (their width rules).
  const int insideWidth = std::max(1, size.width() - scrollBarWidth_);
  inside_->setFixedWidth(insideWidth);
  // The designed width in pixels is the designed width: no rounding widens a box.
  SetInsideWidth(insideWidth == Px(Design().clientWidth)
                     ? Design().clientWidth
                     : static_cast<float>(insideWidth) * kTwipsPerPixel);
  // A taller window shows more rows: they get their widgets now.
  const int statusHeight = StatusHeight();
  shownHeight_ = std::max(0, size.height() - menuHeight - statusHeight);
  scroll_->setGeometry(0, menuHeight, size.width(), shownHeight_);
  if (status_) status_->setGeometry(0, menuHeight + shownHeight_, size.width(), statusHeight);
  rows_->SetViewport(scroll_->verticalScrollBar()->value(), shownHeight_);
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
    // The window's first focus is the keyboard's too: its whole value selected, so that the
    // first key replaces it, with the value's start in view.
    if (auto* first = static_cast<QtControl*>(FirstFocus()))
      first->Focus(Qt::ActiveWindowFocusReason);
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
  // The echo of ShowFocused's own setFocus: the state has that focus already.
  if (control && control != rows_->View().Focus()) ShowFocused(*control, Qt::NoFocusReason);
}

// QScrollArea::ensureWidgetVisible looks only at a line edit's cursor and may leave half the
// box outside; the whole control comes into view here, with a little room around it.
void QtWindow::ShowFocused(QtControl& control, Qt::FocusReason reason) {
  constexpr float kRoom = 6 * kTwipsPerPixel;
  rows_->View().SetFocus(&control);
  // The new focus has its widget before the old one may lose its own, so that Qt never
  // sees the focused widget go.
  rows_->Update(control);
  if (reason != Qt::NoFocusReason && control.Widget()) {
    control.Widget()->setFocus(reason);
    // Reached by keyboard (Tab, Enter, a search): typing replaces the value. Qt selects on
    // Tab by itself, not for the other reasons; a click never comes this way.
    auto* edit = qobject_cast<QLineEdit*>(control.Widget());
    if (auto* combo = qobject_cast<QComboBox*>(control.Widget())) edit = combo->lineEdit();
    // The first focus of a window keeps the value's start in view: the caret stands at the
    // start of the selection.
    if (edit && reason == Qt::ActiveWindowFocusReason)
      edit->setSelection(static_cast<int>(edit->text().size()),
                         -static_cast<int>(edit->text().size()));
    else if (edit)
      edit->selectAll();
  }
  scroll_->verticalScrollBar()->setValue(Px(rows_->View().TopShowing(control, kRoom)));
  rows_->Sync();
  UpdateStatus();
}

bool QtWindow::MoveFocus(bool next) {
  auto* control = static_cast<QtControl*>(rows_->View().NextFocus(next));
  if (!control) return false;
  control->Focus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace paramkey::ui::qt
