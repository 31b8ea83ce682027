// A test double of the windowing layer that records every call the window logic makes, in
// order, as lines like "FHauptpar.Lab(2).Top=622.5", and lets a test act as the user:
// click, pick a menu command, type, close a window, answer the dialogs. Registry, tab order,
// array members and the end and loaded states are the shared ones of ui/toolkit; this double
// adds only the log and the user's hands.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui::testing {

class RecordingToolkit;
class RecordingWindow;

// "622.5", "1515": the shortest form that reads back as the same float.
std::string Twips(float value);

class RecordingControl final : public ControlState {
 public:
  RecordingControl(RecordingWindow& window, const ControlDesign& design);

  void SetFocus() override;
  // The user types into a text box or an open drop-down: Change is raised, nothing logged.
  // A closed drop-down takes no free text: the test fails.
  void Type(const std::u16string& text);
  // The user picks an entry of a drop-down's list; fails the test when it lists none such.
  void Pick(const std::u16string& entry);
  // Ctrl+Z: in a text box takes back the last ReplaceValue, as the platform's undo does (a
  // Change); in a drop-down its last change of any kind (UndoValue). False when there is
  // nothing to undo.
  bool UserUndo();

 private:
  void Mirror(Property property) override;
  // Kind and entries are read from the state, as the look is; the log stays the logic's.
  void KindChanged(ControlKind /*was*/) override {}
  RecordingWindow& Recording() const;
  std::vector<std::u16string> undo_;  // the texts before each ReplaceValue
};

class RecordingWindow final : public WindowState {
 public:
  RecordingWindow(RecordingToolkit& toolkit, const WindowDesign& design, WindowHandler& handler);

  RecordingControl& Get(const std::string& name, int index = 0) override {
    return static_cast<RecordingControl&>(WindowState::Get(name, index));
  }

  bool Has(const std::string& name, int index) const { return Find(name, index) != nullptr; }
  // How much of the inside a screen would show, for Page Up/Down; nothing until set.
  void SetPageHeight(float twips) { pageHeight_ = twips; }
  // MakeRows makes a row when it is first needed, as the backends that show a part do;
  // until this, every row at once.
  void MakeRowsWhenNeeded() { rowsWhenNeeded_ = true; }
  // The controls that take the focus, in tab order: visible, enabled, not labels or lines.
  std::vector<std::string> FocusOrder() const;
  std::string Focused() const { return focused_; }

  // The user's actions. Each fails the test when the user could not do it (a hidden
  // window, a hidden or disabled control).
  void UserClick(const std::string& name, int index = 0);
  void UserMenu(const std::string& command);
  void UserClose();
  // The focus goes to the control, as by a click or Tab; nothing is logged.
  void UserFocus(const std::string& name, int index = 0);
  // Enter or a table key, on the focused control.
  void UserEnter();
  void UserKey(Key key);
  // Picks the item `command` of the control's context menu; fails when it offers none such.
  void UserContext(const std::string& name, int index, const std::string& command);

 private:
  friend class RecordingControl;
  void Log(const std::string& line);
  std::unique_ptr<ControlState> NewControl(const ControlDesign& design) override;
  void MemberCreated(ControlState& member) override;
  void Loading() override { Log("Load"); }
  const ControlState* FocusedControl() const override;
  float PageHeight() const override { return pageHeight_; }
  bool MakesRowsWhenNeeded() const override { return rowsWhenNeeded_; }
  void OuterHeightChanged() override { Log("Height=" + Twips(OuterHeight())); }
  void ShowNative() override;
  void HideNative() override;
  void ShowNote(const std::u16string& note) override { Log("Note: " + text::ToUtf8(note)); }
  [[noreturn]] void Fail(const std::string& what) override;

  RecordingToolkit& toolkit_;
  std::string focused_;
  float pageHeight_ = 0;
  bool rowsWhenNeeded_ = false;
};

class RecordingToolkit final : public ToolkitState {
 public:
  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  QuestionAnswer AskBeforeWriting(const std::u16string& prompt,
                                  const std::vector<QuestionEntry>& entries) override;
  void EndProgram(int exitCode) override;

  RecordingWindow& WindowNamed(const std::string& name);
  // Answers for the dialogs, taken in order; a dialog without an answer fails the test.
  void AnswerMessage(MessageAnswer answer) { messageAnswers_.push_back(answer); }
  void AnswerInput(std::u16string text) { inputAnswers_.push_back(std::move(text)); }
  void AnswerQuestion(QuestionAnswer answer) { questionAnswers_.push_back(answer); }
  // The entries of each question before writing, in order, one QuestionLine each.
  const std::vector<std::vector<std::u16string>>& Questions() const { return questions_; }

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // The prompts of the message boxes shown, in order.
  const std::vector<std::u16string>& Messages() const { return messages_; }

 private:
  friend class RecordingWindow;
  std::unique_ptr<WindowState> NewWindow(const WindowDesign& design,
                                         WindowHandler& handler) override;
  // Logged as "OutOfMemoryBox: <prompt>" and kept with the other prompts.
  void ShowPreparedBox(const std::u16string& prompt) override;
  void RunLoop() override {}  // the test is the user: nothing waits for events
  void QuitLoop(int /*exitCode*/) override {}

  std::vector<std::string> log_;
  std::deque<MessageAnswer> messageAnswers_;
  std::deque<std::u16string> inputAnswers_;
  std::deque<QuestionAnswer> questionAnswers_;
  std::vector<std::vector<std::u16string>> questions_;
  std::vector<std::u16string> messages_;
};

}  // namespace paramkey::ui::testing
