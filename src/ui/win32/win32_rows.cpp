/*
 * Links the pool that assigns native children to controls with the window procedure that all those
 * children share. Viewport and control changes go into the pool, which calls back through Realise,
 * Release and Park to fill, empty or hide a child. children_ remembers for each adopted child its
 * former window procedure and its own id, and entries are never removed, so ChildProc can look up
 * any adopted handle. ChildProc then asks ControlOf which control the child stands for at that
 * moment, because the same child serves different controls over time.
 */
#include "ui/win32/win32_rows.h"

#include <commctrl.h>
#include <windowsx.h>

#include "ui/win32/win32_window.h"

namespace paramkey::ui::win32 {

// pool_ is declared last, so window_ and children_ are already built when the pool receives this
// object as its backend.
Win32Rows::Win32Rows(Win32Window& window) : window_(window), pool_(window, *this) {}

bool Win32Rows::Live() const {
  return window_.Canvas() && window_.Visible();
}

void Win32Rows::SetViewport(int topPx, int heightPx, bool anchored) {
  // The row view counts in 1440ths of an inch: at 96 dpi a pixel is 15 units, so a topPx of 200
  // becomes 3000.
  const float perPx = 1440.0f / static_cast<float>(window_.Dpi());
  pool_.View().SetViewport(static_cast<float>(topPx) * perPx, static_cast<float>(heightPx) * perPx);
  pool_.Sync();
  // Without a new anchor the children keep their places within the canvas, so moving them all
  // would be wasted work.
  if (!anchored || pool_.RealisedControls().empty()) return;
  // All children move, then the canvas is drawn once.
  for (ControlState* control : pool_.RealisedControls())
    static_cast<Win32Control*>(control)->Place(SWP_NOREDRAW);
  RedrawWindow(window_.Canvas(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Rows::Update(Win32Control& control) {
  pool_.Update(control);
}

void Win32Rows::Moved(Win32Control& control) {
  pool_.Moved(control);
}

HWND Win32Rows::Realise(ControlState& control, HWND reuse) {
  if (reuse) {
    Child& child = children_[reuse];
    // Park cleared the child's id, so the one kept in children_ is put back. A child taken over
    // directly from another control was never parked and still has its id.
    if (child.parked) {
      child.parked = false;
      SetWindowLongPtrW(reuse, GWLP_ID, child.id);
    }
  }
  auto& native = static_cast<Win32Control&>(control);
  native.Create(window_.Canvas(), NewChildId(), reuse);
  return native.Hwnd();
}

// Works from either half of the row, and does nothing while the other half has no child.
void Win32Rows::FollowCaption(Win32Control& control) {
  const bool label = control.Kind() == ControlKind::Label;
  if ((!label && control.Kind() != ControlKind::TextBox) || control.Index() < 1) return;
  // The value box of a row is Tex(i), its caption Lab(i).
  const char* other = label ? "Tex" : "Lab";
  const auto* partner = static_cast<Win32Control*>(window_.Find(other, control.Index()));
  if (!partner || !partner->Hwnd()) return;
  const HWND caption = label ? control.Hwnd() : partner->Hwnd();
  const HWND value = label ? partner->Hwnd() : control.Hwnd();
  // Already in order: this spares a native call.
  if (GetWindow(caption, GW_HWNDNEXT) == value) return;
  SetWindowPos(value, caption, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND Win32Rows::Release(ControlState& control) {
  return static_cast<Win32Control&>(control).Release();
}

void Win32Rows::Park(HWND child) {
  ShowWindow(child, SW_HIDE);
  SetWindowLongPtrW(child, GWLP_ID, 0);
  children_[child].parked = true;
}

// Depends on children_ only growing: with 5 entries the next id is kFirstControlId + 5. An adopted
// inner edit uses up a number too.
int Win32Rows::NewChildId() const {
  return kFirstControlId + static_cast<int>(children_.size());
}

void Win32Rows::Adopt(HWND child) {
  // The window pointer must be in place before the procedure is swapped, since ChildProc
  // dereferences it on every message.
  SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window_));
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  // The right side is evaluated before the entry is inserted (C++17), so the new child is not yet
  // counted in its own id.
  children_[child] = {original, NewChildId(), false};
}

void Win32Rows::AdoptInner(HWND edit, HWND combo) {
  SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window_));
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  children_[edit] = {original, 0, false, combo};
}

void Win32Rows::KindChanged(Win32Control& control, ControlKind was) {
  pool_.KindChanged(control, was);
}

Win32Control* Win32Rows::ControlOf(HWND child) const {
  if (auto* control = static_cast<Win32Control*>(pool_.ControlOf(child))) return control;
  const auto it = children_.find(child);
  return it != children_.end() && it->second.outer
             ? static_cast<Win32Control*>(pool_.ControlOf(it->second.outer))
             : nullptr;
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  Win32Rows& rows = window->Rows();
  // The lookup is unchecked: a child must be in children_ before its first message arrives here.
  const WNDPROC original = rows.children_.find(hwnd)->second.original;
  Win32Control* control = rows.ControlOf(hwnd);
  if (!control) return CallWindowProcW(original, hwnd, msg, wp, lp);

  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && window->Tips()) {
    // The tooltip knows the control's own child: the mouse over an open drop-down's edit is
    // over the combo box.
    MSG relayed{hwnd, msg, wp, lp, 0, {}};
    if (control->Hwnd() != hwnd) {
      POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // Mouse coordinates are relative to the inner edit and have to be converted to the combo
      // box's client area.
      MapWindowPoints(hwnd, control->Hwnd(), &at, 1);
      relayed = {control->Hwnd(), msg, wp, MAKELPARAM(at.x, at.y), 0, {}};
    }
    SendMessageW(window->Tips(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  if (msg == WM_PAINT && control->PaintsCaption()) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    control->PaintCaption(BeginPaint(hwnd, &ps));
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_PRINTCLIENT && control->PaintsCaption()) {
    control->PaintCaption(reinterpret_cast<HDC>(wp));
    return 0;
  }
  // The wheel scrolls the list whatever control it turns over; an edit would keep it.
  if (msg == WM_MOUSEWHEEL) return SendMessageW(window->Viewport(), msg, wp, lp);
  if (HoldsValue(control->Kind())) {
    if ((msg == WM_NCPAINT || msg == WM_PAINT) && control->Marked()) {
      const LRESULT result = CallWindowProcW(original, hwnd, msg, wp, lp);
      control->PaintMarkFrame();
      return result;
    }
    if (msg == WM_CONTEXTMENU) {
      control->ShowContextMenu({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    }
    if ((msg == WM_SYSKEYDOWN || msg == WM_KEYDOWN) && wp == VK_F10 &&
        (GetKeyState(VK_SHIFT) & 0x8000)) {
      // There is no mouse position for a menu opened by keyboard; -1, -1 is also what
      // WM_CONTEXTMENU carries then.
      control->ShowContextMenu({-1, -1});
      return 0;
    }
    // Ctrl+Z (its character): a drop-down's undo is the state's, for a pick, a put back and
    // typing alike; an open one's edit would only know its typing.
    if (msg == WM_CHAR && wp == 0x1A && control->IsDropDown()) {
      control->UndoValue();
      return 0;
    }
  }
  if (control->TakesFocus()) {
    switch (msg) {
      case WM_GETDLGCODE:
        // Added to the original answer, so the keys the control already asks for still reach it.
        return CallWindowProcW(original, hwnd, msg, wp, lp) | DLGC_WANTTAB;
      case WM_KEYDOWN:
        if (wp == VK_TAB) {
          window->MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
          return 0;
        }
        break;
      case WM_CHAR:
        if (wp == L'\t') return 0;  // the key moved the focus already
        break;
      case WM_SETFOCUS:
        // Recorded first, then the message goes on to the original procedure, which still has to
        // handle the focus itself.
        rows.View().SetFocus(control);
        window->UpdateStatus();
        break;
      default:
        break;
    }
  }
  return CallWindowProcW(original, hwnd, msg, wp, lp);
}

}  // namespace paramkey::ui::win32
