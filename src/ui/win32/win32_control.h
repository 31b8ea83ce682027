// Inside the Win32 backend: a control's native child, for win32_*.cpp only.
#pragma once

#include "ui/win32/windows_api.h"

#include <string>

#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui::win32 {

class Win32Window;

// One STATIC, EDIT, COMBOBOX or BUTTON child of the canvas while the control is on the
// screen (win32_rows.h); a line has none (the canvas paints it).
class Win32Control final : public ControlState {
 public:
  Win32Control(Win32Window& window, const ControlDesign& design);

  void SetFocus() override;
  // A value's whole text selected, as the keyboard's way into it does: the caret at its end,
  // or with `startInView` at its start (a window's first focus).
  void SelectValue(bool startInView) const;

  HWND Hwnd() const { return hwnd_; }
  Win32Window& Owner() const { return owner_; }
  // The native child, with the state as it is now: `reuse` (a child of this kind that
  // another control gave up, still shown or a hidden spare one) or a new one, which joins
  // the end of the canvas's children. `id` is the child's own.
  void Create(HWND canvas, int id, HWND reuse = nullptr);
  // The child, as it stands, for another control of this kind; nullptr for a line.
  HWND Release();
  // At its place in the canvas, which shows the rows from the scroll position on.
  void Place(UINT extraFlags = 0);
  // The window's font, or its bold one for a value typed in this run.
  void ApplyFont() const;
  void ApplyName() const;
  void ApplyReadOnly() const;
  // The mark's frame over the edit's border, after the edit has drawn it.
  void PaintMarkFrame() const;
  // The whole text first where the control is too narrow to show it, then the state's
  // tooltip: what the tooltip control asks for when it is about to show.
  std::u16string ShownToolTip() const;
  void ShowContextMenu(POINT at);
  // A label whose caption stands on the value's baseline (BaselineOfBox) paints itself:
  // a static control draws at its top edge only.
  bool PaintsCaption() const {
    return Kind() == ControlKind::Label && BaselineOfBox() > 0 && hwnd_;
  }
  void PaintCaption(HDC dc) const;
  // The user clicked a check box: BS_CHECKBOX leaves the toggling to us.
  void ToggleByUser() { SetChecked(!Checked()); }
  // The edit's text changed (typed, or set through its messages): the state takes it.
  void TakeNativeText();
  // A drop-down's pick (CBN_SELCHANGE): the entry picked, before an open one's edit shows it.
  void TakePick();

 private:
  // What the child holds now; asked of the child itself, no round trip.
  std::u16string NativeText() const;
  void Mirror(Property property) override;
  void KindChanged(ControlKind was) override;
  void Reuse(HWND child);
  // A drop-down's list, then its text.
  void ShowEntries();
  void ShowText();
  // A drop-down's child is as high as its field and the list it drops.
  int NativeHeight() const;

  Win32Window& owner_;
  HWND hwnd_ = nullptr;
};

}  // namespace paramkey::ui::win32
