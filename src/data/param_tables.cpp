#include "data/param_tables.h"

#include <cassert>
#include <unordered_set>

namespace paramkey::data {

const std::vector<Definition>& ParamTables::Definitions(ParamGroup group) const {
  assert(group == ParamGroup::Main || group == ParamGroup::Additional);
  return group == ParamGroup::Main ? main_ : additional_;
}

void ParamTables::SetDefinitions(std::vector<Definition> main, std::vector<Definition> additional) {
  main_ = std::move(main);
  additional_ = std::move(additional);
  std::unordered_set<std::string_view> defined;
  defined.reserve(main_.size() + additional_.size());
  for (int section = 0; section < 2; ++section) {
    const std::vector<Definition>& table = section == 0 ? main_ : additional_;
    std::vector<int>& shown = shownRows_[static_cast<size_t>(section)];
    shown.clear();
    for (int row = 1; row <= static_cast<int>(table.size()); ++row)
      if (defined.insert(table[static_cast<size_t>(row - 1)].name).second) shown.push_back(row);
  }
}

const std::vector<int>& ParamTables::ShownRows(ParamGroup group) const {
  assert(group == ParamGroup::Main || group == ParamGroup::Additional);
  return shownRows_[group == ParamGroup::Main ? 0 : 1];
}

int ParamTables::RowCount(ParamGroup group) const {
  switch (group) {
    case ParamGroup::Main:
      return MainCount();
    case ParamGroup::Additional:
      return AdditionalCount();
    case ParamGroup::Special:
      return SpecialCount();
    case ParamGroup::Unassigned:
      break;
  }
  return 0;
}

int ParamTables::Append(ParamRecord record) {
  assert(!Full());
  entries_.push_back(std::move(record));
  IndexRow(EntryCount());
  return EntryCount();
}

int ParamTables::AppendListed(std::string name, std::string value) {
  ParamRecord entry;
  entry.name = std::move(name);
  entry.fromListing = true;
  entry.value = std::move(value);
  return Append(std::move(entry));
}

void ParamTables::AssignDefined(int row, ParamGroup group, int number) {
  ParamRecord& e = entries_[row - 1];
  assert(e.group == ParamGroup::Unassigned && "an entry is classified once");
  const Definition& def = Definitions(group)[number - 1];
  e.group = group;
  e.number = number;
  e.type = def.type;
  e.designate = def.designate;
  IndexRow(row);
}

void ParamTables::AssignSpecial(int row) {
  ParamRecord& e = entries_[row - 1];
  assert(e.group == ParamGroup::Unassigned && "an entry is classified once");
  e.group = ParamGroup::Special;
  e.number = ++specialCount_;
  e.type = "STRING";
  e.designate = false;
  IndexRow(row);
}

int ParamTables::AppendDefault(ParamGroup group, int number) {
  const Definition& def = Definitions(group)[number - 1];
  ParamRecord entry;
  entry.name = def.name;
  entry.value = def.defaultValue;
  entry.type = def.type;
  entry.defaultValue = def.defaultValue;
  entry.designate = def.designate;
  entry.number = number;
  entry.group = group;
  return Append(std::move(entry));
}

int ParamTables::AddSpecial(std::string name, std::string type) {
  ParamRecord entry;
  entry.name = std::move(name);
  entry.type = std::move(type);
  entry.group = ParamGroup::Special;
  entry.number = specialCount_ + 1;
  const int row = Append(std::move(entry));
  ++specialCount_;
  return row;
}

void ParamTables::SetEntryValue(int row, std::string value) {
  ParamRecord& e = entries_[row - 1];
  if (e.value == value) return;
  if (e.fromListing && !e.valueChanged) e.listedBefore = std::move(e.value);
  e.value = std::move(value);
  e.valueChanged = true;
}

std::optional<std::string_view> ParamTables::ListedValue(int row) const {
  const ParamRecord& e = entries_[row - 1];
  if (!e.fromListing) return std::nullopt;
  return e.valueChanged ? std::string_view(e.listedBefore) : std::string_view(e.value);
}

void ParamTables::ClearEntries() {
  entries_.clear();
  specialCount_ = 0;
  for (auto& slot : index_) slot.clear();
}

// Rows are indexed in ascending order only (appends, and classification going down the
// table), so the first row to claim a slot is the one a scan from row 1 would find.
void ParamTables::IndexRow(int row) {
  const ParamRecord& e = entries_[row - 1];
  if (e.group == ParamGroup::Unassigned || e.number < 1 || e.number > kMaxRows) return;
  const auto number = static_cast<size_t>(e.number);
  auto& slot = index_[static_cast<size_t>(e.group)];
  if (slot.size() <= number) slot.resize(number + 1, 0);
  if (slot[number] == 0) slot[number] = row;
}

int ParamTables::FindEntry(ParamGroup group, int number) const {
  if (group == ParamGroup::Unassigned || number < 1) return 0;
  const auto& slot = index_[static_cast<size_t>(group)];
  return static_cast<size_t>(number) < slot.size() ? slot[static_cast<size_t>(number)] : 0;
}

}  // namespace paramkey::data
