#include "ui/windows_app.h"

namespace paramkey::ui {

WindowsApp::WindowsApp(Toolkit& toolkit, ParamTables& tables, const StartupPaths& paths)
    : mainList_(toolkit, tables, kMain),
      additionalList_(toolkit, tables, kAdditional),
      specialList_(toolkit, tables, kSpecial),
      main_(toolkit, tables, paths, mainList_, additionalList_, specialList_) {
  mainList_.SetMainWindow(main_);
  additionalList_.SetMainWindow(main_);
  specialList_.SetMainWindow(main_);
}

int RunWindows(Toolkit& toolkit, const StartupPaths& paths) {
  ParamTables tables;
  WindowsApp app(toolkit, tables, paths);
  app.Start();
  return toolkit.Run();
}

}  // namespace paramkey::ui
