// Inside the Win32 backend: native children only for the controls on the screen.
//
// RowView (ui/toolkit/row_view.h) says which controls are wanted; Win32Rows gives each a
// child, taken from those that scrolled away or from a pool of hidden spare children of its
// kind. The canvas is a virtual viewport: three viewports high, not as high as the rows,
// anchored around the scroll position, and every child stands at its place minus the
// canvas's top, so no child lies beyond a few screens. (Windows keeps child positions in 16
// bits in places: a canvas of 32,767 rows, 835,000 pixels high, drew nothing below about
// 32,767 pixels while the hidden boxes still took the typing.)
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

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/toolkit/row_view.h"

namespace paramkey::ui::win32 {

class Win32Control;
class Win32Window;

class Win32Rows {
 public:
  explicit Win32Rows(Win32Window& window);

  RowView& view() { return view_; }
  // The viewport shows pixels [topPx, topPx + heightPx) of the rows: realise what it shows;
  // after the canvas was anchored anew, move every child to its place in it.
  void SetViewport(int topPx, int heightPx, bool anchored);
  // One control came, moved or got the focus: created or given up alone.
  void Update(Win32Control& control);
  void Moved(Win32Control& control) {
    view_.Moved();
    Update(control);
  }
  // Every wanted control gets its child, every other one gives its child up.
  void Sync();

  // The id of the next child made.
  int NewChildId() const;
  // A child made for `control` with that id: subclassed for good, and known from now on.
  void Adopt(HWND child, Win32Control& control);
  // The control a child of this window stands for now; nullptr for a spare child.
  Win32Control* ControlOf(HWND child) const;

 private:
  using Freed = std::array<std::vector<HWND>, kControlKinds>;
  // The window is shown and has its canvas: children are realised as they are wanted.
  bool Live() const;
  void Realise(Win32Control& control, Freed& freed);
  // The child leaves the control but stays as it is, for the next control that needs one.
  HWND Unrealise(Win32Control& control);
  // Hidden and without id, into the pool.
  void Park(HWND child, size_t kind);

  struct Child {
    WNDPROC original;
    int id;
    Win32Control* control;  // nullptr while spare or given up
    bool parked;
  };
  friend LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);

  Win32Window& window_;
  RowView view_;
  std::unordered_set<Win32Control*> realised_;
  std::unordered_map<HWND, Child> children_;
  Freed pool_;
};

// The subclass of every child: Tab and Shift+Tab go to the window's MoveFocus, the focus is
// remembered in the state, the mouse is relayed to the tooltip, and a text box has its
// context menu.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace paramkey::ui::win32
