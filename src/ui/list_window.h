#pragma once

#include <string>

#include "data/param_tables.h"
#include "ui/designs.h"
#include "ui/navigator.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// FHauptpar, FZusatz and Fspezial, each described by its ListWindowSpec.
class ListWindow : public WindowHandler {
 public:
  ListWindow(Toolkit& toolkit, ParamTables& tables, const ListWindowSpec& spec,
             Navigator& navigator);

  void Show() { window_.Show(); }
  Window& window() { return window_; }
  int RowCount() const { return rows_; }

  void Load() override;
  void Click(const std::string& control, int index) override;
  void MenuClick(const std::string& command) override;
  void CloseRequested() override { Back(); }  // closing the frame is "Zurück"

 private:
  int EntryOfRow(int row) const;
  const std::u16string& CaptionOfRow(int row, const ParamRecord& entry) const;
  void CreateRow(int row, const std::u16string* caption = nullptr);
  void FitHeight();
  void Back();
  void AddSpecial();

  Toolkit& toolkit_;
  ParamTables& tables_;
  const ListWindowSpec& spec_;
  Navigator& navigator_;
  Window& window_;
  int rows_ = 0;  // rows built so far
};

}  // namespace paramkey::ui
