#include "ui/toolkit/toolkit_state.h"

#include <memory>
#include <new>

namespace paramkey::ui {

Window& ToolkitState::CreateWindow(const WindowDesign& design, WindowHandler& handler) {
  windows_.push_back(NewWindow(design, handler));
  return *windows_.back();
}

void ToolkitState::EndProgram(int exitCode) {
  if (ended_) return;
  ended_ = true;
  exitCode_ = exitCode;
  for (const auto& window : windows_) window->Hide();
  // Only a running loop may be told to quit: a request outside it could be remembered and
  // end the next modal box at once.
  if (running_) QuitLoop(exitCode);
}

int ToolkitState::Run() {
  if (ended_) return exitCode_;
  running_ = true;
  RunLoop();
  running_ = false;
  return exitCode_;
}

void ToolkitState::PrepareOutOfMemoryBox(const std::u16string& prompt) {
  outOfMemoryPrompt_ = prompt;
  PrepareBox(outOfMemoryPrompt_);
  TakeReserve();
}

void ToolkitState::ShowOutOfMemoryBox() noexcept {
  reserve_.reset();
  try {
    ShowPreparedBox(outOfMemoryPrompt_);
  } catch (...) {  // nothing more can be said; the window and its values stay as they are
  }
  TakeReserve();
}

// Written to, so that the pages are really the program's (not only promised by the system)
// and letting go of them gives memory back.
void ToolkitState::TakeReserve() noexcept {
  if (reserve_) return;
  try {
    reserve_ = std::make_unique<char[]>(kReserveBytes);
  } catch (const std::bad_alloc&) {  // still short: the next box goes without
  }
}

WindowState* ToolkitState::VisibleWindow() const {
  for (const auto& window : windows_)
    if (window->Visible()) return window.get();
  return nullptr;
}

}  // namespace paramkey::ui
