#include "ui/win32/win32_rows.h"

#include <commctrl.h>

#include <vector>

#include "ui/win32/win32_backend.h"

namespace paramkey::ui::win32 {

Win32Rows::Win32Rows(Win32Window& window) : window_(window), view_(window) {}

void Win32Rows::SetViewport(int topPx, int heightPx) {
  const float perPx = 1440.0f / static_cast<float>(window_.dpi());
  view_.SetViewport(static_cast<float>(topPx) * perPx, static_cast<float>(heightPx) * perPx);
  Sync();
  for (Win32Control* control : realised_) control->Place();
}

void Win32Rows::Update(Win32Control& control) {
  const bool wanted = view_.Wanted(control);
  if (wanted && !control.Realised()) {
    control.Create(window_.canvas(), window_.font());
    realised_.insert(&control);
  } else if (!wanted && control.Realised()) {
    realised_.erase(&control);
    control.Destroy();
  }
}

void Win32Rows::Sync() {
  const std::vector<ControlState*> wanted = view_.WantedControls();
  const std::unordered_set<ControlState*> keep(wanted.begin(), wanted.end());
  std::vector<Win32Control*> gone;
  for (Win32Control* control : realised_)
    if (!keep.count(control)) gone.push_back(control);
  for (Win32Control* control : gone) {
    realised_.erase(control);
    control->Destroy();
  }
  for (ControlState* control : wanted) {
    auto& native = static_cast<Win32Control&>(*control);
    if (native.Realised()) continue;
    native.Create(window_.canvas(), window_.font());
    realised_.insert(&native);
  }
}

void Win32Rows::ForEachRealised(void (*action)(Win32Control&)) {
  for (Win32Control* control : realised_) action(*control);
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
