#include "ui/toolkit/toolkit_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "text/code_page.h"

namespace paramkey::ui {

std::string ControlLabel(const std::string& name, int index) {
  return index > 0 ? name + "(" + std::to_string(index) + ")" : name;
}

std::u16string QuestionLine(const QuestionEntry& entry) {
  std::u16string reason = entry.reason;
  std::replace(reason.begin(), reason.end(), u'\n', u' ');
  // Piece by piece: GCC 12's release build takes a chain of literal + string for an
  // overlapping copy.
  std::u16string line = entry.list;
  line += u" \u00B7 ";
  line += entry.caption;
  line += u": \u201E";
  line += entry.value;
  line += u"\u201C \u00B7 ";
  line += reason;
  return line;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The blocks controls come from (ControlState::operator new). The toolkit runs on one
// thread, so they need no lock. Under the address sanitizer each control is a heap block of
// its own again, so that a control used after it went is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kControlBlocks = false;
#else
constexpr bool kControlBlocks = true;
#endif
constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr size_t kSlotAlign = alignof(std::max_align_t);

struct Block;
// The blocks of one size of control (a backend's derived class) that have a free slot.
struct SizeClass {
  size_t size = 0;
  Block* open = nullptr;
};
struct FreeSlot {
  FreeSlot* next;
};
// At the start of each block, which is aligned to its size: a control finds its block from
// its own address.
struct Block {
  SizeClass* sizeClass;
  Block* prevOpen;
  Block* nextOpen;
  FreeSlot* freed;
  char* fresh;  // the first slot never handed out
  char* end;
  size_t live;
  bool isOpen;
};
constexpr size_t kBlockHeader = (sizeof(Block) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;

SizeClass& ClassFor(size_t size) {
  // A backend has one or two classes of control; the recording double and the tests a few.
  // Never destroyed: a control may outlive the statics at the program's exit.
  static auto* classes = new std::vector<SizeClass*>;
  for (SizeClass* c : *classes)
    if (c->size == size) return *c;
  classes->push_back(new SizeClass{size, nullptr});
  return *classes->back();
}

void OpenBlock(Block& block) {
  SizeClass& sizeClass = *block.sizeClass;
  block.prevOpen = nullptr;
  block.nextOpen = sizeClass.open;
  if (sizeClass.open) sizeClass.open->prevOpen = &block;
  sizeClass.open = &block;
  block.isOpen = true;
}

void CloseBlock(Block& block) {
  if (block.prevOpen)
    block.prevOpen->nextOpen = block.nextOpen;
  else
    block.sizeClass->open = block.nextOpen;
  if (block.nextOpen) block.nextOpen->prevOpen = block.prevOpen;
  block.isOpen = false;
}

bool HasSlot(const Block& block) {
  return block.freed || block.fresh + block.sizeClass->size <= block.end;
}

void* TakeSlot(size_t size) {
  const size_t slot = (size + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
  SizeClass& sizeClass = ClassFor(slot);
  Block* block = sizeClass.open;
  if (!block) {
    void* memory = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
    block = new (memory) Block{&sizeClass,
                               nullptr,
                               nullptr,
                               nullptr,
                               static_cast<char*>(memory) + kBlockHeader,
                               static_cast<char*>(memory) + kBlockBytes,
                               0,
                               false};
    OpenBlock(*block);
  }
  void* taken;
  if (block->freed) {
    taken = block->freed;
    block->freed = block->freed->next;
  } else {
    taken = block->fresh;
    block->fresh += slot;
  }
  ++block->live;
  if (!HasSlot(*block)) CloseBlock(*block);
  return taken;
}

void GiveSlot(void* control) noexcept {
  auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(control) &
                                         ~static_cast<uintptr_t>(kBlockBytes - 1));
  if (--block->live == 0) {
    if (block->isOpen) CloseBlock(*block);
    block->~Block();
    ::operator delete (block, std::align_val_t{kBlockBytes});
    return;
  }
  block->freed = new (control) FreeSlot{block->freed};
  if (!block->isOpen) OpenBlock(*block);
}

const std::u16string kNoText;
const std::vector<MenuDesign> kNoMenu;
const std::vector<std::u16string> kNoEntries;

}  // namespace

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
  if (!kControlBlocks || size > kBlockBytes / 8) return ::operator new(size);
  return TakeSlot(size);
}

void ControlState::operator delete(void* control, size_t size) noexcept {
  if (!kControlBlocks || size > kBlockBytes / 8) return ::operator delete(control);
  GiveSlot(control);
}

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
  caption_ = text;
  if (FitEntries()) Mirror(Property::Entries);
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
  const Choices* held = ChoicesIfAny();
  if (kind == was && values == (held ? held->values : kNoEntries)) return;
  Choices& choices = Choice();
  choices.values = std::move(values);
  kind_ = kind;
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
  Choice().beforeReplace = std::exchange(caption_, text);
  Mirror(Property::Replaced);
}

void ControlState::RecordStep(std::u16string before, bool typed) {
  Choices& choices = Choice();
  if (!(typed && choices.typing)) choices.undo.push_back(std::move(before));
  choices.typing = typed;
}

void ControlState::TextPicked(std::u16string text) {
  if (IsDropDown()) Choice().typing = false;
  TextEdited(std::move(text));
  if (IsDropDown()) Choice().typing = false;
}

bool ControlState::CanUndoValue() const {
  const Choices* choices = ChoicesIfAny();
  return IsDropDown() && choices && !choices->undo.empty();
}

bool ControlState::UndoValue() {
  if (!CanUndoValue()) return false;
  Choices& choices = Choice();
  std::u16string before = std::move(choices.undo.back());
  choices.undo.pop_back();
  choices.typing = false;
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

void ControlState::SetToolTip(const std::u16string& text) {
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

void ControlState::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Mirror(Property::Look);
}

void ControlState::TextEdited(std::u16string text) {
  // The files hold the code page's bytes: a character it lacks could never be written, so
  // the edit is refused and the control shows its text again.
  // A closed drop-down takes only what it lists.
  const std::vector<std::u16string>& entries = Entries();
  if (text::ActiveCodePage().FindUnencodable(text) != std::u16string::npos ||
      (kind_ == ControlKind::ClosedDropDown &&
       std::find(entries.begin(), entries.end(), text) == entries.end())) {
    Mirror(Property::Text);
    return;
  }
  if (text == caption_) return;
  if (IsDropDown()) RecordStep(caption_, kind_ == ControlKind::OpenDropDown);
  caption_ = std::move(text);
  window_.RaiseChange(*this);
}

bool ControlState::TakesFocus() const {
  const bool focusable =
      HoldsValue(kind_) || kind_ == ControlKind::Button || kind_ == ControlKind::CheckBox;
  return focusable && tabIndex_ >= 0 && enabled_;
}

// ---------------------------------------------------------------------------------------------

WindowState::WindowState(ToolkitState& toolkit, const WindowDesign& design, WindowHandler& handler)
    : toolkit_(toolkit), design_(design), handler_(handler) {
  if (design.outerHeight > 0) outerHeight_ = design.outerHeight;
}

void WindowState::CreateControls() {
  for (const ControlDesign& design : design_.controls) Register(NewControl(design));
  // Stable: equal tab indexes keep their design order.
  std::stable_sort(order_.begin(), order_.end(), [](const ControlState* a, const ControlState* b) {
    const auto key = [](const ControlState* c) {
      return c->TabIndex() < 0 ? INT32_MAX : c->TabIndex();
    };
    return key(a) < key(b);
  });
  designCount_ = order_.size();
}

const std::string& WindowState::NameKey(const std::string& name) {
  return byName_.try_emplace(name).first->first;
}

const std::u16string* WindowState::SharedText(const std::u16string& text) {
  if (text.empty()) return nullptr;
  return &*sharedTexts_.insert(text).first;
}

std::unique_ptr<ControlState> WindowState::NewControl(const ControlDesign& design) {
  return std::make_unique<ControlState>(*this, design);
}

ControlState& WindowState::Register(std::unique_ptr<ControlState> control) {
  ControlState& added = *control;
  std::vector<ControlState*>& slots = byName_[added.Name()];
  const auto index = static_cast<size_t>(added.Index());
  if (slots.size() <= index) slots.resize(index + 1, nullptr);
  if (slots[index]) Fail(Name() + " has " + added.Label() + " twice");
  slots[index] = &added;
  controls_.push_back(std::move(control));
  // Rows made when needed come in any order; Tab walks them in the order of the rows.
  auto at = order_.end();
  if (rowMaker_)
    while (static_cast<size_t>(at - order_.begin()) > designCount_ &&
           (*(at - 1))->Index() > added.Index())
      --at;
  order_.insert(at, &added);
  return added;
}

// The controls are the window's own: a mutable window may change the one it finds.
ControlState* WindowState::Find(const std::string& name, int index) {
  return const_cast<ControlState*>(std::as_const(*this).Find(name, index));
}

const ControlState* WindowState::Find(const std::string& name, int index) const {
  const auto it = byName_.find(name);
  if (it == byName_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
    return nullptr;
  return it->second[static_cast<size_t>(index)];
}

ControlState& WindowState::Get(const std::string& name, int index) {
  ControlState* control = Find(name, index);
  if (!control && !RowMade(index)) {
    MakeRow(index);
    control = Find(name, index);
  }
  if (!control) Fail(Name() + " has no control " + ControlLabel(name, index));
  return *control;
}

void WindowState::MakeRows(int rows, float pitch, RowMaker& maker) {
  if (!MakesRowsWhenNeeded()) {
    for (int row = 2; row <= rows; ++row) maker.CreateRow(row);
    for (int row = 1; row <= rows; ++row) maker.FillRow(row);
    return;
  }
  rowMaker_ = &maker;
  rowCount_ = rows;
  rowPitch_ = pitch;
  bool first = true;
  for (const ControlState* control : order_) {
    if (control->Index() != 1) continue;
    const float top = control->Top(), bottom = control->Top() + control->Height();
    rowBandTop_ = first ? top : std::min(rowBandTop_, top);
    rowBandBottom_ = first ? bottom : std::max(rowBandBottom_, bottom);
    first = false;
  }
  rowMade_.assign(static_cast<size_t>(std::max(rows, 1)) + 1, false);
  rowMade_[1] = true;
  if (rows >= 1) maker.FillRow(1);
}

bool WindowState::RowMade(int row) const {
  if (!rowMaker_) return true;  // made at once, or no rows of MakeRows at all
  return row < 1 || row > rowCount_ || rowMade_[static_cast<size_t>(row)];
}

void WindowState::MakeRow(int row) {
  if (RowMade(row) || Ended()) return;
  rowMade_[static_cast<size_t>(row)] = true;  // before: the filling asks Get for its row
  rowMaker_->CreateRow(row);
  rowMaker_->FillRow(row);
}

void WindowState::MakeRowsBetween(float top, float bottom) {
  if (!rowMaker_ || rowPitch_ <= 0 || bottom < top) return;
  // Row i reaches from rowBandTop_ + (i - 1) pitch to rowBandBottom_ + (i - 1) pitch.
  const float first = std::ceil((top - rowBandBottom_) / rowPitch_) + 1;
  const float last = std::floor((bottom - rowBandTop_) / rowPitch_) + 1;
  const int from = static_cast<int>(std::max(2.0f, first));
  const int to = static_cast<int>(std::min(static_cast<float>(rowCount_), last));
  for (int row = from; row <= to; ++row) MakeRow(row);
}

void WindowState::MakeRowsBeside(const ControlState* from) {
  if (!rowMaker_) return;
  const int row = from ? from->Index() : 0;
  if (row >= 1) {
    MakeRow(row - 1);
    MakeRow(row + 1);
  }
  if (row <= 1) MakeRow(rowCount_);
}

// The new member copies what the lowest member has now (its top too, which the logic then
// moves); its text starts empty whatever the kind, as a member made at run time has none.
ControlState& WindowState::CreateMember(const std::string& name, int index) {
  if (index < 1) Fail(Name() + ": " + ControlLabel(name, index) + " is no array member");
  if (Find(name, index)) Fail(Name() + " has " + ControlLabel(name, index) + " already");
  const ControlState* lowest = nullptr;
  if (const auto it = byName_.find(name); it != byName_.end())
    for (size_t i = 1; i < it->second.size() && !lowest; ++i) lowest = it->second[i];
  if (!lowest) Fail(Name() + " has no control array " + name);
  const ControlState& from = *lowest;
  ControlDesign design;
  design.kind = from.Kind();
  design.name = name;
  design.index = index;
  design.left = from.DesignedLeft();
  design.top = from.Top();
  design.width = from.DesignedWidth();
  design.widthRule = from.Rule();
  design.baselineOfBox = from.BaselineOfBox();
  design.height = from.Height();
  design.tabIndex = from.TabIndex();
  design.enabled = from.Enabled();
  design.visible = false;
  design.lineColour = from.Colour();
  ControlState& member = Register(NewControl(design));
  MemberCreated(member);
  return member;
}

std::vector<ControlState*> WindowState::TabOrder() {
  std::vector<ControlState*> order;
  for (ControlState* control : order_)
    if (control->TakesFocus()) order.push_back(control);
  return order;
}

std::vector<const ControlState*> WindowState::TabOrder() const {
  std::vector<const ControlState*> order;
  for (const ControlState* control : order_)
    if (control->TakesFocus()) order.push_back(control);
  return order;
}

ControlState* WindowState::FirstFocus() {
  for (ControlState* control : order_)
    if (control->TakesFocus() && control->Visible()) return control;
  return nullptr;
}

void WindowState::SetInsideWidth(float twips) {
  const float change = twips - design_.clientWidth;
  if (change == widthChange_) return;
  widthChange_ = change;
  InsideWidthChanged();
}

float WindowState::OuterHeight() const {
  return outerHeight_ ? *outerHeight_ : FramedInsideHeight();
}

void WindowState::SetOuterHeight(float twips) {
  outerHeight_ = twips;
  OuterHeightChanged();
}

bool WindowState::Ended() const {
  return toolkit_.Ended();
}

void WindowState::Show() {
  if (Ended()) return;
  if (!loaded_) {
    loaded_ = true;
    Loading();
    handler_.Load();
    if (Ended()) return;  // the load ended the program: the window is never shown
  }
  visible_ = true;
  ShowNative();
}

void WindowState::Hide() {
  visible_ = false;
  HideNative();
}

void WindowState::RaiseClick(const ControlState& control) {
  if (!Ended()) handler_.Click(control.Name(), control.Index());
}

void WindowState::RaiseMenu(const std::string& command) {
  if (!Ended()) handler_.MenuClick(command);
}

void WindowState::RaiseClose() {
  if (!Ended()) handler_.CloseRequested();
}

void WindowState::RaiseChange(const ControlState& control) {
  if (!Ended()) handler_.Change(control.Name(), control.Index());
}

void WindowState::RaiseEnter(const ControlState& control) {
  if (Ended()) return;
  if (control.Kind() == ControlKind::Button)
    handler_.Click(control.Name(), control.Index());
  else if (HoldsValue(control.Kind()))
    handler_.Enter(control.Name(), control.Index());
}

bool WindowState::RaiseKey(Key key) {
  for (const KeyDesign& k : design_.keys) {
    if (k.key != key) continue;
    RaiseMenu(k.command);
    return true;
  }
  if (key != Key::PageUp && key != Key::PageDown && key != Key::CtrlHome && key != Key::CtrlEnd)
    return false;
  const ControlState* focus = FocusedControl();
  if (Ended() || !focus || focus->Index() < 1) return false;
  if (ControlState* target = RowKeyTarget(*focus, key)) target->SetFocus();
  return true;  // at the first or last row the key does nothing, but it is still the list's
}

// A page moves as far as keeps the row that had the focus on the screen with the new one:
// the rows whose tops lie within the page less one row's height. The rows stand one below
// the other in the order of their indexes.
ControlState* WindowState::RowKeyTarget(const ControlState& from, Key key) {
  const auto it = byName_.find(from.Name());
  if (from.Index() < 1 || it == byName_.end()) return nullptr;
  const std::vector<ControlState*>& members = it->second;
  const auto takes = [&](size_t i) {
    const ControlState* c = members[i];
    return c && c->TakesFocus() && c->Visible();
  };
  const auto here = static_cast<size_t>(from.Index());
  // Rows made when needed: the ones the key may reach are made first.
  if (rowMaker_) {
    const float page = std::max(0.0f, PageHeight());
    if (key == Key::CtrlEnd) MakeRow(rowCount_);
    if (key == Key::PageDown) {
      MakeRow(from.Index() + 1);
      MakeRowsBetween(from.Top(), from.Top() + page);
    }
    if (key == Key::PageUp) {
      MakeRow(from.Index() - 1);
      MakeRowsBetween(from.Top() - page, from.Top());
    }
  }
  switch (key) {
    case Key::CtrlHome:
      for (size_t i = 1; i < members.size(); ++i)
        if (takes(i)) return members[i];
      return nullptr;
    case Key::CtrlEnd:
      for (size_t i = members.size(); i-- > 1;)
        if (takes(i)) return members[i];
      return nullptr;
    case Key::PageDown: {
      const float limit = from.Top() + std::max(0.0f, PageHeight() - from.Height());
      ControlState* target = nullptr;
      for (size_t i = here + 1; i < members.size(); ++i) {
        if (!takes(i)) continue;
        if (target && members[i]->Top() > limit) break;
        target = members[i];  // the first row below, however far, else the last within
      }
      return target;
    }
    case Key::PageUp: {
      const float limit = from.Top() - std::max(0.0f, PageHeight() - from.Height());
      ControlState* target = nullptr;
      for (size_t i = here; i-- > 1;) {
        if (!takes(i)) continue;
        if (target && members[i]->Top() < limit) break;
        target = members[i];
      }
      return target;
    }
    default:
      return nullptr;
  }
}

void WindowState::RaiseContext(const ControlState& control, const std::string& command) {
  if (!Ended()) handler_.ContextClick(control.Name(), control.Index(), command);
}

int WindowState::FocusedMember(const std::string& name) const {
  const ControlState* focus = FocusedControl();
  return focus && focus->Name() == name ? focus->Index() : 0;
}

std::u16string WindowState::StatusText() const {
  const ControlState* focus = FocusedControl();
  return focus ? focus->Description() : std::u16string();
}

void WindowState::Fail(const std::string& what) {
  std::fprintf(stderr, "paramkey: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// ---------------------------------------------------------------------------------------------

Window& ToolkitState::CreateWindow(const WindowDesign& design, WindowHandler& handler) {
  windows_.push_back(NewWindow(design, handler));
  return *windows_.back();
}

void ToolkitState::EndProgram(int exitCode) {
  if (ended_) return;
  ended_ = true;
  exitCode_ = exitCode;
  for (const auto& window : windows_) window->Hide();
  // Only a running loop may be told to quit: a request outside it could be remembered and
  // end the next modal box at once.
  if (running_) QuitLoop(exitCode);
}

int ToolkitState::Run() {
  if (ended_) return exitCode_;
  running_ = true;
  RunLoop();
  running_ = false;
  return exitCode_;
}

void ToolkitState::PrepareOutOfMemoryBox(const std::u16string& prompt) {
  outOfMemoryPrompt_ = prompt;
  PrepareBox(outOfMemoryPrompt_);
  TakeReserve();
}

void ToolkitState::ShowOutOfMemoryBox() noexcept {
  reserve_.reset();
  try {
    ShowPreparedBox(outOfMemoryPrompt_);
  } catch (...) {  // nothing more can be said; the window and its values stay as they are
  }
  TakeReserve();
}

// Written to, so that the pages are really the program's (not only promised by the system)
// and letting go of them gives memory back.
void ToolkitState::TakeReserve() noexcept {
  if (reserve_) return;
  try {
    reserve_ = std::make_unique<char[]>(kReserveBytes);
  } catch (const std::bad_alloc&) {  // still short: the next box goes without
  }
}

WindowState* ToolkitState::VisibleWindow() const {
  for (const auto& window : windows_)
    if (window->Visible()) return window.get();
  return nullptr;
}

}  // namespace paramkey::ui
