#include "ui/toolkit/window_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui {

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

float WindowState::ContentBottom() const {
  float bottom = 0;
  for (const ControlState* control : order_)
    if (control->Visible()) bottom = std::max(bottom, control->Top() + control->Height());
  if (rowMaker_ && rowCount_ > 1)
    bottom = std::max(bottom, rowBandBottom_ + rowPitch_ * static_cast<float>(rowCount_ - 1));
  return bottom;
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

}  // namespace paramkey::ui
