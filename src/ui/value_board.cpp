#include "ui/value_board.h"

namespace paramkey::ui {

void ValueBoard::Index() const {
  if (indexed_ == tables_.EntryCount()) return;
  // Built anew: entries are added only by "Neuer Parameter", one at a time and rarely.
  const auto nameOf = [this](int row) { return tables_.Entry(row).name; };
  index_ = data::NameIndex(static_cast<size_t>(tables_.EntryCount()));
  for (int row = 1; row <= tables_.EntryCount(); ++row) {
    int& number = index_.Number(tables_.Entry(row).name, nameOf);
    if (number == 0) number = row;
  }
  indexed_ = tables_.EntryCount();
}

int ValueBoard::EntryOf(std::string_view name) const {
  Index();
  if (indexed_ == 0) return 0;
  return index_.Find(name, [this](int row) { return tables_.Entry(row).name; });
}

std::string_view ValueBoard::ValueOf(std::string_view name) const {
  const int entry = EntryOf(name);
  if (entry == 0) return {};
  const data::ParamRecord& record = tables_.Entry(entry);
  if (const BoardRows* rows = rows_[Slot(record.group)]) {
    if (auto shown = rows->RowValue(entry)) {
      value_ = std::move(*shown);
      return value_;
    }
  }
  return record.value;
}

void ValueBoard::Changed(int entry) {
  const std::string_view name = tables_.Entry(entry).name;
  for (const data::Field& dependant : rules_.DependantsOf(name)) {
    const int other = EntryOf(dependant);
    if (other == 0) continue;
    if (BoardRows* rows = rows_[Slot(tables_.Entry(other).group)]) rows->Rejudge(other);
  }
}

}  // namespace paramkey::ui
