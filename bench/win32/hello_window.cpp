// The least Win32 program with a window: a class, a frame with a caption, shown and painted.
// It prints the time from its process's creation to that, the anchor of the program's start.
#include <windows.h>

#include <cstdio>

#include "bench/win32/clock.h"

int main() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"hello";
  RegisterClassExW(&wc);
  HWND frame = CreateWindowExW(0, L"hello", L"Hallo", WS_OVERLAPPEDWINDOW, 515, 119, 390, 400,
                               nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(frame, SW_SHOW);
  RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  std::printf("start to window shown: %.1f ms\n", paramkey::bench::MsSinceProcessStart());
  DestroyWindow(frame);
  return 0;
}
