#pragma once

#include "data/param_tables.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

class MainWindow;

// FHauptpar (group 1), FZusatz (2) and Fspezial (3).
class ListWindow : public WindowHandler {
 public:
  ListWindow(Toolkit& toolkit, ParamTables& tables, int group);
  void SetMainWindow(MainWindow& main) { main_ = &main; }

  void Show() { window_.Show(); }
  Window& window() { return window_; }
  int RowCount() const { return rows_; }

  void Load() override;
  void Click(const std::string& control, int index) override;
  void MenuClick(const std::string& command) override;
  void CloseRequested() override { Back(); }  // closing the frame is "Zurück"

 private:
  int DesignRowCount() const;
  int EntryOfRow(int row) const;
  void CreateRow(int row, const std::u16string* caption = nullptr);
  void FitHeight();
  void Back();
  void AddSpecial();

  Toolkit& toolkit_;
  ParamTables& tables_;
  int group_;
  Window& window_;
  MainWindow* main_ = nullptr;
  int rows_ = 0;  // rows built so far
};

}  // namespace paramkey::ui
