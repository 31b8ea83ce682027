#include "ui/win32/win32_rows.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "ui/win32/win32_backend.h"

namespace paramkey::ui::win32 {

Win32Rows::Win32Rows(Win32Window& window) : window_(window), view_(window) {}

bool Win32Rows::Live() const {
  return window_.canvas() && window_.Visible();
}

void Win32Rows::SetViewport(int topPx, int heightPx, bool anchored) {
  const float perPx = 1440.0f / static_cast<float>(window_.dpi());
  view_.SetViewport(static_cast<float>(topPx) * perPx, static_cast<float>(heightPx) * perPx);
  Sync();
  if (!anchored || realised_.empty()) return;
  // All children move, then the canvas is drawn once.
  for (Win32Control* control : realised_) control->Place(SWP_NOREDRAW);
  RedrawWindow(window_.canvas(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Rows::Update(Win32Control& control) {
  if (!Live()) return;
  const bool wanted = view_.Wanted(control);
  if (wanted && !control.Realised()) {
    Freed none;
    Realise(control, none);
  } else if (!wanted && control.Realised()) {
    if (HWND child = Unrealise(control)) Park(child, static_cast<size_t>(control.Kind()));
  }
}

void Win32Rows::Sync() {
  if (!Live()) return;
  const std::vector<ControlState*> wanted = view_.WantedControls();
  const std::unordered_set<ControlState*> keep(wanted.begin(), wanted.end());
  std::vector<Win32Control*> gone;
  for (Win32Control* control : realised_)
    if (!keep.count(control)) gone.push_back(control);
  // The children of rows that scrolled away go straight to the rows that came: moved and
  // re-texted, not hidden and shown again.
  Freed freed;
  for (Win32Control* control : gone)
    if (HWND child = Unrealise(*control))
      freed[static_cast<size_t>(control->Kind())].push_back(child);
  for (ControlState* control : wanted) {
    auto& native = static_cast<Win32Control&>(*control);
    if (!native.Realised()) Realise(native, freed);
  }
  for (size_t kind = 0; kind < freed.size(); ++kind)
    for (HWND child : freed[kind]) Park(child, kind);
}

void Win32Rows::Realise(Win32Control& control, Freed& freed) {
  const auto kind = static_cast<size_t>(control.Kind());
  HWND reuse = nullptr;
  for (std::vector<HWND>* from : {&freed[kind], &pool_[kind]}) {
    if (from->empty()) continue;
    reuse = from->back();
    from->pop_back();
    break;
  }
  if (reuse) {
    Child& child = children_[reuse];
    child.control = &control;
    if (child.parked) {
      child.parked = false;
      SetWindowLongPtrW(reuse, GWLP_ID, child.id);
    }
  }
  control.Create(window_.canvas(), NewChildId(), reuse);
  realised_.insert(&control);
}

HWND Win32Rows::Unrealise(Win32Control& control) {
  realised_.erase(&control);
  HWND child = control.Release();
  if (child) children_[child].control = nullptr;
  return child;
}

void Win32Rows::Park(HWND child, size_t kind) {
  ShowWindow(child, SW_HIDE);
  SetWindowLongPtrW(child, GWLP_ID, 0);
  children_[child].parked = true;
  pool_[kind].push_back(child);
}

int Win32Rows::NewChildId() const {
  return kFirstControlId + static_cast<int>(children_.size());
}

void Win32Rows::Adopt(HWND child, Win32Control& control) {
  SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window_));
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  children_[child] = {original, NewChildId(), &control, false};
}

Win32Control* Win32Rows::ControlOf(HWND child) const {
  const auto it = children_.find(child);
  return it == children_.end() ? nullptr : it->second.control;
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  Win32Rows& rows = window->rows();
  const auto it = rows.children_.find(hwnd);
  const WNDPROC original = it->second.original;
  Win32Control* control = it->second.control;
  if (!control) return CallWindowProcW(original, hwnd, msg, wp, lp);

  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && window->tips()) {
    MSG relayed{hwnd, msg, wp, lp, 0, {}};
    SendMessageW(window->tips(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  if (control->Kind() == ControlKind::TextBox) {
    if (msg == WM_CONTEXTMENU) {
      control->ShowContextMenu({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    }
    if ((msg == WM_SYSKEYDOWN || msg == WM_KEYDOWN) && wp == VK_F10 &&
        (GetKeyState(VK_SHIFT) & 0x8000)) {
      control->ShowContextMenu({-1, -1});
      return 0;
    }
  }
  if (control->TakesFocus()) {
    switch (msg) {
      case WM_GETDLGCODE:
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
        rows.view().SetFocus(control);
        break;
      default:
        break;
    }
  }
  return CallWindowProcW(original, hwnd, msg, wp, lp);
}

}  // namespace paramkey::ui::win32
