// The windowed run: the four windows, the navigation between them, and the event loop.
#pragma once

#include "data/param_tables.h"
#include "rules/site_rules.h"
#include "session/session.h"
#include "ui/list_window.h"
#include "ui/main_window.h"
#include "ui/navigator.h"
#include "ui/toolkit/toolkit.h"
#include "ui/value_board.h"

namespace paramkey::ui {

// The four windows of one run and the navigation between them. Windows are never destroyed
// before the run ends, so list windows keep their rows and typed values.
class WindowsApp final : public Navigator {
 public:
  WindowsApp(Toolkit& toolkit, data::ParamTables& tables, const session::Paths& paths);
  // Shows the main window; its load event runs the start-up load.
  void Start() { main_.Show(); }

  MainWindow& Main() { return main_; }
  // The site's rules, once the main window's load has read them.
  const rules::SiteRules& Rules() const { return rules_; }
  ListWindow& List(data::ParamGroup group);

  void ShowList(data::ParamGroup group) override { List(group).Show(); }
  void ShowListAt(data::ParamGroup group, int number) override { List(group).ShowNumber(number); }
  void ShowMain() override { main_.Show(); }

 private:
  rules::SiteRules rules_;  // before the windows, which hold them
  session::SiteValues site_;
  session::Paths paths_;
  ValueBoard board_;  // before the lists, which join it
  ListWindow mainList_;
  ListWindow additionalList_;
  ListWindow specialList_;
  MainWindow main_;
};

// The whole windowed run: start, event loop, exit code.
int RunWindows(Toolkit& toolkit, const session::Paths& paths);

}  // namespace paramkey::ui
