// The controls of one window by name and array index, the tab order, new array members
// cloned from the lowest member, the rows of a list made when they are needed, where Page
// Up/Down and Ctrl+Home/End move the focus in a list, the loaded state (Load is raised by
// the first Show) and the gate that keeps events from the logic once the program ended.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/toolkit/control_state.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

class ToolkitState;

// How long a note stands in the status line.
inline constexpr int kNoteSeconds = 4;

class WindowState : public Window {
 public:
  WindowState(ToolkitState& toolkit, const WindowDesign& design, WindowHandler& handler);

  // A control that does not exist is a programming error: Fail. A row of MakeRows not made
  // yet is made first.
  ControlState& Get(const std::string& name, int index = 0) override;
  ControlState& CreateMember(const std::string& name, int index) override;
  void MakeRows(int rows, float pitch, RowMaker& maker) final;
  bool RowMade(int row) const final;
  // The rows of MakeRows not made yet that reach into the band from `top` to `bottom`
  // (twips from the inside's top edge) are made now.
  void MakeRowsBetween(float top, float bottom);
  // Whether MakeRows left rows to be made when needed (its members then keep row order).
  bool RowsWhenNeeded() const { return rowMaker_ != nullptr; }
  // The lowest bottom edge of the visible controls, rows not made yet included, in twips
  // from the inside's top: below it the inside holds only blank room.
  float ContentBottom() const;
  // Row `row` of MakeRows is made now, if it is not yet.
  void MakeRow(int row);
  // The rows Tab may step to from `from` (nullptr: no focus): the rows beside its own, and
  // the last one where Shift+Tab goes round to it.
  void MakeRowsBeside(const ControlState* from);

  // As designed or set; a design that gives the inside height leaves it to the backend's
  // frame until it is set.
  float OuterHeight() const final;
  void SetOuterHeight(float twips) final;
  void Show() final;
  void Hide() final;
  bool Visible() const final { return visible_; }
  int FocusedMember(const std::string& name) const final;
  // What the status line shows: the focused control's description, or nothing.
  std::u16string StatusText() const;
  [[noreturn]] void Fail(const std::string& what) override;

  const WindowDesign& Design() const { return design_; }
  // The width of the inside as the window now stands, in twips; the controls follow it by
  // their width rules. Until set it is the designed width.
  void SetInsideWidth(float twips);
  // The inside is this much wider than designed (less than 0: narrower).
  float WidthChange() const { return widthChange_; }
  const std::string& Name() const { return design_.name; }
  bool Loaded() const { return loaded_; }
  // The outer height designed or set, if any.
  std::optional<float> OuterHeightSet() const { return outerHeight_; }
  bool Ended() const;
  // The control, or nullptr. Mutable controls come only from a mutable window.
  ControlState* Find(const std::string& name, int index);
  const ControlState* Find(const std::string& name, int index) const;
  // Every control: the design's in tab order (those without a tab index last, each group in
  // design order), then the created members as they came (by index, a row's members as they
  // came, where MakeRows makes rows when needed).
  const std::vector<ControlState*>& Controls() { return order_; }
  std::vector<const ControlState*> Controls() const { return {order_.begin(), order_.end()}; }
  // The controls that take the focus, in tab order.
  std::vector<ControlState*> TabOrder();
  std::vector<const ControlState*> TabOrder() const;
  // The first of the tab order that is visible, or nullptr: the focus of a new window.
  ControlState* FirstFocus();

  // The events into the window logic. Once the program has ended none is raised.
  void RaiseClick(const ControlState& control);
  void RaiseMenu(const std::string& command);
  void RaiseClose();
  void RaiseChange(const ControlState& control);
  // Enter on a button clicks it; in a text box it is the window's Enter.
  void RaiseEnter(const ControlState& control);
  // A key of the design's table raises its command. Page Up/Down and Ctrl+Home/End, when
  // the focus is in a row (a member of a control array, whatever its kind), move it by the
  // keyboard's way (SetFocus) to the row a page up or down, or to the first or last row.
  // Returns whether the key meant something here.
  bool RaiseKey(Key key);
  // Where those keys move the focus from `from`: a visible member of its array that takes
  // the focus, or nullptr (no such row, or `from` is no row).
  ControlState* RowKeyTarget(const ControlState& from, Key key);
  void RaiseContext(const ControlState& control, const std::string& command);

 protected:
  // Makes the design's controls (NewControl for each, in design order); the derived
  // window calls it from its constructor, once its native parent exists.
  void CreateControls();
  // The backend's control for a design; the default has no native control.
  virtual std::unique_ptr<ControlState> NewControl(const ControlDesign& design);
  // Whether MakeRows makes a row only when it is needed (a backend that shows part of a
  // list) or every row at once (the default).
  virtual bool MakesRowsWhenNeeded() const { return false; }
  // Frame, title bar and menu bar around the designed inside height, in twips.
  virtual float FramedInsideHeight() const { return 0; }
  // After SetOuterHeight: the backend resizes its window.
  virtual void OuterHeightChanged() {}
  // A member made by CreateMember, already registered and at the end of the tab order.
  virtual void MemberCreated(ControlState& /*member*/) {}
  // After SetInsideWidth changed it: the backend places its native controls anew.
  virtual void InsideWidthChanged() {}
  // Right before the window raises Load.
  virtual void Loading() {}
  // The control that has the keyboard focus now, if it is one of this window's.
  virtual const ControlState* FocusedControl() const { return nullptr; }
  // How much of the inside is on the screen, in twips: one page of Page Up/Down.
  virtual float PageHeight() const { return 0; }
  // The window becomes visible (Load has run) or hidden; also hidden when the program ends.
  virtual void ShowNative() {}
  virtual void HideNative() {}
  // A note that a window with a status line shows there for a moment (kNoteSeconds), in
  // place of the focus's description: a typed character it could not take.
  virtual void ShowNote(const std::u16string& /*note*/) {}

 private:
  friend class ControlState;
  ControlState& Register(std::unique_ptr<ControlState> control);
  // The key of byName_ for `name`, made when first asked: the string the controls share.
  const std::string& NameKey(const std::string& name);
  // The window's copy of a tooltip; kept while the window lives (the list's tips are a few
  // texts, each set on thousands of rows).
  const std::u16string* SharedText(const std::u16string& text);

  ToolkitState& toolkit_;
  WindowDesign design_;
  WindowHandler& handler_;
  std::vector<std::unique_ptr<ControlState>> controls_;  // as made
  std::vector<ControlState*> order_;
  // By name, then by array index (0: a single control); a list of 32,767 rows asks it for
  // every row it builds and fills, so a lookup is a hash of a short name and a slot.
  std::unordered_map<std::string, std::vector<ControlState*>> byName_;
  std::unordered_set<std::u16string> sharedTexts_;
  // The rows MakeRows left to be made when needed (rowMaker_ null: none). Row i's controls
  // lie from rowBandTop_ to rowBandBottom_ as row 1's do, (i - 1) pitches lower.
  RowMaker* rowMaker_ = nullptr;
  int rowCount_ = 0;
  float rowPitch_ = 0;
  float rowBandTop_ = 0;
  float rowBandBottom_ = 0;
  std::vector<bool> rowMade_;
  size_t designCount_ = 0;  // the first controls of order_ are the design's
  std::optional<float> outerHeight_;
  float widthChange_ = 0;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace paramkey::ui
