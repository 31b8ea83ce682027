/*
 * Connects the shared toolkit state to Win32: it registers the window classes, runs the message
 * loop and opens the modal boxes over the visible window. A message from the queue first goes to
 * RouteDialogMessage, which finds the frame it belongs to and offers it to RouteKey and then to
 * the dialog manager; what neither takes is translated and dispatched. CreateToolkit registers the
 * classes before it makes the toolkit, since windows are created by class name. RouteMessage runs
 * the same routing for a caller that has its own message.
 */
#include "ui/win32/win32_toolkit.h"

#include <commctrl.h>

#include <cassert>
#include <memory>

#include "ui/toolkit/backend.h"
#include "ui/win32/win32_dialogs.h"
#include "ui/win32/win32_support.h"
#include "ui/win32/win32_window.h"

namespace paramkey::ui {
namespace win32 {

// The native frame is not made here but in CreateNative, on loading or at the latest on showing.
std::unique_ptr<WindowState> Win32Toolkit::NewWindow(const WindowDesign& design,
                                                     WindowHandler& handler) {
  return std::make_unique<Win32Window>(*this, design, handler);
}

HWND Win32Toolkit::DialogOwner() const {
  // The cast holds because NewWindow makes nothing but Win32Window objects.
  const auto* window = static_cast<const Win32Window*>(VisibleWindow());
  return window ? window->Frame() : nullptr;
}

MessageAnswer Win32Toolkit::MessageBox(const std::u16string& prompt, MessageButtons buttons) {
  const HWND owner = DialogOwner();
  UINT flags = buttons == MessageButtons::YesNo            ? MB_YESNO | MB_DEFBUTTON1
               : buttons == MessageButtons::YesNoDefaultNo ? MB_YESNO | MB_DEFBUTTON2
                                                           : MB_OK;
  // MB_APPLMODAL blocks the owner; without one, MB_TASKMODAL blocks the thread's top-level windows
  // instead.
  flags |= MB_SETFOREGROUND | (owner ? MB_APPLMODAL : MB_TASKMODAL);
  const int answer = CentredMessageBox(owner, prompt, title_, flags);
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // MessageBoxW returns 0 when it fails, so a question that could not be shown counts as No.
  return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

// A system-modal box with the stop sign is the one Windows shows even when memory is short.
void Win32Toolkit::ShowPreparedBox(const std::u16string& prompt) {
  CentredMessageBox(DialogOwner(), prompt, title_,
                    MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

std::u16string Win32Toolkit::InputBox(const std::u16string& prompt, const std::u16string& title,
                                      const std::u16string& defaultText) {
  return RunInputBox(DialogOwner(), prompt, title, defaultText);
}

QuestionAnswer Win32Toolkit::AskBeforeWriting(const std::u16string& prompt,
                                              const std::vector<QuestionEntry>& entries) {
  return RunQuestion(DialogOwner(), title_, prompt, entries);
}

void Win32Toolkit::QuitLoop(int exitCode) {
  // The WM_QUIT makes GetMessageW return 0, which ends RunLoop; it must be posted from the loop's
  // own thread.
  PostQuitMessage(exitCode);
}

// True means the window took the key. When RaiseKey returns false, the message goes on to the
// dialog manager as if it were no key of ours.
bool Win32Toolkit::RouteKey(Win32Window& window, const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (msg.wParam == VK_F1 && !control) return window.RaiseKey(Key::F1);
  if (msg.wParam == VK_F3 && !control) return window.RaiseKey(Key::F3);
  if (msg.wParam == VK_F8 && !control) return window.RaiseKey(Key::F8);
  // Letter keys have the code of their capital whatever Shift does, so Ctrl+Shift+F counts too.
  if (msg.wParam == 'F' && control) return window.RaiseKey(Key::CtrlF);
  // Before the edit, which would move its caret, and before the dialog manager; with Shift
  // they are the edit's, to select.
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) return false;
  if (msg.wParam == VK_PRIOR && !control) return window.RaiseKey(Key::PageUp);
  if (msg.wParam == VK_NEXT && !control) return window.RaiseKey(Key::PageDown);
  // Home and End without Ctrl fall through to false and stay with the edit's caret.
  if (msg.wParam == VK_HOME && control) return window.RaiseKey(Key::CtrlHome);
  if (msg.wParam == VK_END && control) return window.RaiseKey(Key::CtrlEnd);
  return false;
}

bool Win32Toolkit::RouteDialogMessage(MSG& msg) const {
  if (!msg.hwnd) return false;
  // The message names the child that has the focus, often an edit deep inside the canvas; its root
  // is the frame to compare with.
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  for (const auto& w : Windows()) {
    auto& window = static_cast<Win32Window&>(*w);
    if (window.Frame() != root) continue;
    // IsDialogMessageW dispatches what it takes, so after true the message must not be translated
    // or dispatched again.
    return RouteKey(window, msg) || IsDialogMessageW(root, &msg) != FALSE;
  }
  return false;
}

void Win32Toolkit::RunLoop() {
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; the comparison ends the loop on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (RouteDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void RegisterClasses() {
  static bool done = false;
  // A second toolkit in the same process finds the classes already registered.
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour brush belongs to the system and is not to be deleted.
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);

  wc.lpfnWndProc = &Win32Window::FrameProc;
  wc.lpszClassName = kFrameClass;
  wc.hIcon = WindowIconHandle(GetSystemMetrics(SM_CXICON));
  wc.hIconSm = WindowIconHandle(GetSystemMetrics(SM_CXSMICON));
  RegisterClassExW(&wc);

  // The structure is reused: cursor, brush and instance carry over, while the child classes go
  // without icons.
  wc.hIcon = wc.hIconSm = nullptr;
  wc.lpfnWndProc = &Win32Window::ViewportProc;
  wc.lpszClassName = kViewportClass;
  RegisterClassExW(&wc);

  wc.lpfnWndProc = &Win32Window::CanvasProc;
  wc.lpszClassName = kCanvasClass;
  RegisterClassExW(&wc);
}

namespace {

// The window must come from this backend's toolkit; the assert catches another one in debug
// builds.
Win32Window& Native(Window& window) {
  auto* w = dynamic_cast<Win32Window*>(&window);
  assert(w && "not a window of the Win32 backend");
  return *w;
}

}  // namespace

HWND FrameHandle(Window& window) {
  return Native(window).Frame();
}
HWND ViewportHandle(Window& window) {
  return Native(window).Viewport();
}
HWND StatusHandle(Window& window) {
  return Native(window).Status();
}
HWND ControlHandle(Window& window, const std::string& name, int index) {
  const auto* c = static_cast<const Win32Control*>(Native(window).Find(name, index));
  // An unknown name gives nullptr as well as a control that has no child at the moment.
  if (!c || !c->Hwnd()) return nullptr;
  if (c->Kind() == ControlKind::OpenDropDown)
    if (HWND edit = FindWindowExW(c->Hwnd(), nullptr, L"Edit", nullptr)) return edit;
  return c->Hwnd();
}
UINT MenuCommandId(Window& window, const std::string& command) {
  // The id is kFirstMenuId plus the command's place in the design's menu, so the third command has
  // kFirstMenuId + 2.
  return Native(window).MenuId(command);
}
UINT WindowDpi(Window& window) {
  return Native(window).Dpi();
}
bool RouteMessage(Toolkit& toolkit, MSG& msg) {
  return static_cast<Win32Toolkit&>(toolkit).RouteDialogMessage(msg);
}

}  // namespace win32

std::unique_ptr<Toolkit> CreateToolkit(int& /*argc*/, char** /*argv*/,
                                       const std::u16string& title) {
  win32::RegisterClasses();
  return std::make_unique<win32::Win32Toolkit>(title);
}

}  // namespace paramkey::ui
