#pragma once

#include "data/param_tables.h"
#include "data/startup.h"
#include "ui/list_window.h"
#include "ui/main_window.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// The four windows of one run, wired together. Windows are never destroyed before the run
// ends, so list windows keep their rows and typed values.
class WindowsApp {
 public:
  WindowsApp(Toolkit& toolkit, ParamTables& tables, const StartupPaths& paths);
  // Shows the main window; its load event runs the start-up load.
  void Start() { main_.Show(); }

  MainWindow& Main() { return main_; }
  ListWindow& List(int group) {
    return group == kMain ? mainList_ : group == kAdditional ? additionalList_ : specialList_;
  }

 private:
  ListWindow mainList_;
  ListWindow additionalList_;
  ListWindow specialList_;
  MainWindow main_;
};

// The whole windowed run: start, event loop, exit code.
int RunWindows(Toolkit& toolkit, const StartupPaths& paths);

}  // namespace paramkey::ui
