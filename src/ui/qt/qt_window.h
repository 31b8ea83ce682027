// Inside the Qt backend: a window's top-level widget, menu bar and scrolling inside.
#pragma once

#include <QMargins>
#include <QWidget>
#include <memory>

#include "ui/qt/qt_toolkit.h"
#include "ui/toolkit/toolkit_state.h"

class QLabel;
class QMenuBar;
class QScrollArea;

class QTimer;

namespace paramkey::ui::qt {

class QtControl;
class QtRows;
class QtWindow;

// The top-level widget of a window. Closing it through its frame is refused and handed to
// the window logic; moves and shows may bring the frame size the window manager chose.
class FormWidget final : public QWidget {
 public:
  explicit FormWidget(QtWindow& owner) : owner_(owner) {}
  QtWindow& Owner() const { return owner_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Tab walks the controls' state, rows without a widget included.
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Every control's widget passes its keys here first: Page Up/Down and Ctrl+Home/End move
  // the focus through the rows before a text box or the scroll area takes them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtWindow& owner_;
};

class QtWindow final : public WindowState {
 public:
  QtWindow(QtToolkit& toolkit, const WindowDesign& design, WindowHandler& handler);
  ~QtWindow() override;

  FormWidget* Form() const { return form_.get(); }
  QtRows& Rows() const { return *rows_; }
  // A widget got the focus (Tab, a click): its control is the focus and comes into view.
  void ScrollIntoView(QWidget* widget);
  // `control` is the focus: its widget made if need be and focused for `reason` (none:
  // it has the focus already), then scrolled into view.
  void ShowFocused(QtControl& control, Qt::FocusReason reason);
  // Tab (next) or Shift+Tab from the focus; false when no control takes the focus.
  bool MoveFocus(bool next);
  // The frame the window manager drew may differ from the one assumed before showing.
  void FrameMaybeChanged();
  // A control's look changed: the status line follows when it is the focus.
  void LookChanged(const QtControl& control);

 private:
  // The widgets come and go with what is on the screen (qt_rows.h).
  std::unique_ptr<ControlState> NewControl(const ControlDesign& design) override;
  void MemberCreated(ControlState& member) override;
  // A list's rows off the screen cost nothing until they come on it.
  bool MakesRowsWhenNeeded() const override { return true; }
  void BuildMenu();
  const ControlState* FocusedControl() const override;
  float PageHeight() const override { return static_cast<float>(shownHeight_) * kTwipsPerPixel; }

 public:
  // The menu bar and the scrolling inside fill the window as the designer sizes it; the
  // controls keep their places.
  void FitInside();

 private:
  // Geometry: the frame is the window manager's, and known only once shown.
  float FramedInsideHeight() const override;
  void OuterHeightChanged() override;
  void InsideWidthChanged() override;
  QMargins FrameMargins() const;
  int MenuHeight() const;
  int StatusHeight() const;
  void UpdateStatus();
  // Sizes the window for the outer height set (or the design's inside height) and keeps it
  // on the screen; the first time at its designed place, later where it stands.
  void ApplyGeometry(bool designedPlace);
  void ShowNative() override;
  void HideNative() override;
  void ShowNote(const std::u16string& note) override;

  std::unique_ptr<FormWidget> form_;
  QMenuBar* menuBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* status_ = nullptr;  // below the inside, when the design has a status line
  QString note_;              // shown there in place of the focus's description, a moment
  QTimer* noteTimer_ = nullptr;
  QWidget* inside_ = nullptr;  // the rows' area below the menu bar, at its full height
  std::unique_ptr<QtRows> rows_;
  int shownHeight_ = 0;  // pixels of the inside on the screen
  QMargins appliedFrame_;
  int scrollBarWidth_ = 0;     // room beside the rows while the list is capped
  bool frameGuessed_ = false;  // placed before the window manager told its frame
  bool shownOnce_ = false;
};

}  // namespace paramkey::ui::qt
