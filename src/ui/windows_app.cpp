#include "ui/windows_app.h"

#include <cassert>

#include "ui/designs.h"

namespace paramkey::ui {

// The list windows are created before the main window, in group order, as they always were:
// a backend numbers its windows in that order.
WindowsApp::WindowsApp(Toolkit& toolkit, ParamTables& tables, const session::Paths& paths)
    : mainList_(toolkit, tables, ListWindowOf(ParamGroup::Main), *this),
      additionalList_(toolkit, tables, ListWindowOf(ParamGroup::Additional), *this),
      specialList_(toolkit, tables, ListWindowOf(ParamGroup::Special), *this),
      main_(toolkit, tables, paths, *this) {}

ListWindow& WindowsApp::List(ParamGroup group) {
  switch (group) {
    case ParamGroup::Main:
      return mainList_;
    case ParamGroup::Additional:
      return additionalList_;
    default:
      assert(group == ParamGroup::Special);
      return specialList_;
  }
}

int RunWindows(Toolkit& toolkit, const session::Paths& paths) {
  ParamTables tables;
  WindowsApp app(toolkit, tables, paths);
  app.Start();
  return toolkit.Run();
}

}  // namespace paramkey::ui
