#include "ui/main_window.h"

#include "output/mapkey_writer.h"
#include "platform/user_error.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/list_window.h"

namespace paramkey::ui {

MainWindow::MainWindow(Toolkit& toolkit, ParamTables& tables, StartupPaths paths,
                       ListWindow& mainList, ListWindow& additionalList, ListWindow& specialList)
    : toolkit_(toolkit),
      tables_(tables),
      paths_(std::move(paths)),
      mainList_(mainList),
      additionalList_(additionalList),
      specialList_(specialList),
      window_(toolkit.CreateWindow(MainDesign(), *this)) {}

void MainWindow::Load() {
  try {
    RunStartupLoad(tables_, paths_);
  } catch (const UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    toolkit_.EndProgram(1);
    return;
  }
  if (tables_.SpecialCount == 0) window_.Get("CSpezial").SetVisible(false);
}

void MainWindow::Click(const std::string& control, int /*index*/) {
  if (control == "Hauptparameter")
    Open(mainList_);
  else if (control == "Zusatzparameter")
    Open(additionalList_);
  else if (control == "CSpezial")
    Open(specialList_);
  else if (control == "Setzen")
    WriteAndEnd();
  else if (control == "Abbruch")
    Cancel();
  else if (control == "Label1")
    toolkit_.MessageBox(u"paramkey – geschrieben vom paramkey-Entwicklerteam", MessageButtons::Ok);
}

void MainWindow::Open(ListWindow& list) {
  window_.Hide();
  list.Show();
}

// A refused write keeps the window, so the designer can correct the value it names.
void MainWindow::WriteAndEnd() {
  try {
    WriteMapkeyFile(tables_, paths_.workingDirectory);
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

}  // namespace paramkey::ui
