#include "data/param_tables.h"

#include <cassert>
#include <cmath>

#include "text/number.h"

namespace paramkey {

int ParamTables::AppendEntry(ParamRecord record) {
  assert(EntryCount() < kMaxRows);
  entries_.push_back(std::move(record));
  IndexRow(EntryCount());
  return EntryCount();
}

void ParamTables::ClearEntries() {
  entries_.clear();
  for (auto& slot : index_) slot.clear();
}

void ParamTables::Assign(int row, int16_t group, std::u16string number, std::u16string type,
                         int16_t designate) {
  ParamRecord& e = entries_[row - 1];
  assert(e.Group == kUnassigned && "an entry is classified once");
  e.Group = group;
  e.Number = std::move(number);
  e.Type = std::move(type);
  e.Designate = designate;
  IndexRow(row);
}

// Rows are indexed in ascending order only (appends, and classification going down the
// table), so the first row to claim a slot is the one a scan from row 1 would find.
void ParamTables::IndexRow(int row) {
  const ParamRecord& e = entries_[row - 1];
  if (e.Group < kMain || e.Group > kSpecial) return;
  const auto value = text::StrictNumber(e.Number);
  if (!value || *value < 1 || *value > kMaxRows || *value != std::floor(*value)) return;
  const auto number = static_cast<size_t>(*value);
  auto& slot = index_[static_cast<size_t>(e.Group)];
  if (slot.size() <= number) slot.resize(number + 1, 0);
  if (slot[number] == 0) slot[number] = row;
}

int ParamTables::FindEntry(int group, int number) const {
  if (group < kMain || group > kSpecial || number < 1) return 0;
  const auto& slot = index_[static_cast<size_t>(group)];
  return static_cast<size_t>(number) < slot.size() ? slot[static_cast<size_t>(number)] : 0;
}

std::u16string RowNumberText(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace paramkey
