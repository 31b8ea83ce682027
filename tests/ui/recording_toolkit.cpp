#include "recording_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "text/code_page.h"

namespace paramkey::ui::testing {

std::string Twips(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

RecordingControl::RecordingControl(RecordingWindow& window, ControlDesign design)
    : window_(window), design_(std::move(design)) {}

std::string RecordingControl::Label() const {
  return design_.index == 0 ? design_.name
                            : design_.name + "(" + std::to_string(design_.index) + ")";
}

void RecordingControl::SetTop(float twips) {
  design_.top = twips;
  window_.Log(Label() + ".Top=" + Twips(twips));
}

void RecordingControl::SetVisible(bool visible) {
  design_.visible = visible;
  window_.Log(Label() + ".Visible=" + (visible ? "1" : "0"));
}

void RecordingControl::SetText(const std::u16string& text) {
  design_.caption = text;
  window_.Log(Label() + ".Text=" + text::ToUtf8(text));
}

void RecordingControl::SetChecked(bool checked) {
  checked_ = checked;
  window_.Log(Label() + ".Checked=" + (checked ? "1" : "0"));
  window_.Log("Click " + Label());
  window_.handler().Click(design_.name, design_.index);
}

void RecordingControl::SetFocus() {
  window_.focused_ = Label();
  window_.Log(Label() + ".Focus");
}

RecordingWindow::RecordingWindow(RecordingToolkit& toolkit, const WindowDesign& design,
                                 WindowHandler& handler)
    : toolkit_(toolkit), design_(design), handler_(handler), outerHeight_(design.outerHeight) {
  std::vector<const ControlDesign*> byTab;
  for (const ControlDesign& c : design.controls) {
    controls_[{c.name, c.index}] = std::make_unique<RecordingControl>(*this, c);
    byTab.push_back(&c);
  }
  std::stable_sort(byTab.begin(), byTab.end(),
                   [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  for (const ControlDesign* c : byTab)
    if (c->tabIndex >= 0) tabOrder_.emplace_back(c->name, c->index);
}

void RecordingWindow::Log(const std::string& line) {
  toolkit_.log_.push_back(name() + "." + line);
}

bool RecordingWindow::Has(const std::string& name, int index) const {
  return controls_.count({name, index}) != 0;
}

RecordingControl& RecordingWindow::Get(const std::string& name, int index) {
  auto it = controls_.find({name, index});
  if (it == controls_.end()) {
    // The logic asked for a control it never made: stop this test here.
    ADD_FAILURE() << "no control " << name << "(" << index << ") on " << this->name();
    throw std::logic_error("missing control");
  }
  return *it->second;
}

RecordingControl& RecordingWindow::CreateMember(const std::string& name, int index) {
  EXPECT_FALSE(Has(name, index)) << name << "(" << index << ") created twice";
  const auto first = controls_.lower_bound({name, 1});
  if (first == controls_.end() || first->first.first != name)
    throw std::logic_error("no array " + name);
  const RecordingControl* lowest = first->second.get();
  ControlDesign d;
  d.kind = lowest->design().kind;
  d.name = name;
  d.index = index;
  d.left = lowest->Left();
  d.top = lowest->Top();
  d.width = lowest->Width();
  d.height = lowest->Height();
  d.enabled = lowest->Enabled();
  d.visible = false;
  d.tabIndex = lowest->design().tabIndex;
  auto& slot = controls_[{name, index}];
  slot = std::make_unique<RecordingControl>(*this, d);
  if (d.tabIndex >= 0) tabOrder_.emplace_back(name, index);
  Log(slot->Label() + ".Create");
  return *slot;
}

void RecordingWindow::SetOuterHeight(float twips) {
  outerHeight_ = twips;
  Log("Height=" + Twips(twips));
}

void RecordingWindow::Show() {
  if (!loaded_) {
    loaded_ = true;
    Log("Load");
    handler_.Load();
    if (toolkit_.ended_) return;
  }
  visible_ = true;
  if (focused_.empty()) {
    const auto order = FocusOrder();
    if (!order.empty()) focused_ = order.front();
  }
  Log("Show");
}

void RecordingWindow::Hide() {
  visible_ = false;
  Log("Hide");
}

std::vector<std::string> RecordingWindow::FocusOrder() const {
  std::vector<std::string> order;
  for (const auto& key : tabOrder_) {
    const RecordingControl& c = *controls_.at(key);
    const auto kind = c.design().kind;
    if (kind == ControlKind::Label || kind == ControlKind::Line) continue;
    if (c.Visible() && c.Enabled()) order.push_back(c.Label());
  }
  return order;
}

void RecordingWindow::UserClick(const std::string& name, int index) {
  ASSERT_FALSE(toolkit_.ended_) << "the program has ended";
  ASSERT_TRUE(visible_) << this->name() << " is not shown";
  RecordingControl& c = Get(name, index);
  ASSERT_TRUE(c.Visible() && c.Enabled()) << c.Label() << " cannot be clicked";
  if (c.design().kind == ControlKind::CheckBox)
    c.SetChecked(!c.Checked());
  else
    handler_.Click(name, index);
}

void RecordingWindow::UserMenu(const std::string& command) {
  ASSERT_FALSE(toolkit_.ended_) << "the program has ended";
  ASSERT_TRUE(visible_) << name() << " is not shown";
  const bool known = std::any_of(design_.menu.begin(), design_.menu.end(),
                                 [&](const MenuDesign& m) { return m.name == command; });
  ASSERT_TRUE(known) << name() << " has no menu command " << command;
  handler_.MenuClick(command);
}

void RecordingWindow::UserClose() {
  ASSERT_FALSE(toolkit_.ended_) << "the program has ended";
  ASSERT_TRUE(visible_) << name() << " is not shown";
  Log("CloseRequested");
  handler_.CloseRequested();
}

Window& RecordingToolkit::CreateWindow(const WindowDesign& design, WindowHandler& handler) {
  auto& slot = windows_[design.name];
  EXPECT_FALSE(slot) << design.name << " created twice";
  slot = std::make_unique<RecordingWindow>(*this, design, handler);
  return *slot;
}

RecordingWindow& RecordingToolkit::window(const std::string& name) {
  auto it = windows_.find(name);
  if (it == windows_.end()) throw std::logic_error("no window " + name);
  return *it->second;
}

MessageAnswer RecordingToolkit::MessageBox(const std::u16string& prompt, MessageButtons buttons) {
  EXPECT_FALSE(ended_) << "message box after the end";
  messages_.push_back(prompt);
  log_.push_back(std::string("MessageBox ") + (buttons == MessageButtons::Ok ? "Ok" : "YesNo") +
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

void RecordingToolkit::EndProgram(int exitCode) {
  EXPECT_FALSE(ended_) << "ended twice";
  ended_ = true;
  exitCode_ = exitCode;
  log_.push_back("EndProgram " + std::to_string(exitCode));
  for (auto& [name, w] : windows_) w->visible_ = false;
}

}  // namespace paramkey::ui::testing
