// The Win32 backend is linked into the exe.
#include "app/open_toolkit.h"
#include "ui/toolkit/backend.h"

namespace paramkey::app {

std::unique_ptr<ui::Toolkit> OpenToolkit(int& argc, char** argv, const std::u16string& title) {
  return ui::CreateToolkit(argc, argv, title);
}

}  // namespace paramkey::app
