// The toolkit layer on the plain Win32 API (one static paramkey.exe for Windows). What every
// backend shares (the controls' state, registry, tab order, array members, the loaded and
// ended states, which controls are on the screen and which native control each has) is
// ui/toolkit's; this backend mirrors that state onto native windows and forwards their
// messages. A header for each class:
//
//  - Win32Toolkit (here, win32_toolkit.cpp): window classes, the message loop
//    (IsDialogMessage, so Tab walks the controls), MessageBoxW, our own input box and the
//    question before writing (win32_dialogs.cpp).
//  - Win32Window (win32_window.h): a top-level frame with a real menu bar; inside it a
//    viewport that gets a vertical scroll bar when the window would outgrow the screen, and
//    in that a canvas that holds the controls at their twips positions converted through the
//    window's DPI. Layout and scrolling are win32_window.cpp; the three window procedures
//    (frame, viewport, canvas) win32_window_procs.cpp.
//  - Win32Rows (win32_rows.h): the children of the controls on the screen, and their
//    subclass.
//  - Win32Control (win32_control.h): one STATIC, EDIT or BUTTON child (lines are painted by
//    the canvas); an edit's changes go back into the control's state.
// The backend keeps no parameter data: it forwards clicks, menu commands and close
// requests to the window's handler.
//
// This header is also what the tests use to find the native handles behind the layer.
#pragma once

#include "ui/win32/windows_api.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/toolkit_state.h"

namespace paramkey::ui::win32 {

class Win32Window;

// Window classes, the message loop (IsDialogMessage, so Tab walks the controls),
// MessageBoxW and our own input box.
class Win32Toolkit final : public ToolkitState {
 public:
  explicit Win32Toolkit(std::u16string title) : title_(std::move(title)) {}
  ~Win32Toolkit() override { DestroyWindows(); }

  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  QuestionAnswer AskBeforeWriting(const std::u16string& prompt,
                                  const std::vector<QuestionEntry>& entries) override;

 private:
  std::unique_ptr<WindowState> NewWindow(const WindowDesign& design,
                                         WindowHandler& handler) override;
  void RunLoop() override;
  void QuitLoop(int exitCode) override;
  HWND DialogOwner() const;
  void ShowPreparedBox(const std::u16string& prompt) override;
  friend bool RouteMessage(Toolkit& toolkit, MSG& msg);
  bool RouteDialogMessage(MSG& msg) const;
  // Ctrl+F and F3 go to the window's own keys before the dialog manager sees them.
  static bool RouteKey(Win32Window& window, const MSG& msg);

  std::u16string title_;
};

// Control ids inside the input box, for whoever answers it (the tests).
inline constexpr int kInputPromptId = 1000;
inline constexpr int kInputEditId = 1001;
// And inside the question before writing.
inline constexpr int kQuestionPromptId = 1010;
inline constexpr int kQuestionListId = 1011;
inline constexpr int kQuestionWriteId = 1012;
inline constexpr int kQuestionBackId = 1013;

// The native handles of a window created by this backend's toolkit.
HWND FrameHandle(Window& window);
// The scrolling area inside the frame; its client area shows the controls.
HWND ViewportHandle(Window& window);
// The status line below it, or nullptr.
HWND StatusHandle(Window& window);
// The child that takes the control's typing: an open drop-down's edit, else the control's own
// (a closed drop-down's combo box), or nullptr while the control has none.
HWND ControlHandle(Window& window, const std::string& name, int index = 0);
// The WM_COMMAND id of a menu command ("M_zuruck"), as the menu bar sends it to the frame.
UINT MenuCommandId(Window& window, const std::string& command);
// The DPI the window converts twips with.
UINT WindowDpi(Window& window);
// What the message loop does with one message before dispatching it: the windows' own keys
// (Ctrl+F, F3), then the dialog manager (Tab, Enter, Escape). True when it was taken.
bool RouteMessage(Toolkit& toolkit, MSG& msg);

}  // namespace paramkey::ui::win32
