// Inside the Win32 backend: native children only for the controls on the screen.
//
// RowView (ui/toolkit/row_view.h) says which controls are wanted; Win32Rows gives each a
// child, taken from a pool of hidden children of its kind, and puts back those of controls
// that scrolled away. The canvas is a virtual viewport: three
// viewports high, not as high as the rows, anchored around the scroll position, and every
// child stands at its place minus the canvas's top, so no child lies beyond a few screens.
// (Windows keeps child positions in 16 bits in places: a canvas of 32,767 rows, 835,000
// pixels high, drew nothing below about 32,767 pixels while the hidden boxes still took the
// typing.)
//
// Tab goes through the state as well: every focusable child is subclassed, asks for the Tab
// key (DLGC_WANTTAB) and hands it to the window, which moves to the next control of the tab
// order, created if need be, and scrolls it into view.
#pragma once

#include "ui/win32/windows_api.h"

#include <array>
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
  // One control came, moved or got the focus: created or destroyed alone.
  void Update(Win32Control& control);
  void Moved(Win32Control& control) {
    view_.Moved();
    Update(control);
  }
  void Sync();

 private:
  void Realise(Win32Control& control);
  void Release(Win32Control& control);

  Win32Window& window_;
  RowView view_;
  std::unordered_set<Win32Control*> realised_;
  std::array<std::vector<HWND>, 5> pool_;  // by ControlKind
};

// The subclass of every focusable child: Tab and Shift+Tab go to the window's MoveFocus,
// the focus is remembered in the state.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);

}  // namespace paramkey::ui::win32
