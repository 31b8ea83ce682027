// A control as the toolkit knows it (kind, name, index, text, rectangle, visible, enabled,
// checked, tab index, a drop-down's entries). It is the authority: Text() or Top() never ask
// a native control, and a control need not have one. A backend derives from it and mirrors
// each change onto its native control (Mirror), and hands the user's typing back
// (TextEdited). A list may make all of its 98,301 controls, so it is small: the name is the
// window's one string for its array, a tooltip the window's one copy of that text, and what
// most controls never get sits in one block made when first needed.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

class WindowState;

// "Setzen", or "Tex(3)" for a member of a control array.
std::string ControlLabel(const std::string& name, int index);

class ControlState : public Control {
 public:
  ControlState(WindowState& window, const ControlDesign& design);

  // From the blocks of control_blocks.h.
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
  // Part of the look, which a backend applies with the rest.
  void SetReadOnly(bool readOnly) final;

  ControlKind Kind() const { return kind_; }
  bool ReadOnly() const { return readOnly_; }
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
  // closed drop-down's text that is none of its entries, and any text of a read-only
  // control: the state keeps its text, mirrors it back onto the native control, and raises
  // nothing.
  void TextEdited(std::u16string text);
  // The same for an entry picked from a drop-down's list: one step of its undo of its own,
  // where the typing into an open one is a step as long as it goes on.
  void TextPicked(std::u16string text);
  // A drop-down's undo (Ctrl+Z, the context menu's Rückgängig), which its list lacks: takes
  // back its last change of any kind (a pick, a run of typing, ReplaceValue) and raises
  // Change as the user's change does. False when there is nothing to take back, the control
  // is no drop-down or is read-only; a text box's undo is the platform's edit's own.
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
  bool readOnly_ = false;
};

}  // namespace paramkey::ui
