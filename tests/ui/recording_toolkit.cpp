#include "recording_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "text/code_page.h"

namespace paramkey::ui::testing {

// Gives the shortest text that reads back as the same float, whatever the locale: 382.5 becomes
// "382.5" and 1530 becomes "1530". No such text comes near 32 characters, so the result's error
// code is not looked at.
std::string Twips(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

RecordingControl::RecordingControl(RecordingWindow& window, const ControlDesign& design)
    : ControlState(window, design) {}

// The cast holds because the constructor accepts only a RecordingWindow as owner.
RecordingWindow& RecordingControl::Recording() const {
  return static_cast<RecordingWindow&>(OwnerWindow());
}

// Turns a changed property into a log line. Log puts the window's name in front, so hiding
// CSpezial on FMain reads "FMain.CSpezial.Visible=0".
void RecordingControl::Mirror(Property property) {
  switch (property) {
    case Property::Top:
      Recording().Log(Label() + ".Top=" + Twips(Top()));
      break;
    case Property::Visible:
      Recording().Log(Label() + ".Visible=" + (Visible() ? "1" : "0"));
      break;
    case Property::Text:
      Recording().Log(Label() + ".Text=" + text::ToUtf8(Text()));
      break;
    case Property::Checked:
      // The click that SetChecked raises next.
      Recording().Log(Label() + ".Checked=" + (Checked() ? "1" : "0"));
      Recording().Log("Click " + Label());
      break;
    case Property::Replaced:
      // Keeps the text from before the replacement for UserUndo. Plain Text changes are not kept,
      // so they cannot be undone here.
      undo_.push_back(TextBeforeReplace());
      Recording().Log(Label() + ".Text=" + text::ToUtf8(Text()));
      break;
    case Property::Look:     // tests read tooltip, mark and bold from the state
    case Property::Entries:  // and a drop-down's entries
      break;
  }
}

// Goes through TextEdited, as an edit by the user. On a closed drop-down the test is marked failed
// and the text stays as it was.
void RecordingControl::Type(const std::u16string& text) {
  if (Kind() == ControlKind::ClosedDropDown) {
    ADD_FAILURE() << Label() << " is a closed drop-down: it is picked from, not typed into";
    return;
  }
  TextEdited(text);
}

void RecordingControl::Pick(const std::u16string& entry) {
  if (!IsDropDown() || std::find(Entries().begin(), Entries().end(), entry) == Entries().end()) {
    ADD_FAILURE() << Label() << " offers no entry " << text::ToUtf8(entry);
    return;
  }
  TextPicked(entry);
}

bool RecordingControl::UserUndo() {
  if (IsDropDown()) return UndoValue();  // the state's own, as in every backend
  if (undo_.empty()) return false;
  std::u16string before = std::move(undo_.back());
  undo_.pop_back();
  TextEdited(std::move(before));
  return true;
}

void RecordingControl::SetFocus() {
  Recording().focused_ = Label();
  Recording().Log(Label() + ".Focus");
}

RecordingWindow::RecordingWindow(RecordingToolkit& toolkit, const WindowDesign& design,
                                 WindowHandler& handler)
    : WindowState(toolkit, design, handler), toolkit_(toolkit) {
  // Called here and not left to the base constructor: while that one runs, virtual calls do not
  // yet reach the NewControl of this class.
  CreateControls();
}

std::unique_ptr<ControlState> RecordingWindow::NewControl(const ControlDesign& design) {
  return std::make_unique<RecordingControl>(*this, design);
}

void RecordingWindow::Log(const std::string& line) {
  toolkit_.log_.push_back(Name() + "." + line);
}

void RecordingWindow::Fail(const std::string& what) {
  // The logic asked for a control it never made: stop this test here.
  ADD_FAILURE() << what;
  throw std::logic_error(what);
}

void RecordingWindow::MemberCreated(ControlState& member) {
  Log(member.Label() + ".Create");
}

void RecordingWindow::ShowNative() {
  // The first focus is given only if none is set, so a window that is hidden and shown again keeps
  // the focus it had. With no control to take it, the name stays empty.
  if (focused_.empty()) {
    if (const ControlState* first = FirstFocus()) focused_ = first->Label();
  }
  Log("Show");
}

void RecordingWindow::HideNative() {
  // The end of the program hides every window without a call of the logic.
  if (!Ended()) Log("Hide");
}

std::vector<std::string> RecordingWindow::FocusOrder() const {
  std::vector<std::string> order;
  for (const ControlState* c : TabOrder())
    if (c->Visible()) order.push_back(c->Label());
  return order;
}

// A failed ASSERT leaves only this method, not the calling test, which runs on with the click not
// made.
void RecordingWindow::UserClick(const std::string& name, int index) {
  ASSERT_FALSE(Ended()) << "the program has ended";
  ASSERT_TRUE(Visible()) << this->Name() << " is not shown";
  RecordingControl& c = Get(name, index);
  ASSERT_TRUE(c.Visible() && c.Enabled()) << c.Label() << " cannot be clicked";
  // SetChecked raises the click itself, so calling RaiseClick as well would deliver it twice.
  if (c.Kind() == ControlKind::CheckBox)
    c.SetChecked(!c.Checked());
  else
    RaiseClick(c);
}

void RecordingWindow::UserMenu(const std::string& command) {
  ASSERT_FALSE(Ended()) << "the program has ended";
  ASSERT_TRUE(Visible()) << Name() << " is not shown";
  const auto& menu = Design().menu;
  const bool known =
      std::any_of(menu.begin(), menu.end(), [&](const MenuDesign& m) { return m.name == command; });
  // Checked before RaiseMenu, so a wrong name in a test fails here and does not count as a fault
  // of the logic.
  ASSERT_TRUE(known) << Name() << " has no menu command " << command;
  RaiseMenu(command);
}

void RecordingWindow::UserClose() {
  ASSERT_FALSE(Ended()) << "the program has ended";
  ASSERT_TRUE(Visible()) << Name() << " is not shown";
  // Logged before the event, so that it stands ahead of whatever the handler logs in reply.
  Log("CloseRequested");
  RaiseClose();
}

void RecordingWindow::UserFocus(const std::string& name, int index) {
  ASSERT_TRUE(Visible()) << this->Name() << " is not shown";
  const RecordingControl& c = Get(name, index);
  ASSERT_TRUE(c.Visible() && c.TakesFocus()) << c.Label() << " takes no focus";
  // Moves the focus without a log line, unlike SetFocus, so the log shows only focus changes made
  // by the logic.
  focused_ = c.Label();
}

// The focus is kept as a label and looked up on demand; the result is null when no control bears
// it, as before the first showing.
const ControlState* RecordingWindow::FocusedControl() const {
  for (const ControlState* c : Controls())
    if (c->Label() == focused_) return c;
  return nullptr;
}

void RecordingWindow::UserEnter() {
  ASSERT_FALSE(Ended()) << "the program has ended";
  ASSERT_TRUE(Visible()) << Name() << " is not shown";
  const ControlState* focus = FocusedControl();
  ASSERT_TRUE(focus) << "nothing has the focus";
  RaiseEnter(*focus);
}

void RecordingWindow::UserKey(Key key) {
  ASSERT_FALSE(Ended()) << "the program has ended";
  ASSERT_TRUE(Visible()) << Name() << " is not shown";
  ASSERT_TRUE(RaiseKey(key)) << Name() << " has no command for the key";
}

void RecordingWindow::UserContext(const std::string& name, int index, const std::string& command) {
  ASSERT_TRUE(Visible()) << this->Name() << " is not shown";
  const RecordingControl& c = Get(name, index);
  const auto& items = c.ContextMenu();
  ASSERT_TRUE(std::any_of(items.begin(), items.end(),
                          [&](const MenuDesign& m) { return m.name == command; }))
      << c.Label() << " offers no " << command;
  RaiseContext(c, command);
}

std::unique_ptr<WindowState> RecordingToolkit::NewWindow(const WindowDesign& design,
                                                         WindowHandler& handler) {
  // A second window of the same name fails the test but is still made; WindowNamed would then
  // return the first match.
  for (const auto& w : Windows()) EXPECT_NE(w->Name(), design.name) << "created twice";
  return std::make_unique<RecordingWindow>(*this, design, handler);
}

RecordingWindow& RecordingToolkit::WindowNamed(const std::string& name) {
  for (const auto& w : Windows())
    if (w->Name() == name) return static_cast<RecordingWindow&>(*w);
  throw std::logic_error("no window " + name);
}

MessageAnswer RecordingToolkit::MessageBox(const std::u16string& prompt, MessageButtons buttons) {
  EXPECT_FALSE(Ended()) << "message box after the end";
  messages_.push_back(prompt);
  log_.push_back(std::string("MessageBox ") +
                 (buttons == MessageButtons::Ok      ? "Ok"
                  : buttons == MessageButtons::YesNo ? "YesNo"
                                                     : "YesNoDefaultNo") +
                 ": " + text::ToUtf8(prompt));
  if (messageAnswers_.empty()) {
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    ADD_FAILURE() << "unanswered question: " << text::ToUtf8(prompt);
    return MessageAnswer::No;
  }
  const MessageAnswer a = messageAnswers_.front();
  messageAnswers_.pop_front();
  return a;
}

// Takes no answer from the queue. Its own prefix lets a test tell this box from an ordinary
// message, though both add to messages_.
void RecordingToolkit::ShowPreparedBox(const std::u16string& prompt) {
  EXPECT_FALSE(Ended()) << "message box after the end";
  messages_.push_back(prompt);
  log_.push_back("OutOfMemoryBox: " + text::ToUtf8(prompt));
}

std::u16string RecordingToolkit::InputBox(const std::u16string& prompt, const std::u16string& title,
                                          const std::u16string& defaultText) {
  log_.push_back("InputBox " + text::ToUtf8(title) + " [" + text::ToUtf8(prompt) + "] [" +
                 text::ToUtf8(defaultText) + "]");
  if (inputAnswers_.empty()) {
    ADD_FAILURE() << "unanswered input box: " << text::ToUtf8(title);
    return {};
  }
  std::u16string a = inputAnswers_.front();
  inputAnswers_.pop_front();
  return a;
}

QuestionAnswer RecordingToolkit::AskBeforeWriting(const std::u16string& prompt,
                                                  const std::vector<QuestionEntry>& entries) {
  EXPECT_FALSE(Ended()) << "question after the end";
  std::vector<std::u16string> lines;
  for (const QuestionEntry& entry : entries) lines.push_back(QuestionLine(entry));
  questions_.push_back(lines);
  log_.push_back("AskBeforeWriting " + text::ToUtf8(prompt) + " [" +
                 std::to_string(entries.size()) + "]");
  if (questionAnswers_.empty()) {
    ADD_FAILURE() << "unanswered question before writing";
    return {};
  }
  const QuestionAnswer a = questionAnswers_.front();
  questionAnswers_.pop_front();
  if (a.choice == QuestionChoice::Write && AnyRefused(entries)) {
    ADD_FAILURE() << "writing anyway is not offered while a value is refused";
    return {};
  }
  return a;
}

void RecordingToolkit::EndProgram(int exitCode) {
  EXPECT_FALSE(Ended()) << "ended twice";
  // Logged before the base class ends the program. HideNative is silent once that has happened, so
  // hiding the windows adds nothing and tests find this line last.
  log_.push_back("EndProgram " + std::to_string(exitCode));
  ToolkitState::EndProgram(exitCode);
}

}  // namespace paramkey::ui::testing
