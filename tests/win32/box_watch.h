// The user at a window's modal boxes, for the Win32 tests: while an action runs, a timer looks
// every 20 ms for a visible dialog of this thread and hands it to the test's answer, which
// reads the box and closes it (a box it leaves open is handed to it again).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace paramkey::ui::win32 {

class BoxWatch {
 public:
  static void Run(const std::function<void()>& action, const std::function<void(HWND)>& answer) {
    current = &answer;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &OnTimer);
    action();
    KillTimer(nullptr, timer);
    current = nullptr;
  }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!current) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (box) (*current)(box);
  }
  static BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(hwnd)) {
      *reinterpret_cast<HWND*>(lp) = hwnd;
      return FALSE;
    }
    return TRUE;
  }

  static inline const std::function<void(HWND)>* current = nullptr;
};

}  // namespace paramkey::ui::win32
