// The part of the toolkit that every backend shares, written once and kept apart from any
// window system (standard library and the code page only), a file for each job:
//
//  - control_state.h: a control as the toolkit knows it, the authority a backend mirrors;
//    control_blocks.h: the memory a list's controls come from.
//  - window_state.h: the controls of one window, the tab order, rows made when needed, the
//    page and jump keys' targets, the loaded state and the gate for events.
//  - here, ToolkitState: the windows, the "program has ended" state with its exit code, Run
//    and EndProgram around the backend's event loop, and the memory set aside for the box
//    that says memory ran out.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/control_state.h"
#include "ui/toolkit/toolkit.h"
#include "ui/toolkit/window_state.h"

namespace paramkey::ui {

class ToolkitState : public Toolkit {
 public:
  Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) final;
  // Ends once: every window is hidden and a running loop told to quit.
  void EndProgram(int exitCode) override;
  int Run() final;

  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }
  const std::vector<std::unique_ptr<WindowState>>& Windows() const { return windows_; }
  // The first window that is shown, or nullptr: the owner of a modal box.
  WindowState* VisibleWindow() const;

  // The prompt is kept and kReserveBytes set aside; showing lets go of them first, so that
  // the box has that much to be built with, and takes them again after it when it can.
  void PrepareOutOfMemoryBox(const std::u16string& prompt) final;
  void ShowOutOfMemoryBox() noexcept final;
  static constexpr size_t kReserveBytes = size_t{8} << 20;

 protected:
  virtual std::unique_ptr<WindowState> NewWindow(const WindowDesign& design,
                                                 WindowHandler& handler) = 0;
  // Runs the backend's event loop until QuitLoop.
  virtual void RunLoop() = 0;
  virtual void QuitLoop(int exitCode) = 0;
  // For a backend's destructor: no handler runs any more, and the windows go while the
  // backend's own members (its application object) still exist.
  void StopEvents() { ended_ = true; }
  void DestroyWindows() { windows_.clear(); }
  // What the backend builds ahead for the box, while there is memory, and how it shows it.
  virtual void PrepareBox(const std::u16string& /*prompt*/) {}
  virtual void ShowPreparedBox(const std::u16string& prompt) = 0;

 private:
  void TakeReserve() noexcept;

  std::vector<std::unique_ptr<WindowState>> windows_;
  std::u16string outOfMemoryPrompt_;
  std::unique_ptr<char[]> reserve_;
  bool ended_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

}  // namespace paramkey::ui
