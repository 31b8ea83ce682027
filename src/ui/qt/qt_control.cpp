#include "ui/qt/qt_control.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <memory>

#include "ui/qt/qt_accessible.h"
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

ValueCombo::ValueCombo(bool open, QWidget* parent) : QComboBox(parent) {
  // The list it drops keeps the plain look: a row's mark and bold are its value's, not
  // the choices'. Set here, the view's own font and colours are not inherited from the box.
  QFont plain = QApplication::font(view());
  plain.setBold(false);
  view()->setFont(plain);
  QPalette colours = QApplication::palette(view());
  for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
    colours.setColor(role, colours.color(role));
  view()->setPalette(colours);
  setEditable(open);
  if (!open) return;
  setInsertPolicy(QComboBox::NoInsert);  // Enter moves on; the list stays the site's
  setCompleter(nullptr);                 // what is typed stays as typed, case and all
  lineEdit()->setMaxLength(1 << 24);
  // The line edit's own menu would hide the row's items: the combo shows one for both.
  lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
}

void ValueCombo::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event->globalPos());
}

// The open list's edit would take Ctrl+Z as its own shortcut before the key reaches the box.
bool ValueCombo::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
    event->accept();
    return true;
  }
  return QComboBox::event(event);
}

void ValueCombo::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    if (onUndo) onUndo();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (onEnter) onEnter();
    return;
  }
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    if (onContextMenu) onContextMenu(mapToGlobal(rect().bottomLeft()));
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ValueCombo::wheelEvent(QWheelEvent* event) {
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

namespace {

// The mark's frame inside the widget's border (toolkit.h): dashed for a doubt, solid and
// thicker for a refusal.
void PaintMarkFrame(QWidget& widget, Mark mark) {
  if (mark == Mark::None) return;
  const int width = kMarkFrameWidth[static_cast<int>(mark)];
  QPainter painter(&widget);
  QPen pen(QColor(kMarkFrame.red, kMarkFrame.green, kMarkFrame.blue));
  pen.setWidth(width);
  pen.setJoinStyle(Qt::MiterJoin);
  if (mark == Mark::Doubt) pen.setDashPattern({2.0, 1.5});
  painter.setPen(pen);
  const qreal inset = width / 2.0;
  painter.drawRect(QRectF(widget.rect()).adjusted(inset, inset, -inset, -inset));
}

}  // namespace

void ValueCombo::SetMarkLevel(Mark mark) {
  if (mark == mark_) return;
  mark_ = mark;
  update();
}

void ValueCombo::paintEvent(QPaintEvent* event) {
  QComboBox::paintEvent(event);
  PaintMarkFrame(*this, mark_);
}

void ValueEdit::SetMarkLevel(Mark mark) {
  if (mark == mark_) return;
  mark_ = mark;
  update();
}

void ValueEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  PaintMarkFrame(*this, mark_);
}

QtControl::QtControl(QtWindow& window, const ControlDesign& design)
    : ControlState(window, design) {}

QtWindow& QtControl::Owner() const {
  return static_cast<QtWindow&>(OwnerWindow());
}

// The one place where a widget gets its control's state, whether it is new or was another
// row's a moment ago.
void QtControl::Realise(QWidget* widget) {
  widget_ = widget;
  widget_->setObjectName(QString::fromStdString(Label()));
  // An open drop-down's edit is the row's value as a text box's is, under the same name.
  if (auto* combo = qobject_cast<QComboBox*>(widget_); combo && combo->lineEdit())
    combo->lineEdit()->setObjectName(widget_->objectName());
  widget_->setEnabled(Enabled());
  widget_->setFocusPolicy(TakesFocus() ? Qt::StrongFocus : Qt::NoFocus);
  Place();
  if (IsDropDown()) ShowEntries();
  ShowText();  // with the look, which needs the width
  switch (Kind()) {
    case ControlKind::Label: {
      auto* label = static_cast<ClickLabel*>(widget_);
      label->onClick = [this] { Owner().RaiseClick(*this); };
      // Down to the value's baseline, as far as the caption still fits the label.
      int down = 0;
      if (BaselineOfBox() > 0)
        down = std::clamp(Owner().Rows().BoxTextTop(Px(BaselineOfBox())), 0,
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
                                    [this] { Owner().RaiseEnter(*this); });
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
                                    widget_, [this] { Owner().RaiseClick(*this); });
      break;
    case ControlKind::OpenDropDown:
    case ControlKind::ClosedDropDown:
      ConnectCombo(static_cast<ValueCombo*>(widget_));
      break;
    case ControlKind::Line:
      // The light line of the rule is the system's colour for window backgrounds, Base.
      widget_->setBackgroundRole(Colour() == LineColour::WindowText ? QPalette::WindowText
                                                                    : QPalette::Base);
      break;
  }
  widget_->setVisible(Visible());
}

// Picked or typed, the value is the control's text at once; an open list's refused typing
// (a character the code page lacks) shows the old text again, the cursor where it was.
void QtControl::ConnectCombo(ValueCombo* combo) {
  if (combo->isEditable()) {
    events_[0] = QObject::connect(
        combo, &QComboBox::editTextChanged, combo, [this, combo](const QString& text) {
          QLineEdit* edit = combo->lineEdit();
          const int cursor = edit->cursorPosition();
          // A pick sets the edit's text anew, which leaves it nothing of its own to undo;
          // typing does.
          if (edit->isUndoAvailable())
            TextEdited(text.toStdU16String());
          else
            TextPicked(text.toStdU16String());
          if (!widget_) return;
          if (edit->text() != text)
            edit->setCursorPosition(
                std::max(0, cursor - static_cast<int>(text.size() - edit->text().size())));
          ApplyLook();
        });
  } else {
    // activated: the user's pick (click, typing, Up/Down, the wheel), never setCurrentIndex.
    events_[0] = QObject::connect(combo, &QComboBox::activated, combo, [this, combo](int index) {
      TextPicked(combo->itemText(index).toStdU16String());
      if (!widget_) return;
      ApplyLook();
      AnnounceValue(*combo);
    });
  }
  combo->onEnter = [this] { Owner().RaiseEnter(*this); };
  combo->onUndo = [this] { UndoValue(); };
  combo->onContextMenu = [this](const QPoint& at) { ShowContextMenu(at); };
}

void QtControl::ShowEntries() {
  auto* combo = static_cast<QComboBox*>(widget_);
  const QSignalBlocker quiet(combo);
  combo->clear();
  QStringList items;
  items.reserve(static_cast<qsizetype>(Entries().size()));
  for (const std::u16string& entry : Entries()) items.push_back(QString::fromStdU16String(entry));
  combo->addItems(items);
}

QWidget* QtControl::Release() {
  QWidget* widget = widget_;
  for (QMetaObject::Connection& events : events_) QObject::disconnect(events);
  if (Kind() == ControlKind::Label) static_cast<ClickLabel*>(widget)->onClick = nullptr;
  if (Kind() == ControlKind::TextBox) static_cast<ValueEdit*>(widget)->onContextMenu = nullptr;
  if (auto* combo = dynamic_cast<ValueCombo*>(widget)) {
    combo->onEnter = nullptr;
    combo->onContextMenu = nullptr;
    combo->onUndo = nullptr;
  }
  widget->hide();
  widget->setObjectName(QString());  // findChild finds only the controls realised
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
    combo->lineEdit()->setObjectName(QString());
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
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    if (combo->isEditable()) {
      combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
      combo->setEditText(value);
      combo->lineEdit()->setCursorPosition(0);
    } else {
      // The state lists a closed list's text always.
      combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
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
      Owner().Rows().Moved(*this);
      break;
    case Property::Visible:
      if (widget_) widget_->setVisible(Visible());
      break;
    case Property::Text:
      if (widget_) ShowText();
      if (auto* combo = qobject_cast<QComboBox*>(widget_)) AnnounceValue(*combo);
      break;
    case Property::Checked:
      if (auto* box = qobject_cast<QCheckBox*>(widget_)) box->setChecked(Checked());
      break;
    case Property::Look:
      if (widget_) ApplyLook();
      Owner().LookChanged(*this);
      break;
    case Property::Replaced:
      if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        // Through the edit's own history, so that its undo (Ctrl+Z) takes it back.
        edit->selectAll();
        edit->insert(QString::fromStdU16String(Text()));
      } else if (widget_) {
        ShowText();
      }
      break;
    case Property::Entries:
      if (widget_) ShowEntries();  // the text follows
      break;
  }
}

void QtControl::KindChanged(ControlKind was) {
  Owner().Rows().KindChanged(*this, was);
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
    auto* value = static_cast<ValueEdit*>(edit);
    // A locked value reads as one: greyed text on the window's colour, still selectable.
    const bool lockChanged = edit->isReadOnly() != ReadOnly();
    if (lockChanged) edit->setReadOnly(ReadOnly());
    if (lockChanged || value->MarkLevel() != MarkLevel()) {
      QPalette palette;  // the application's, unless marked or locked
      const Rgb tint = MarkLevel() == Mark::Refused ? kRefusedTint : kMarkTint;
      if (Marked())
        palette.setColor(QPalette::Base, QColor(tint.red, tint.green, tint.blue));
      else if (ReadOnly())
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
      if (ReadOnly())
        palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
      edit->setPalette(palette);
      value->SetMarkLevel(MarkLevel());
    }
    // The frame and the line edit's inner margins take about 3 pixels on each side.
    cut = QFontMetrics(font).horizontalAdvance(text) > edit->width() - 8;
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    QFont font = combo->font();
    if (font.bold() != Bold()) {
      font.setBold(Bold());
      combo->setFont(font);
    }
    // An open list's box is Base, a closed one's face is Button: both take the tint.
    auto* value = static_cast<ValueCombo*>(combo);
    if (value->MarkLevel() != MarkLevel()) {
      QPalette palette;  // the application's, unless marked
      const Rgb rgb = MarkLevel() == Mark::Refused ? kRefusedTint : kMarkTint;
      const QColor tint(rgb.red, rgb.green, rgb.blue);
      if (Marked()) {
        palette.setColor(QPalette::Base, tint);
        palette.setColor(QPalette::Button, tint);
      }
      combo->setPalette(palette);
      value->SetMarkLevel(MarkLevel());
    }
    // Besides the frame, the arrow takes about a line's height.
    cut = QFontMetrics(font).horizontalAdvance(text) > combo->width() - combo->height() - 8;
  }
  // Named by the caption beside it, described as the status line says it.
  // An open drop-down's line edit is read as a text of its own: it is named the same.
  const QString name = QString::fromStdU16String(AccessibleName());
  const QString description = QString::fromStdU16String(Description());
  auto* dropDown = qobject_cast<QComboBox*>(widget_);
  QWidget* inner = dropDown ? dropDown->lineEdit() : nullptr;
  for (QWidget* named : {widget_, inner}) {
    if (!named) continue;
    if (named->accessibleName() != name) named->setAccessibleName(name);
    if (named->accessibleDescription() != description) named->setAccessibleDescription(description);
  }
  QString tip = QString::fromStdU16String(ToolTip());
  if (cut) tip = tip.isEmpty() ? text : text + QStringLiteral("\n\n") + tip;
  widget_->setToolTip(tip);
}

void QtControl::ShowContextMenu(const QPoint& globalPos) {
  auto* edit = qobject_cast<QLineEdit*>(widget_);
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) edit = combo->lineEdit();  // or none
  if (!edit && !qobject_cast<QComboBox*>(widget_)) return;
  QMenu menu(widget_);
  for (const MenuDesign& item : ContextMenu()) {
    QAction* action = menu.addAction(QString::fromStdU16String(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
  }
  // A drop-down's undo is the state's (ValueCombo::onUndo), in place of its edit's.
  QAction* undo = nullptr;
  if (IsDropDown()) {
    if (!menu.isEmpty()) menu.addSeparator();
    undo = menu.addAction(QStringLiteral("&Rückgängig"));
    undo->setObjectName(QStringLiteral("Rueckgaengig"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(CanUndoValue());
  }
  // Below the row's own items, the usual editing commands where there is text to edit.
  std::unique_ptr<QMenu> standard;
  if (edit) {
    standard.reset(edit->createStandardContextMenu());
    if (!menu.isEmpty()) menu.addSeparator();
    for (QAction* action : standard->actions()) {
      const QString name = action->objectName();
      if (undo && (name == u"edit-undo" || name == u"edit-redo")) continue;
      if (undo && action->isSeparator() && menu.actions().constLast()->isSeparator()) continue;
      menu.addAction(action);
    }
  }
  if (menu.isEmpty()) return;
  const QAction* picked = menu.exec(globalPos);
  if (!picked) return;
  if (picked == undo) {
    UndoValue();
    return;
  }
  for (const MenuDesign& item : ContextMenu()) {
    if (picked->objectName() != QString::fromStdString(item.name)) continue;
    const std::string command = item.name;  // the handler gives the control new items
    Owner().RaiseContext(*this, command);
    return;
  }
}

void QtControl::SetFocus() {
  Focus(Qt::OtherFocusReason);
}

void QtControl::Focus(Qt::FocusReason reason) {
  Owner().ShowFocused(*this, reason);
}

}  // namespace paramkey::ui::qt
