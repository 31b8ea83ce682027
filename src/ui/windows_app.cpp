#include "ui/windows_app.h"

#include <cassert>

#include "ui/designs.h"

namespace paramkey::ui {

// The list windows are created before the main window, in group order, as they always were:
// a backend numbers its windows in that order.
WindowsApp::WindowsApp(Toolkit& toolkit, data::ParamTables& tables, const session::Paths& paths)
    : paths_(paths),
      board_(tables, rules_),
      mainList_(toolkit, tables, rules_, site_, paths_, ListWindowOf(data::ParamGroup::Main), *this,
                board_),
      additionalList_(toolkit, tables, rules_, site_, paths_,
                      ListWindowOf(data::ParamGroup::Additional), *this, board_),
      specialList_(toolkit, tables, rules_, site_, paths_, ListWindowOf(data::ParamGroup::Special),
                   *this, board_),
      main_(toolkit, tables, rules_, site_, paths, *this) {}

ListWindow& WindowsApp::List(data::ParamGroup group) {
  switch (group) {
    case data::ParamGroup::Main:
      return mainList_;
    case data::ParamGroup::Additional:
      return additionalList_;
    default:
      assert(group == data::ParamGroup::Special);
      return specialList_;
  }
}

int RunWindows(Toolkit& toolkit, const session::Paths& paths) {
  data::ParamTables tables;
  WindowsApp app(toolkit, tables, paths);
  app.Start();
  return toolkit.Run();
}

}  // namespace paramkey::ui
