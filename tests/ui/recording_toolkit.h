// A test double of the windowing layer that records every call the window logic makes, in
// order, as lines like "FHauptpar.Lab(2).Top=622.5", and lets a test act as the user:
// click, pick a menu command, type, close a window, answer the dialogs.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui::testing {

class RecordingToolkit;
class RecordingWindow;

class RecordingControl : public Control {
 public:
  RecordingControl(RecordingWindow& window, ControlDesign design);

  float Left() const override { return design_.left; }
  float Top() const override { return design_.top; }
  float Width() const override { return design_.width; }
  float Height() const override { return design_.height; }
  void SetTop(float twips) override;
  bool Visible() const override { return design_.visible; }
  void SetVisible(bool visible) override;
  bool Enabled() const override { return design_.enabled; }
  std::u16string Text() const override { return design_.caption; }
  void SetText(const std::u16string& text) override;
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  void SetFocus() override;

  const ControlDesign& design() const { return design_; }
  std::string Label() const;  // "Tex(3)" or "Setzen"
  // The user types into a text box: no event, nothing logged.
  void Type(const std::u16string& text) { design_.caption = text; }

 private:
  RecordingWindow& window_;
  ControlDesign design_;
  bool checked_ = false;
};

class RecordingWindow : public Window {
 public:
  RecordingWindow(RecordingToolkit& toolkit, const WindowDesign& design, WindowHandler& handler);

  RecordingControl& Get(const std::string& name, int index = 0) override;
  RecordingControl& CreateMember(const std::string& name, int index) override;
  float OuterHeight() const override { return outerHeight_; }
  void SetOuterHeight(float twips) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override { return visible_; }

  const std::string& name() const { return design_.name; }
  const WindowDesign& design() const { return design_; }
  bool loaded() const { return loaded_; }
  bool Has(const std::string& name, int index) const;
  // The controls that take the focus, in tab order: visible, enabled, not labels or lines.
  std::vector<std::string> FocusOrder() const;
  std::string Focused() const { return focused_; }

  // The user's actions. Each fails the test when the user could not do it (a hidden
  // window, a hidden or disabled control).
  void UserClick(const std::string& name, int index = 0);
  void UserMenu(const std::string& command);
  void UserClose();

 private:
  friend class RecordingControl;
  friend class RecordingToolkit;
  void Log(const std::string& line);
  WindowHandler& handler() { return handler_; }

  RecordingToolkit& toolkit_;
  WindowDesign design_;
  WindowHandler& handler_;
  std::map<std::pair<std::string, int>, std::unique_ptr<RecordingControl>> controls_;
  std::vector<std::pair<std::string, int>> tabOrder_;
  float outerHeight_;
  bool loaded_ = false;
  bool visible_ = false;
  std::string focused_;
};

class RecordingToolkit : public Toolkit {
 public:
  Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) override;
  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  void EndProgram(int exitCode) override;
  int Run() override { return exitCode_; }

  RecordingWindow& window(const std::string& name);
  // Answers for the dialogs, taken in order; a dialog without an answer fails the test.
  void AnswerMessage(MessageAnswer answer) { messageAnswers_.push_back(answer); }
  void AnswerInput(std::u16string text) { inputAnswers_.push_back(std::move(text)); }

  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }
  // The prompts of the message boxes shown, in order.
  const std::vector<std::u16string>& messages() const { return messages_; }

 private:
  friend class RecordingWindow;
  friend class RecordingControl;
  std::map<std::string, std::unique_ptr<RecordingWindow>> windows_;
  std::vector<std::string> log_;
  std::deque<MessageAnswer> messageAnswers_;
  std::deque<std::u16string> inputAnswers_;
  std::vector<std::u16string> messages_;
  bool ended_ = false;
  int exitCode_ = -1;
};

// "622.5", "1515": the shortest form that reads back as the same float.
std::string Twips(float value);

}  // namespace paramkey::ui::testing
