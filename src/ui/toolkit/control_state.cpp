#include "ui/toolkit/control_state.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "ui/toolkit/control_blocks.h"
#include "ui/toolkit/window_state.h"

namespace paramkey::ui {

std::string ControlLabel(const std::string& name, int index) {
  return index > 0 ? name + "(" + std::to_string(index) + ")" : name;
}

namespace {

const std::u16string kNoText;
const std::vector<MenuDesign> kNoMenu;
const std::vector<std::u16string> kNoItems;

}  // namespace

ControlState::ControlState(WindowState& window, const ControlDesign& design)
    : window_(window),
      name_(&window.NameKey(design.name)),
      text_(design.caption),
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

void ControlState::operator delete(void* control, size_t size) noexcept {
  DeleteControlMemory(control, size);
}

ControlState::Extras& ControlState::Extra() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

ControlState::ValueExtras& ControlState::ValueExtra() {
  Extras& extras = Extra();
  if (!extras.value) extras.value = std::make_unique<ValueExtras>();
  return *extras.value;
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

const std::vector<std::u16string>& ControlState::Items() const {
  const ValueExtras* extra = ValueExtrasIfAny();
  return extra ? extra->items : kNoItems;
}

const std::u16string& ControlState::TextBeforeReplace() const {
  const ValueExtras* extra = ValueExtrasIfAny();
  return extra ? extra->beforeReplace : kNoText;
}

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

void ControlState::SetText(const std::u16string& text) {
  text_ = text;
  if (FitItems()) Mirror(Property::Items);
  Mirror(Property::Text);
}

void ControlState::SetContextMenu(std::vector<MenuDesign> items) {
  if (items.empty() && !extras_) return;
  Extra().contextMenu = std::move(items);
}

void ControlState::SetDropDown(ControlKind kind, std::vector<std::u16string> values) {
  if (!HoldsValue(kind_) || !HoldsValue(kind))
    window_.Fail(Label() + " cannot become a drop-down or text box");
  const ControlKind was = kind_;
  if (kind == ControlKind::TextBox) values.clear();
  // A list of thousands of rows sets each one; a text box stays without extras.
  const ValueExtras* held = ValueExtrasIfAny();
  if (kind == was && values == (held ? held->values : kNoItems)) return;
  ValueExtras& extra = ValueExtra();
  extra.values = std::move(values);
  kind_ = kind;
  extra.items.clear();
  FitItems();
  if (kind != was) {
    KindChanged(was);
  } else {
    Mirror(Property::Items);
    Mirror(Property::Text);
  }
}

// The held text keeps its place as the first entry until another text the values lack
// takes it: the designer can go back to what the model had.
bool ControlState::FitItems() {
  if (!IsDropDown()) return false;
  ValueExtras& extra = ValueExtra();
  const auto has = [this](const std::vector<std::u16string>& list) {
    return std::find(list.begin(), list.end(), text_) != list.end();
  };
  if (kind_ == ControlKind::OpenDropDown || has(extra.values)) {
    if (!extra.items.empty()) return false;
    extra.items = extra.values;
    return true;
  }
  if (has(extra.items)) return false;
  extra.items.clear();
  extra.items.reserve(extra.values.size() + 1);
  extra.items.push_back(text_);
  extra.items.insert(extra.items.end(), extra.values.begin(), extra.values.end());
  return true;
}

void ControlState::ReplaceValue(const std::u16string& text) {
  // A drop-down's list has no undo of the platform's: the state keeps it.
  if (IsDropDown()) {
    if (text == text_) return;
    RecordStep(text_, false);
    return SetText(text);
  }
  ValueExtra().beforeReplace = std::exchange(text_, text);
  Mirror(Property::Replaced);
}

void ControlState::RecordStep(std::u16string before, bool typed) {
  ValueExtras& extra = ValueExtra();
  if (!(typed && extra.typing)) extra.undo.push_back(std::move(before));
  extra.typing = typed;
}

void ControlState::TextPicked(std::u16string text) {
  if (IsDropDown()) ValueExtra().typing = false;
  TextEdited(std::move(text));
  if (IsDropDown()) ValueExtra().typing = false;
}

bool ControlState::CanUndoValue() const {
  const ValueExtras* extra = ValueExtrasIfAny();
  return IsDropDown() && !readOnly_ && extra && !extra->undo.empty();
}

bool ControlState::UndoValue() {
  if (!CanUndoValue()) return false;
  ValueExtras& extra = ValueExtra();
  std::u16string before = std::move(extra.undo.back());
  extra.undo.pop_back();
  extra.typing = false;
  SetText(before);
  window_.RaiseChange(*this);
  return true;
}

void ControlState::SetChecked(bool checked) {
  if (kind_ != ControlKind::CheckBox) return;
  checked_ = checked;
  Mirror(Property::Checked);
  window_.RaiseClick(*this);  // setting the state from code is a click, at once
}

void ControlState::SetLook(const Look& look) {
  const bool tip = look.toolTip != ToolTip();
  const bool accessible =
      look.accessibleName != AccessibleName() || look.description != Description();
  if (!tip && !accessible && look.mark == mark_ && look.bold == bold_) return;
  if (tip) toolTip_ = window_.SharedText(look.toolTip);
  if (accessible) {  // a label never has one, and stays without extras
    Extras& extras = Extra();
    extras.accessibleName = look.accessibleName;
    extras.description = look.description;
  }
  mark_ = look.mark;
  bold_ = look.bold;
  Mirror(Property::Look);
}

void ControlState::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  Mirror(Property::Look);
}

void ControlState::TextEdited(std::u16string text) {
  // The files hold the code page's bytes: a character it lacks could never be written, so
  // the edit is refused and the control shows its text again.
  // A closed drop-down takes only what it lists; a read-only control nothing.
  const std::vector<std::u16string>& entries = Items();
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
  if (text == text_) return;
  if (IsDropDown()) RecordStep(text_, kind_ == ControlKind::OpenDropDown);
  text_ = std::move(text);
  window_.RaiseChange(*this);
}

bool ControlState::TakesFocus() const {
  const bool focusable =
      HoldsValue(kind_) || kind_ == ControlKind::Button || kind_ == ControlKind::CheckBox;
  return focusable && tabIndex_ >= 0 && enabled_;
}

}  // namespace paramkey::ui
