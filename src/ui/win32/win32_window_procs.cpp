// The three window procedures of a Win32Window: frame, viewport and canvas.
#include "ui/win32/win32_window.h"
// after the SDK header
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "ui/win32/win32_support.h"

namespace paramkey::ui::win32 {
namespace {

template <class T>
T* FromCreate(HWND hwnd, UINT msg, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace

LRESULT Win32Window::OnCanvasCommand(WPARAM wp, LPARAM lp) {
  Win32Control* control = ControlOf(reinterpret_cast<HWND>(lp));
  if (!control) return 0;
  Win32Control& c = *control;
  const UINT code = HIWORD(wp);
  if (c.IsDropDown()) {
    if (code == CBN_SETFOCUS)
      ScrollIntoView(c);
    else if (code == CBN_SELCHANGE)
      c.TakePick();
    else if (code == CBN_EDITCHANGE)
      c.TakeNativeText();
    else if (code == CBN_KILLFOCUS && c.Kind() == ControlKind::OpenDropDown && c.Hwnd())
      // The combo box's edit shows its selection without the focus too (ES_NOHIDESEL): it
      // goes, so that only the focused row looks focused.
      SendMessageW(c.Hwnd(), CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
    else if (code == CBN_CLOSEUP)
      c.ApplyFont();  // held back while the list was open
    return 0;
  }
  if (code == EN_SETFOCUS) {
    ScrollIntoView(c);
  } else if (code == EN_CHANGE && c.Kind() == ControlKind::TextBox) {
    c.TakeNativeText();
  } else if (code == BN_CLICKED) {  // also STN_CLICKED of a label: both are 0
    if (Ended()) return 0;
    if (c.Kind() == ControlKind::CheckBox)
      c.ToggleByUser();
    else if (c.Kind() != ControlKind::TextBox)
      RaiseClick(c);
  }
  return 0;
}

LRESULT Win32Window::OnCanvasNotify(LPARAM lp) {
  auto* header = reinterpret_cast<NMHDR*>(lp);
  if (header->hwndFrom != tips_ || header->code != TTN_GETDISPINFOW) return 0;
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
  const Win32Control* c = ControlOf(reinterpret_cast<HWND>(header->idFrom));
  // The tooltip copies the text before the next request; the buffer lives until then.
  static std::u16string shown;
  shown = c ? c->ShownToolTip() : std::u16string();
  info->lpszText = const_cast<wchar_t*>(Wide(shown));
  return 0;
}

LRESULT Win32Window::OnFrameMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wp);
      if (lp == 0 && HIWORD(wp) == 0 && id >= kFirstMenuId &&
          id < kFirstMenuId + Design().menu.size()) {
        RaiseMenu(Design().menu[id - kFirstMenuId].name);
      } else if (id == IDOK && lp == 0) {
        // Enter: with no default button the dialog manager sends IDOK; it presses the
        // focused button, or is the Enter of a text box.
        if (const Win32Control* focus = ControlOf(GetFocus())) RaiseEnter(*focus);
      } else if (id == IDCANCEL && lp == 0) {
        RaiseKey(Key::Escape);
      } else if (lp != 0 && ControlOf(reinterpret_cast<HWND>(lp))) {
        // Enter on a button that the dialog manager took for the default one.
        return OnCanvasCommand(wp, lp);
      }
      return 0;
    }
    case WM_CLOSE:
      RaiseClose();
      return 0;  // the window is only ever hidden
    case WM_TIMER:
      if (wp != kNoteTimer) break;
      KillTimer(frame_, kNoteTimer);
      note_.clear();
      UpdateStatus();
      return 0;
    case WM_ACTIVATE:
      // Back in the window, the focus goes where the state has it.
      if (LOWORD(wp) != WA_INACTIVE && RestoreFocus()) return 0;
      break;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_SIZE:
      if (viewport_) FitViewport();
      return 0;
    case WM_DPICHANGED: {
      ApplyDpi(HIWORD(wp));
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(frame_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
      Layout(false);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(frame_, msg, wp, lp);
}

LRESULT CALLBACK Win32Window::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (!self || msg == WM_NCCREATE || !self->frame_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->OnFrameMessage(msg, wp, lp);
}

LRESULT CALLBACK Win32Window::ViewportProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (self && self->canvas_) {
    if (msg == WM_VSCROLL) {
      RECT inside;
      GetClientRect(hwnd, &inside);
      const int line = self->Px(self->Design().lineStep);
      const int page = std::max(line, static_cast<int>(inside.bottom) - line);
      int pos = self->scrollPos_;
      switch (LOWORD(wp)) {
        case SB_LINEUP:
          pos -= line;
          break;
        case SB_LINEDOWN:
          pos += line;
          break;
        case SB_PAGEUP:
          pos -= page;
          break;
        case SB_PAGEDOWN:
          pos += page;
          break;
        case SB_TOP:
          pos = 0;
          break;
        case SB_BOTTOM:
          pos = self->contentHeight_;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si{};
          si.cbSize = sizeof si;
          si.fMask = SIF_TRACKPOS;
          GetScrollInfo(hwnd, SB_VERT, &si);
          pos = si.nTrackPos;
          break;
        }
        default:
          break;
      }
      self->ScrollTo(pos);
      // The drag's own loop paints nothing until the thumb is let go: the rows it passes are
      // drawn now, one pass over the viewport.
      if (LOWORD(wp) == SB_THUMBTRACK || LOWORD(wp) == SB_THUMBPOSITION)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      return 0;
    }
    if (msg == WM_MOUSEWHEEL) {
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      self->ScrollTo(self->scrollPos_ - notches * 3 * self->Px(self->Design().lineStep));
      return 0;
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

namespace {

// A marked value's tint by level, which also reads in grey scale (and a frame, ChildProc):
// the background of `dc` and the brush for the rest.
HBRUSH MarkTint(HDC dc, Mark mark) {
  static const COLORREF kColour = RGB(kMarkTint.red, kMarkTint.green, kMarkTint.blue);
  static const HBRUSH kTint = CreateSolidBrush(kColour);
  static const COLORREF kRefused = RGB(kRefusedTint.red, kRefusedTint.green, kRefusedTint.blue);
  static const HBRUSH kRefusedBrush = CreateSolidBrush(kRefused);
  const bool refused = mark == Mark::Refused;
  SetBkColor(dc, refused ? kRefused : kColour);
  return refused ? kRefusedBrush : kTint;
}

}  // namespace

LRESULT CALLBACK Win32Window::CanvasProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (self && self->canvas_) {
    switch (msg) {
      case WM_COMMAND:
        return self->OnCanvasCommand(wp, lp);
      case WM_NOTIFY:
        return self->OnCanvasNotify(lp);
      case WM_CTLCOLOREDIT: {
        // A closed drop-down asks for its field, an open one's edit for itself.
        const Win32Control* c = self->ControlOf(reinterpret_cast<HWND>(lp));
        if (!c || !c->Marked()) break;
        return reinterpret_cast<LRESULT>(MarkTint(reinterpret_cast<HDC>(wp), c->MarkLevel()));
      }
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        self->PaintLines(dc);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP: {
        // The mouse over a disabled child (the list's check boxes) reaches the canvas, not
        // the child: its tooltip learns of it from here.
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        const HWND child = ChildWindowFromPointEx(hwnd, at, CWP_SKIPINVISIBLE);
        if (self->tips_ && child && child != hwnd && !IsWindowEnabled(child) &&
            self->ControlOf(child)) {
          MapWindowPoints(hwnd, child, &at, 1);
          MSG relayed{child, msg, wp, MAKELPARAM(at.x, at.y), 0, {}};
          SendMessageW(self->tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        }
        break;
      }
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wp);
        // A locked value (a read-only edit asks here): greyed text on the window's colour,
        // or on the mark's tint.
        const Win32Control* c =
            msg == WM_CTLCOLORSTATIC ? self->ControlOf(reinterpret_cast<HWND>(lp)) : nullptr;
        if (c && c->ReadOnly()) {
          SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
          if (c->Marked()) return reinterpret_cast<LRESULT>(MarkTint(dc, c->MarkLevel()));
        }
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        if (!c || !c->ReadOnly()) SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace paramkey::ui::win32
