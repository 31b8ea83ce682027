// Inside the Qt backend: the toolkit, its windows and controls. Only qt_*.cpp include this.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/toolkit/toolkit.h"

class QApplication;
class QMenuBar;
class QScrollArea;

namespace paramkey::ui::qt {

class QtWindow;

// 15 twips are one device-independent pixel; every position is rounded from its own twips
// value, so rows never drift by accumulated rounding.
int Px(float twips);

class QtToolkit final : public Toolkit {
 public:
  QtToolkit(std::unique_ptr<QApplication> ownedApp, std::u16string title);
  ~QtToolkit() override;

  Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) override;
  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  void EndProgram(int exitCode) override;
  int Run() override;

  // Every event from a widget reaches the window logic through here: once the program has
  // ended, nothing runs any more.
  template <typename F>
  void Raise(F&& handlerCall) {
    if (!ended_) handlerCall();
  }
  bool Ended() const { return ended_; }
  const QIcon& Icon() const { return icon_; }

 private:
  QWidget* VisibleWindow() const;

  std::unique_ptr<QApplication> ownedApp_;  // first member: outlives the windows
  QString title_;
  QIcon icon_;
  std::vector<std::unique_ptr<QtWindow>> windows_;
  QMetaObject::Connection focusWatch_;
  bool ended_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

// The top-level widget of a window. Closing it through its frame is refused and handed to
// the window logic; moves and shows may bring the frame size the window manager chose.
class FormWidget final : public QWidget {
 public:
  explicit FormWidget(QtWindow& owner) : owner_(owner) {}
  QtWindow& owner() const { return owner_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QtWindow& owner_;
};

// A label raises Click on a mouse click, as buttons do.
class ClickLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

class QtControl final : public Control {
 public:
  QtControl(QtWindow& window, const ControlDesign& design, QWidget* parent);

  float Left() const override { return left_; }
  float Top() const override { return top_; }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void SetTop(float twips) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  bool Enabled() const override;
  std::u16string Text() const override;
  void SetText(const std::u16string& text) override;
  bool Checked() const override;
  void SetChecked(bool checked) override;
  void SetFocus() override;

  QWidget* widget() const { return widget_; }
  const ControlDesign& design() const { return design_; }
  bool TakesFocus() const;

 private:
  void Place();

  QtWindow& window_;
  ControlDesign design_;  // name, index, kind and tab index as created
  QWidget* widget_;       // owned by its parent widget
  float left_, top_, width_, height_;
};

class QtWindow final : public Window {
 public:
  QtWindow(QtToolkit& toolkit, const WindowDesign& design, WindowHandler& handler);
  ~QtWindow() override;

  Control& Get(const std::string& name, int index) override;
  Control& CreateMember(const std::string& name, int index) override;
  float OuterHeight() const override;
  void SetOuterHeight(float twips) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override;

  FormWidget* form() const { return form_.get(); }
  void RaiseClick(const QtControl& control);
  void RaiseClose();
  void ScrollIntoView(QWidget* widget);
  // The frame the window manager drew may differ from the one assumed before showing.
  void FrameMaybeChanged();

 private:
  QtControl& Add(const ControlDesign& design);
  void BuildMenu();
  void ChainDesignTabOrder();
  QMargins FrameMargins() const;
  int MenuHeight() const;
  // Sizes the window for outerHeight_ (or the design's inside height) and keeps it on the
  // screen; the first time at its designed place, later where it stands.
  void ApplyGeometry(bool designedPlace);

  QtToolkit& toolkit_;
  WindowDesign design_;
  WindowHandler& handler_;
  std::unique_ptr<FormWidget> form_;
  QMenuBar* menuBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* inside_ = nullptr;  // the rows' area below the menu bar, at its full height
  // name -> members by index; a single control is member 0
  std::unordered_map<std::string, std::map<int, std::unique_ptr<QtControl>>> controls_;
  std::vector<QtControl*> designTabOrder_;
  QWidget* lastInTabOrder_ = nullptr;
  float outerHeight_;  // twips; 0 until set when the design gives the inside height
  QMargins appliedFrame_;
  bool frameGuessed_ = false;  // placed before the window manager told its frame
  bool loaded_ = false;
  bool shownOnce_ = false;
};

}  // namespace paramkey::ui::qt
