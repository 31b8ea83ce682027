// The values as they stand now, across the list windows: the rows the designer is typing
// in, and the tables for every other entry. The site's rules ask it which of their
// conditions hold (rules::CurrentValues), so that a row follows what is typed in another one
// at once; and it tells the lists which rows to judge again when a value changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/name_index.h"
#include "data/param_tables.h"
#include "rules/site_rules.h"

namespace paramkey::ui {

// A list window's rows, as the board asks them.
class BoardRows {
 public:
  virtual ~BoardRows() = default;
  // The value of entry `entry` as its made row shows it now, or nothing when no made row of
  // this list shows it.
  virtual std::optional<std::string> RowValue(int entry) const = 0;
  // Entry `entry`'s rules may hold otherwise now: its row, when made, shows them afresh.
  virtual void Rejudge(int entry) = 0;
};

class ValueBoard : public rules::CurrentValues {
 public:
  // `rules` as the main window's load reads them.
  ValueBoard(const data::ParamTables& tables, const rules::SiteRules& rules)
      : tables_(tables), rules_(rules) {}
  // The rows of `group`'s list.
  void SetRows(data::ParamGroup group, BoardRows* rows) { rows_[Slot(group)] = rows; }

  // The value of the first entry named `name`: its row's, else the tables'. The view holds
  // until the next call.
  std::string_view ValueOf(std::string_view name) const override;
  // The first entry named `name`, or 0.
  int EntryOf(std::string_view name) const;

  // Entry `entry`'s value changed: every entry whose rules have a condition that names it is
  // judged again, in whichever list shows it.
  void Changed(int entry);

 private:
  static size_t Slot(data::ParamGroup group) { return static_cast<size_t>(group); }
  // Names to entries for all the entries there are now; "Neuer Parameter" adds some.
  void Index() const;

  const data::ParamTables& tables_;
  const rules::SiteRules& rules_;
  std::array<BoardRows*, 4> rows_{};
  mutable data::NameIndex index_;
  mutable int indexed_ = -1;  // the entries index_ holds; -1 before the first look
  mutable std::string value_;
};

}  // namespace paramkey::ui
