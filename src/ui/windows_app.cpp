#include "ui/windows_app.h"

#include <cassert>

#include "ui/designs.h"

namespace paramkey::ui {

// The list windows are created before the main window, in group order, as they always were:
// a backend numbers its windows in that order.
// The lists read the run's paths, which outlive them.
WindowsApp::WindowsApp(Toolkit& toolkit, data::ParamTables& tables, session::Run& run)
    : board_(tables, rules_),
      mainList_(toolkit, tables, rules_, site_, run.Files(), ListWindowOf(data::ParamGroup::Main),
                *this, board_),
      additionalList_(toolkit, tables, rules_, site_, run.Files(),
                      ListWindowOf(data::ParamGroup::Additional), *this, board_),
      specialList_(toolkit, tables, rules_, site_, run.Files(),
                   ListWindowOf(data::ParamGroup::Special), *this, board_),
      main_(toolkit, tables, rules_, site_, run, *this) {}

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

int RunWindows(Toolkit& toolkit, session::Run& run) {
  data::ParamTables tables;
  WindowsApp app(toolkit, tables, run);
  app.Start();
  return toolkit.Run();
}

}  // namespace paramkey::ui
