// The main window's logic: the start-up load in its load event, the buttons that open the
// three lists, "PARAMETER SETZEN" (the question about marked values, then the mapkey file)
// and "ABBRUCH".
#pragma once

#include <string>
#include <vector>

#include "data/param_tables.h"
#include "rules/site_rules.h"
#include "session/session.h"
#include "ui/navigator.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// FMain, "Hauptmenü".
class MainWindow : public WindowHandler {
 public:
  // The load fills `tables` and reads `rules` from them.
  MainWindow(Toolkit& toolkit, data::ParamTables& tables, rules::SiteRules& rules,
             session::SiteValues& site, session::Paths paths, Navigator& navigator);

  void Show() { window_.Show(); }
  Window& Form() { return window_; }

  void Load() override;
  void Click(const std::string& control, int index) override;
  // The main window has no menu and no keys: any command is a programming error, as it is
  // in a list window whose design lacks it.
  void MenuClick(const std::string& command) override;
  void CloseRequested() override { Cancel(); }  // closing the frame asks like "ABBRUCH"

 private:
  void WriteAndEnd();
  std::vector<int> ShownEntries() const;
  // Values marked in the lists are written as they stand, but only when the designer says
  // so, and never while one is refused; the question can also take the designer to one of
  // them.
  bool WriteMarkedValues();
  void Cancel();
  void ShowAuthor();
  void ShowInfo();

  Toolkit& toolkit_;
  data::ParamTables& tables_;
  rules::SiteRules& rules_;
  session::SiteValues& site_;
  session::Paths paths_;
  Navigator& navigator_;
  Window& window_;
};

}  // namespace paramkey::ui
