#include "ui/win32/win32_rows.h"

#include <commctrl.h>

#include <vector>

#include "ui/win32/win32_backend.h"

namespace paramkey::ui::win32 {

Win32Rows::Win32Rows(Win32Window& window) : window_(window), view_(window) {}

void Win32Rows::SetViewport(int topPx, int heightPx, bool anchored) {
  const float perPx = 1440.0f / static_cast<float>(window_.dpi());
  view_.SetViewport(static_cast<float>(topPx) * perPx, static_cast<float>(heightPx) * perPx);
  Sync();
  if (!anchored) return;
  // All children move, then the canvas is drawn once.
  for (Win32Control* control : realised_) control->Place(SWP_NOREDRAW);
  RedrawWindow(window_.canvas(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Rows::Update(Win32Control& control) {
  const bool wanted = view_.Wanted(control);
  if (wanted && !control.Realised())
    Realise(control);
  else if (!wanted && control.Realised())
    Release(control);
}

void Win32Rows::Sync() {
  const std::vector<ControlState*> wanted = view_.WantedControls();
  const std::unordered_set<ControlState*> keep(wanted.begin(), wanted.end());
  std::vector<Win32Control*> gone;
  for (Win32Control* control : realised_)
    if (!keep.count(control)) gone.push_back(control);
  for (Win32Control* control : gone) Release(*control);
  for (ControlState* control : wanted) {
    auto& native = static_cast<Win32Control&>(*control);
    if (!native.Realised()) Realise(native);
  }
}

void Win32Rows::Realise(Win32Control& control) {
  std::vector<HWND>& pool = pool_[static_cast<size_t>(control.Kind())];
  HWND reuse = nullptr;
  if (!pool.empty()) {
    reuse = pool.back();
    pool.pop_back();
  }
  control.Create(window_.canvas(), reuse);
  realised_.insert(&control);
}

void Win32Rows::Release(Win32Control& control) {
  realised_.erase(&control);
  if (HWND child = control.Release()) pool_[static_cast<size_t>(control.Kind())].push_back(child);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR /*id*/,
                           DWORD_PTR ref) {
  auto& control = *reinterpret_cast<Win32Control*>(ref);
  switch (msg) {
    case WM_GETDLGCODE:
      return DefSubclassProc(hwnd, msg, wp, lp) | DLGC_WANTTAB;
    case WM_KEYDOWN:
      if (wp == VK_TAB) {
        control.owner().MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == L'\t') return 0;  // the key moved the focus already
      break;
    case WM_SETFOCUS:
      control.owner().rows().view().SetFocus(&control);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &ChildProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace paramkey::ui::win32
