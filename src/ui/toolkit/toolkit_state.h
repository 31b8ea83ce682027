// The part of the toolkit that every backend shares, written once and kept apart from any
// window system (standard library and the code page only).
//
//  - ControlState: a control as the toolkit knows it (kind, name, index, text, rectangle,
//    visible, enabled, checked, tab index, a drop-down's entries). It is the authority: Text() or
//    Top() never ask a native control, and a control need not have one. A backend derives from it
//    and mirrors each change onto its native control (Mirror), and hands the user's typing back
//    (TextEdited). A list may make all of its 98,301 controls, so it is small: the name is
//    the window's one string for its array, a tooltip the window's one copy of that text, and
//    what most controls never get sits in one block made when first needed.
//  - WindowState: the controls of one window by name and array index, the tab order,
//    new array members cloned from the lowest member, the loaded state (Load is raised by
//    the first Show) and the gate that keeps events from the logic once the program ended.
//  - ToolkitState: the windows, the "program has ended" state with its exit code, Run and
//    EndProgram around the backend's event loop, and the memory set aside for the box that
//    says memory ran out.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

class WindowState;
class ToolkitState;

// "Setzen", or "Tex(3)" for a member of a control array.
std::string ControlLabel(const std::string& name, int index);

class ControlState : public Control {
 public:
  ControlState(WindowState& window, const ControlDesign& design);

  // A list makes its controls by the ten thousand and lets them go together: they come from
  // blocks of 64 kB kept for controls of their size, not one heap block each. A block goes
  // back to the heap when its last control does.
  static void* operator new(size_t size);
  static void operator delete(void* control, size_t size) noexcept;

  // As designed, followed by the width rule when the window's inside is wider or narrower.
  float Left() const final;
  float Top() const final { return top_; }
  float Width() const final;
  float Height() const final { return height_; }
  void SetTop(float twips) final;
  bool Visible() const final { return visible_; }
  void SetVisible(bool visible) final;
  bool Enabled() const final { return enabled_; }
  std::u16string Text() const final { return caption_; }
  void SetText(const std::u16string& text) final;
  void ReplaceValue(const std::u16string& text) final;
  bool Checked() const final { return checked_; }
  // A check box only; other kinds have no checked state and raise nothing.
  void SetChecked(bool checked) final;
  // The focus belongs to the native controls; without one there is nothing to focus.
  void SetFocus() override {}
  void SetToolTip(const std::u16string& text) final;
  void SetMark(Mark mark) final;
  void SetBold(bool bold) final;
  void SetContextMenu(std::vector<MenuDesign> items) final;
  // Anything but a value's control, or to anything but a value's kind: Fail.
  void SetDropDown(ControlKind kind, std::vector<std::u16string> values) final;
  void SetAccessible(const std::u16string& name, const std::u16string& description) final;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return *name_; }
  int Index() const { return index_; }
  int TabIndex() const { return tabIndex_; }
  LineColour Colour() const { return lineColour_; }
  WidthRule Rule() const { return widthRule_; }
  float BaselineOfBox() const { return baselineOfBox_; }
  float DesignedLeft() const { return left_; }
  float DesignedWidth() const { return width_; }
  std::string Label() const { return ControlLabel(*name_, index_); }
  // Text boxes, buttons and check boxes with a tab index that are enabled; visibility is
  // asked separately, as it changes.
  bool TakesFocus() const;
  const std::u16string& ToolTip() const;
  Mark MarkLevel() const { return mark_; }
  bool Marked() const { return mark_ != Mark::None; }
  const std::u16string& AccessibleName() const;
  const std::u16string& Description() const;
  bool Bold() const { return bold_; }
  const std::vector<MenuDesign>& ContextMenu() const;
  // What a drop-down lists, in order: a closed one's own text first when its values lack
  // it, then the values. Empty for every other kind.
  const std::vector<std::u16string>& Entries() const;
  bool IsDropDown() const {
    return kind_ == ControlKind::OpenDropDown || kind_ == ControlKind::ClosedDropDown;
  }
  // The user changed the text in the native control, or picked an entry: the state takes
  // it, nothing is mirrored back, and Change is raised. A native echo of SetText changes
  // nothing. A text holding a character the active code page lacks is refused, and so is a
  // closed drop-down's text that is none of its entries: the state keeps its text, mirrors
  // it back onto the native control, and raises nothing.
  void TextEdited(std::u16string text);
  // The same for an entry picked from a drop-down's list: one step of its undo of its own,
  // where the typing into an open one is a step as long as it goes on.
  void TextPicked(std::u16string text);
  // A drop-down's undo (Ctrl+Z, the context menu's Rückgängig), which its list lacks: takes
  // back its last change of any kind (a pick, a run of typing, ReplaceValue) and raises
  // Change as the user's change does. False when there is nothing to take back or the
  // control is no drop-down; a text box's undo is the platform's edit's own.
  bool UndoValue();
  bool CanUndoValue() const;

 protected:
  // Look: tooltip, mark, bold, accessible name or description; a backend applies them all
  // (and the tooltip of a cut text) in one place, so that a widget made later for this
  // control gets them too. Entries: a drop-down's list (its text is mirrored after it).
  // Replaced: the text, changed the undoable way (ReplaceValue).
  enum class Property { Top, Visible, Text, Checked, Look, Entries, Replaced };
  // The state of `property` has changed; a backend updates its native control, if any.
  virtual void Mirror(Property /*property*/) {}
  // The control is of another kind now, with its entries: a backend gives up the native
  // control of kind `was` and makes one of the new kind, if any.
  virtual void KindChanged(ControlKind /*was*/) {}
  WindowState& OwnerWindow() const { return window_; }
  // During Mirror(Replaced): the text before it.
  const std::u16string& TextBeforeReplace() const;

 private:
  // What only drop-downs and replaced values need.
  struct Choices {
    std::vector<std::u16string> values;   // a drop-down's values as the logic gave them
    std::vector<std::u16string> entries;  // and as listed, with a closed one's own text
    std::u16string beforeReplace;
    std::vector<std::u16string> undo;  // a drop-down's texts before each of its steps
    bool typing = false;               // the last step is typing that may go on
  };
  // A drop-down's change from `before`, as one step of its undo.
  void RecordStep(std::u16string before, bool typed);
  // What a label never has and a row's other controls get one by one.
  struct Extras {
    std::vector<MenuDesign> contextMenu;
    std::u16string accessibleName;
    std::u16string description;
    std::unique_ptr<Choices> choices;
  };
  Extras& Extra();
  Choices& Choice();
  const Choices* ChoicesIfAny() const { return extras_ ? extras_->choices.get() : nullptr; }
  // A closed drop-down lists its text when its values lack it; returns whether the entries
  // changed.
  bool FitEntries();

  WindowState& window_;
  const std::string* name_;  // the window's key for the name: one string for a whole array
  std::u16string caption_;   // the caption or the text box's text, as it is now
  // The window's copy of the text, or nullptr: thousands of rows share a handful of tips.
  const std::u16string* toolTip_ = nullptr;
  std::unique_ptr<Extras> extras_;
  float left_, top_, width_, height_, baselineOfBox_;
  int index_;
  int tabIndex_;
  ControlKind kind_;
  LineColour lineColour_;
  WidthRule widthRule_;
  Mark mark_ = Mark::None;
  bool enabled_;
  bool visible_;
  bool checked_ = false;
  bool bold_ = false;
};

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

class ToolkitState : public Toolkit {
 public:
  Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) final;
  // Ends once: every window is hidden and a running loop told to quit.
  void EndProgram(int exitCode) override;
  int Run() final;

  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }
  const std::vector<std::unique_ptr<WindowState>>& Windows() const { return windows_; }
  // The first window that is shown, or nullptr: the owner of a modal box.
  WindowState* VisibleWindow() const;

  // The prompt is kept and kReserveBytes set aside; showing lets go of them first, so that
  // the box has that much to be built with, and takes them again after it when it can.
  void PrepareOutOfMemoryBox(const std::u16string& prompt) final;
  void ShowOutOfMemoryBox() noexcept final;
  static constexpr size_t kReserveBytes = size_t{8} << 20;

 protected:
  virtual std::unique_ptr<WindowState> NewWindow(const WindowDesign& design,
                                                 WindowHandler& handler) = 0;
  // Runs the backend's event loop until QuitLoop.
  virtual void RunLoop() = 0;
  virtual void QuitLoop(int exitCode) = 0;
  // For a backend's destructor: no handler runs any more, and the windows go while the
  // backend's own members (its application object) still exist.
  void StopEvents() { ended_ = true; }
  void DestroyWindows() { windows_.clear(); }
  // What the backend builds ahead for the box, while there is memory, and how it shows it.
  virtual void PrepareBox(const std::u16string& /*prompt*/) {}
  virtual void ShowPreparedBox(const std::u16string& prompt) = 0;

 private:
  void TakeReserve() noexcept;

  std::vector<std::unique_ptr<WindowState>> windows_;
  std::u16string outOfMemoryPrompt_;
  std::unique_ptr<char[]> reserve_;
  bool ended_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

}  // namespace paramkey::ui
