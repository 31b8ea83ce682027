// A list window's logic: one row (caption, value, designation flag) for each parameter of its
// group, built when it is first shown; the values typed go back to the tables on "Zurück";
// marks and origins of the values, search, and "Neuer Parameter" for the special ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/param_tables.h"
#include "rules/site_rules.h"
#include "session/session.h"
#include "session/site_values.h"
#include "ui/designs.h"
#include "ui/navigator.h"
#include "ui/toolkit/toolkit.h"
#include "ui/value_board.h"
#include "ui/value_hints.h"

namespace paramkey::ui {

// FHauptpar, FZusatz and Fspezial, each described by its ListWindowInfo.
class ListWindow : public WindowHandler, private RowMaker, private BoardRows {
 public:
  // `rules` are the site's rules and `site` the values it fills in, both from the main
  // window's load; `paths` the run's; its rows join `board`, which tells them what the
  // other lists hold.
  ListWindow(Toolkit& toolkit, data::ParamTables& tables, const rules::SiteRules& rules,
             const session::SiteValues& site, const session::Paths& paths,
             const ListWindowInfo& info, Navigator& navigator, ValueBoard& board);

  void Show() { window_.Show(); }
  // Shows the window with the row of definition row (or special number) `number` focused,
  // its value selected.
  void ShowNumber(int number);
  Window& Form() { return window_; }
  int RowCount() const { return rows_; }

  void Load() override;
  void Click(const std::string& control, int index) override;
  void MenuClick(const std::string& command) override;
  void CloseRequested() override { Back(); }  // closing the frame is "Zurück"
  void Change(const std::string& control, int index) override;
  void Enter(const std::string& control, int index) override;
  void ContextClick(const std::string& control, int index, const std::string& command) override;

 private:
  // The definition row (or special number) that window row `row` shows: a name defined
  // twice has one row, at its first definition.
  int NumberOfRow(int row) const;
  int ShownCount() const;
  int EntryOfRow(int row) const;
  std::string_view CaptionOfRow(int row, const data::ParamRecord& entry) const;
  // One label height and a half, and where row `row` stands by it.
  float Pitch();
  float RowTop(int row);
  void PlaceRow(int row, const std::string* caption);
  // A row of the load, made when the toolkit needs it (all at the load, or as they come on
  // the screen): placed, then filled from its entry.
  void CreateRow(int row) override { PlaceRow(row, nullptr); }
  void FillRow(int row) override;
  // A text box's text as the bytes of the files; the toolkit lets no character in that the
  // code page lacks.
  std::string ValueOfRow(int row);
  void FitHeight();
  void Back();
  void AddSpecial();
  // The typed name as bytes, or nothing when it is refused (told, or not confirmed).
  std::optional<std::string> AcceptedName(const std::u16string& typed);
  std::u16string WhereShown(const data::ParamRecord& entry) const;
  const char* AskType();
  // The row's value against its type, the site's rules and its sources: mark, tooltip,
  // bold, context menu.
  ValueSources SourcesOfRow(int row) const;
  // The row's rules that hold for the values as they stand now.
  rules::HeldRules RulesOfRow(int row) const;
  // The window row that shows entry `entry`, or 0.
  int RowOfEntry(int entry) const;
  // BoardRows
  std::optional<std::string> RowValue(int entry) const override;
  void Rejudge(int entry) override;
  void ShowHints(int row);
  // A text box, or a drop-down of the values the site's rules (or a YES NO type) offer.
  void ShowChoices(int row);
  // The check box's tooltip says what its greyed tick means.
  void ShowDesignation(int row);
  // "Suchen" asks for the text; F3 searches again for the last one (or asks first).
  void Search(bool ask);
  // "Nächste Nummer ziehen" (context menu, F8) on a row with a Nummer rule: asks first where
  // the value is not empty, then draws from the site's counter into the value, undoable.
  void DrawNumber(int row);
  // A parameter's value as it stands now: typed in this list, else the tables'.
  std::optional<std::string> CurrentValue(std::string_view name);
  // The Formel rows of this list follow the values they name as the designer types.
  void FollowFormulas();

  Toolkit& toolkit_;
  data::ParamTables& tables_;
  const rules::SiteRules& rules_;
  const session::SiteValues& site_;
  const session::Paths& paths_;
  const ListWindowInfo& info_;
  Navigator& navigator_;
  Window& window_;
  ValueBoard& board_;
  int rows_ = 0;  // rows built so far
  // The window row of each definition row, 0 where none (the main and additional lists).
  std::vector<int> rowOfNumber_;
  std::u16string searched_;
  // What the last action on a row says in its status line until another row speaks.
  std::u16string notice_;
  int noticeRow_ = 0;
};

}  // namespace paramkey::ui
