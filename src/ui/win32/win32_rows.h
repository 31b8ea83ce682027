// Inside the Win32 backend: native children only for the controls on the screen.
//
// NativePool (ui/toolkit/native_pool.h) keeps which control has which child and gives each
// wanted control one, taken from those that scrolled away or from the hidden spare ones of
// its kind; Win32Rows makes, hands over and hides the children. The canvas is a virtual viewport:
// three viewports high, not as high as the rows, anchored around the scroll position, and every
// child stands at its place minus the canvas's top, so no child lies beyond a few screens. (Windows
// keeps child positions in 16 bits in places: a canvas of 32,767 rows, 835,000 pixels high, drew
// nothing below about 32,767 pixels while the hidden boxes still took the typing.)
//
// A row that is not on the screen costs no native call. While the window is hidden (its
// load builds every row then) nothing is realised; the first showing realises what the
// viewport shows. A child is made and subclassed once and then only moved, re-texted and
// shown or hidden: the subclass is the plain window procedure, not the common controls'
// one, whose every message asks a window property (a round trip to the server under Wine).
//
// Tab goes through the state as well: every focusable child asks for the Tab key
// (DLGC_WANTTAB) and hands it to the window, which moves to the next control of the tab
// order, created if need be, and scrolls it into view.
#pragma once

#include "ui/win32/windows_api.h"

#include <unordered_map>

#include "ui/toolkit/native_pool.h"

namespace paramkey::ui::win32 {

class Win32Control;
class Win32Window;

class Win32Rows final : private NativePool<HWND>::Backend {
 public:
  explicit Win32Rows(Win32Window& window);

  RowView& View() { return pool_.View(); }
  // The viewport shows pixels [topPx, topPx + heightPx) of the rows: realise what it shows;
  // after the canvas was anchored anew, move every child to its place in it.
  void SetViewport(int topPx, int heightPx, bool anchored);
  // One control came, moved or got the focus: created or given up alone.
  void Update(Win32Control& control);
  void Moved(Win32Control& control);
  // Every wanted control gets its child, every other one gives its child up.
  void Sync() { pool_.Sync(); }
  // A row's value box stands right after its caption among the canvas's children, whichever
  // children they got: that is how the system names an edit for a screen reader.
  void FollowCaption(Win32Control& control);

  // The id of the next child made.
  int NewChildId() const;
  // A child made with that id: subclassed for good.
  void Adopt(HWND child);
  // The edit inside an open drop-down `combo`: subclassed too, and taken for the combo's.
  void AdoptInner(HWND edit, HWND combo);
  // The control became another kind: its child goes to that kind's spares.
  void KindChanged(Win32Control& control, ControlKind was);
  // The control a child of this window (or the edit inside one) stands for now; nullptr for
  // a spare child.
  Win32Control* ControlOf(HWND child) const;

 private:
  // The window is shown and has its canvas.
  bool Live() const override;
  HWND Realise(ControlState& control, HWND reuse) override;
  HWND Release(ControlState& control) override;
  // Hidden and without id.
  void Park(HWND child) override;

  struct Child {
    WNDPROC original;
    int id;
    bool parked;
    HWND outer = nullptr;  // an open drop-down's edit: the combo box it is in
  };
  friend LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);

  Win32Window& window_;
  std::unordered_map<HWND, Child> children_;
  NativePool<HWND> pool_;
};

// The subclass of every child: Tab and Shift+Tab go to the window's MoveFocus, the focus is
// remembered in the state, the mouse is relayed to the tooltip, and a text box has its
// context menu.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace paramkey::ui::win32
