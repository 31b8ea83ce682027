#pragma once

#include "data/param_tables.h"
#include "data/startup.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

class ListWindow;

// FMain, "Hauptmenü".
class MainWindow : public WindowHandler {
 public:
  MainWindow(Toolkit& toolkit, ParamTables& tables, StartupPaths paths, ListWindow& mainList,
             ListWindow& additionalList, ListWindow& specialList);

  void Show() { window_.Show(); }
  Window& window() { return window_; }

  void Load() override;
  void Click(const std::string& control, int index) override;
  void CloseRequested() override { Cancel(); }  // closing the frame asks like "ABBRUCH"

 private:
  void Open(ListWindow& list);
  void WriteAndEnd();
  void Cancel();

  Toolkit& toolkit_;
  ParamTables& tables_;
  StartupPaths paths_;
  ListWindow& mainList_;
  ListWindow& additionalList_;
  ListWindow& specialList_;
  Window& window_;
};

}  // namespace paramkey::ui
