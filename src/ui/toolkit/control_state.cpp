/*
 * Holds what a control is and shows, apart from the widget that draws it. Changes from code are
 * stored first and then passed on property by property through Mirror; edits made in the control
 * arrive through TextEdited or TextPicked, which either refuse them and mirror the old text back,
 * or store them and raise a change on the window. Drop-downs also keep their list and undo steps
 * here. Rarely needed data sits in blocks allocated on the first write, so a plain control stays
 * small.
 */
#include "ui/toolkit/control_state.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "ui/toolkit/control_blocks.h"
#include "ui/toolkit/window_state.h"

namespace paramkey::ui {

// Index 3 of "Box" gives "Box(3)"; zero or a negative index gives the bare name.
std::string ControlLabel(const std::string& name, int index) {
  return index > 0 ? name + "(" + std::to_string(index) + ")" : name;
}

namespace {

// The getters return references, so a control without extras needs empty objects that outlive the
// call.
const std::u16string kNoText;
const std::vector<MenuDesign> kNoMenu;
const std::vector<std::u16string> kNoEntries;

}  // namespace

// The name is kept as a pointer to the window's key, which must stay in place as long as the
// control. Position and size stay the designed numbers: Left and Width apply the window's width
// change on each read.
ControlState::ControlState(WindowState& window, const ControlDesign& design)
    : window_(window),
      name_(&window.NameKey(design.name)),
      caption_(design.caption),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      baselineOfBox_(design.baselineOfBox),
      index_(design.index),
      tabIndex_(design.tabIndex),
      kind_(design.kind),
      lineColour_(design.lineColour),
      widthRule_(design.widthRule),
      enabled_(design.enabled),
      visible_(design.visible) {}

void* ControlState::operator new(size_t size) {
  return NewControlMemory(size);
}

// The size must be the one allocated with, because it decides between block and heap exactly as in
// operator new. Deleting a derived control through this class therefore needs a virtual
// destructor.
void ControlState::operator delete(void* control, size_t size) noexcept {
  DeleteControlMemory(control, size);
}

// For writers only, since it allocates; the getters test the pointer and fall back to the empty
// objects.
ControlState::Extras& ControlState::Extra() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

ControlState::Choices& ControlState::Choice() {
  Extras& extras = Extra();
  if (!extras.choices) extras.choices = std::make_unique<Choices>();
  return *extras.choices;
}

const std::u16string& ControlState::ToolTip() const {
  return toolTip_ ? *toolTip_ : kNoText;
}

const std::u16string& ControlState::AccessibleName() const {
  return extras_ ? extras_->accessibleName : kNoText;
}

const std::u16string& ControlState::Description() const {
  return extras_ ? extras_->description : kNoText;
}

const std::vector<MenuDesign>& ControlState::ContextMenu() const {
  return extras_ ? extras_->contextMenu : kNoMenu;
}

const std::vector<std::u16string>& ControlState::Entries() const {
  const Choices* choices = ChoicesIfAny();
  return choices ? choices->entries : kNoEntries;
}

const std::u16string& ControlState::TextBeforeReplace() const {
  const Choices* choices = ChoicesIfAny();
  return choices ? choices->beforeReplace : kNoText;
}

// A control that Widens keeps its right edge at a fixed distance from the window's: at a change of
// -100 it moves left by 100 with its width kept, at +100 it stays and Width adds the 100.
float ControlState::Left() const {
  const float change = window_.WidthChange();
  switch (widthRule_) {
    case WidthRule::Widens:
      return change < 0 ? left_ + change : left_;
    case WidthRule::Follows:
      return left_ + change;
    default:
      return left_;
  }
}

float ControlState::Width() const {
  const float change = window_.WidthChange();
  switch (widthRule_) {
    case WidthRule::Widens:
    case WidthRule::Spans:
      return change > 0 ? width_ + change : width_;
    case WidthRule::Yields:
      return change < 0 ? std::max(0.0f, width_ + change) : width_;
    default:
      return width_;
  }
}

void ControlState::SetTop(float twips) {
  top_ = twips;
  Mirror(Property::Top);
}

void ControlState::SetVisible(bool visible) {
  visible_ = visible;
  Mirror(Property::Visible);
}

// The caption is set first because FitEntries reads it, and the entries are mirrored before the
// text so that the list already holds the text to be shown. No change is raised and no undo step
// recorded here.
void ControlState::SetText(const std::u16string& text) {
  caption_ = text;
  if (FitEntries()) Mirror(Property::Entries);
  Mirror(Property::Text);
}

void ControlState::SetContextMenu(std::vector<MenuDesign> items) {
  // Clearing a menu that was never set must not allocate the extras.
  if (items.empty() && !extras_) return;
  Extra().contextMenu = std::move(items);
}

void ControlState::SetDropDown(ControlKind kind, std::vector<std::u16string> values) {
  if (!HoldsValue(kind_) || !HoldsValue(kind))
    window_.Fail(Label() + " cannot become a drop-down or text box");
  const ControlKind was = kind_;
  if (kind == ControlKind::TextBox) values.clear();
  // A list of thousands of rows sets each one; a text box stays without extras.
  const Choices* held = ChoicesIfAny();
  if (kind == was && values == (held ? held->values : kNoEntries)) return;
  Choices& choices = Choice();
  choices.values = std::move(values);
  kind_ = kind;
  // Emptied so that FitEntries builds the list anew; otherwise it could keep entries made from the
  // former values.
  choices.entries.clear();
  FitEntries();
  if (kind != was) {
    KindChanged(was);
  } else {
    Mirror(Property::Entries);
    Mirror(Property::Text);
  }
}

// The held text keeps its place as the first entry until another text the values lack
// takes it: the designer can go back to what the model had.
bool ControlState::FitEntries() {
  // Returns whether the entries changed. With values A and B, a closed drop-down holding X lists
  // X, A, B. Choosing A leaves that list alone, so X can still be picked; setting Y, which is in
  // neither list, makes it Y, A, B.
  if (!IsDropDown()) return false;
  Choices& choices = Choice();
  const auto has = [this](const std::vector<std::u16string>& list) {
    return std::find(list.begin(), list.end(), caption_) != list.end();
  };
  if (kind_ == ControlKind::OpenDropDown || has(choices.values)) {
    if (!choices.entries.empty()) return false;
    choices.entries = choices.values;
    return true;
  }
  if (has(choices.entries)) return false;
  choices.entries.clear();
  choices.entries.reserve(choices.values.size() + 1);
  choices.entries.push_back(caption_);
  choices.entries.insert(choices.entries.end(), choices.values.begin(), choices.values.end());
  return true;
}

void ControlState::ReplaceValue(const std::u16string& text) {
  // A drop-down's list has no undo of the platform's: the state keeps it.
  if (IsDropDown()) {
    if (text == caption_) return;
    RecordStep(caption_, false);
    return SetText(text);
  }
  // The old text is stored before the mirroring, so TextBeforeReplace can already give it while
  // Replaced is handled.
  Choice().beforeReplace = std::exchange(caption_, text);
  Mirror(Property::Replaced);
}

// A run of typing makes one undo step. Typing "a", then "b" over "x" records only "x": the first
// edit sets the typing flag and the second finds it set. An edit that isn't typed always adds a
// step.
void ControlState::RecordStep(std::u16string before, bool typed) {
  Choices& choices = Choice();
  if (!(typed && choices.typing)) choices.undo.push_back(std::move(before));
  choices.typing = typed;
}

// The flag is cleared before, so that the pick gets a step of its own after typing, and again
// after, because TextEdited marks edits of an open drop-down as typed.
void ControlState::TextPicked(std::u16string text) {
  if (IsDropDown()) Choice().typing = false;
  TextEdited(std::move(text));
  if (IsDropDown()) Choice().typing = false;
}

// Only drop-downs have steps here, so a text box gets false.
bool ControlState::CanUndoValue() const {
  const Choices* choices = ChoicesIfAny();
  return IsDropDown() && !readOnly_ && choices && !choices->undo.empty();
}

bool ControlState::UndoValue() {
  if (!CanUndoValue()) return false;
  Choices& choices = Choice();
  std::u16string before = std::move(choices.undo.back());
  choices.undo.pop_back();
  choices.typing = false;
  SetText(before);
  // SetText raises nothing, so the window is told of the restored value here.
  window_.RaiseChange(*this);
  return true;
}

// There is no early return for an unchanged state: setting the same value raises a click again.
// The state is stored before the click, so a handler reads the new one.
void ControlState::SetChecked(bool checked) {
  if (kind_ != ControlKind::CheckBox) return;
  checked_ = checked;
  Mirror(Property::Checked);
  window_.RaiseClick(*this);  // setting the state from code is a click, at once
}

void ControlState::SetToolTip(const std::u16string& text) {
  // An absent tip reads as empty, so clearing it again does nothing.
  if (text == ToolTip()) return;
  toolTip_ = window_.SharedText(text);
  Mirror(Property::Look);
}

void ControlState::SetMark(Mark mark) {
  if (mark == mark_) return;
  mark_ = mark;
  Mirror(Property::Look);
}

void ControlState::SetAccessible(const std::u16string& name, const std::u16string& description) {
  if (name == AccessibleName() && description == Description()) return;
  Extras& extras = Extra();
  extras.accessibleName = name;
  extras.description = description;
  Mirror(Property::Look);
}

void ControlState::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  Mirror(Property::Look);
}

void ControlState::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Mirror(Property::Look);
}

void ControlState::TextEdited(std::u16string text) {
  // The files hold the code page's bytes: a character it lacks could never be written, so
  // the edit is refused and the control shows its text again.
  // A closed drop-down takes only what it lists; a read-only control nothing.
  const std::vector<std::u16string>& entries = Entries();
  if (readOnly_) {
    Mirror(Property::Text);
    return;
  }
  const size_t unwritable = text::ActiveCodePage().FindUnencodable(text);
  if (unwritable != std::u16string::npos) {
    // Not dropped silently: the status line says which character went and why.
    const size_t units = text[unwritable] >= 0xD800 && text[unwritable] < 0xDC00 ? 2 : 1;
    window_.ShowNote(u"Das Zeichen \u201E" + text.substr(unwritable, units) + u"\u201C (" +
                     text::FromUtf8(text::CharacterName(text, unwritable)) +
                     u") kann die Mapkey-Datei nicht darstellen; es wurde nicht übernommen.");
    Mirror(Property::Text);
    return;
  }
  if (kind_ == ControlKind::ClosedDropDown &&
      std::find(entries.begin(), entries.end(), text) == entries.end()) {
    Mirror(Property::Text);
    return;
  }
  // Reached only by accepted text. An unchanged text leaves no undo step and raises no change.
  if (text == caption_) return;
  if (IsDropDown()) RecordStep(caption_, kind_ == ControlKind::OpenDropDown);
  caption_ = std::move(text);
  window_.RaiseChange(*this);
}

// Tab index 0 counts, a negative one takes the control out. Read-only controls still qualify, and
// visibility is not asked here.
bool ControlState::TakesFocus() const {
  const bool focusable =
      HoldsValue(kind_) || kind_ == ControlKind::Button || kind_ == ControlKind::CheckBox;
  return focusable && tabIndex_ >= 0 && enabled_;
}

}  // namespace paramkey::ui
