#include "ui/main_window.h"

#include "error/user_error.h"
#include "text/code_page.h"
#include "ui/designs.h"

namespace paramkey::ui {

MainWindow::MainWindow(Toolkit& toolkit, ParamTables& tables, session::Paths paths,
                       Navigator& navigator)
    : toolkit_(toolkit),
      tables_(tables),
      paths_(std::move(paths)),
      navigator_(navigator),
      window_(toolkit.CreateWindow(MainDesign(), *this)) {}

void MainWindow::Load() {
  try {
    session::LoadForEditing(tables_, paths_);
  } catch (const UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    toolkit_.EndProgram(1);
    return;
  }
  if (tables_.SpecialCount() == 0) window_.Get(names::kCSpezial).SetVisible(false);
}

void MainWindow::Click(const std::string& control, int /*index*/) {
  for (ParamGroup group : kListedGroups) {
    if (control == ListWindowOf(group).openButton) {
      window_.Hide();
      navigator_.ShowList(group);
      return;
    }
  }
  using Action = void (MainWindow::*)();
  static constexpr struct {
    const char* control;
    Action action;
  } kActions[] = {
      {names::kSetzen, &MainWindow::WriteAndEnd},
      {names::kAbbruch, &MainWindow::Cancel},
      {names::kLabel1, &MainWindow::ShowAuthor},
  };
  for (const auto& [name, action] : kActions)
    if (control == name) return (this->*action)();
}

// A refused write keeps the window, so the designer can correct the value it names.
void MainWindow::WriteAndEnd() {
  try {
    session::WriteMapkey(tables_, paths_);
  } catch (const UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    return;
  }
  toolkit_.EndProgram(0);
}

void MainWindow::Cancel() {
  if (toolkit_.MessageBox(u"Wirklch ? ", MessageButtons::YesNo) == MessageAnswer::Yes)
    toolkit_.EndProgram(0);
}

void MainWindow::ShowAuthor() {
  toolkit_.MessageBox(u"paramkey – geschrieben vom paramkey-Entwicklerteam", MessageButtons::Ok);
}

}  // namespace paramkey::ui
