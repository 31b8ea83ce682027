#include "data/param_tables.h"

#include <cassert>

namespace paramkey::data {

const std::vector<Definition>& ParamTables::Definitions(ParamGroup group) const {
  assert(group == ParamGroup::Main || group == ParamGroup::Additional);
  return group == ParamGroup::Main ? main_ : additional_;
}

void ParamTables::SetDefinitions(std::vector<Definition> main, std::vector<Definition> additional) {
  main_ = std::move(main);
  additional_ = std::move(additional);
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
  entry.Name = std::move(name);
  entry.FromListing = true;
  entry.Value = std::move(value);
  return Append(std::move(entry));
}

void ParamTables::AssignDefined(int row, ParamGroup group, int number) {
  ParamRecord& e = entries_[row - 1];
  assert(e.Group == ParamGroup::Unassigned && "an entry is classified once");
  const Definition& def = Definitions(group)[number - 1];
  e.Group = group;
  e.Number = number;
  e.Type = def.Type;
  e.Designate = def.Designate;
  IndexRow(row);
}

void ParamTables::AssignSpecial(int row) {
  ParamRecord& e = entries_[row - 1];
  assert(e.Group == ParamGroup::Unassigned && "an entry is classified once");
  e.Group = ParamGroup::Special;
  e.Number = ++specialCount_;
  e.Type = "STRING";
  e.Designate = false;
  IndexRow(row);
}

int ParamTables::AppendDefault(ParamGroup group, int number) {
  const Definition& def = Definitions(group)[number - 1];
  ParamRecord entry;
  entry.Name = def.Name;
  entry.Value = def.Default;
  entry.Type = def.Type;
  entry.Default = def.Default;
  entry.Designate = def.Designate;
  entry.Number = number;
  entry.Group = group;
  return Append(std::move(entry));
}

int ParamTables::AddSpecial(std::string name, std::string type) {
  ParamRecord entry;
  entry.Name = std::move(name);
  entry.Type = std::move(type);
  entry.Group = ParamGroup::Special;
  entry.Number = specialCount_ + 1;
  const int row = Append(std::move(entry));
  ++specialCount_;
  return row;
}

void ParamTables::SetEntryValue(int row, std::string value) {
  ParamRecord& e = entries_[row - 1];
  if (e.Value == value) return;
  if (e.FromListing && !e.ValueChanged) e.ListedBefore = std::move(e.Value);
  e.Value = std::move(value);
  e.ValueChanged = true;
}

std::optional<std::string_view> ParamTables::ListedValue(int row) const {
  const ParamRecord& e = entries_[row - 1];
  if (!e.FromListing) return std::nullopt;
  return e.ValueChanged ? std::string_view(e.ListedBefore) : std::string_view(e.Value);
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
  if (e.Group == ParamGroup::Unassigned || e.Number < 1 || e.Number > kMaxRows) return;
  const auto number = static_cast<size_t>(e.Number);
  auto& slot = index_[static_cast<size_t>(e.Group)];
  if (slot.size() <= number) slot.resize(number + 1, 0);
  if (slot[number] == 0) slot[number] = row;
}

int ParamTables::FindEntry(ParamGroup group, int number) const {
  if (group == ParamGroup::Unassigned || number < 1) return 0;
  const auto& slot = index_[static_cast<size_t>(group)];
  return static_cast<size_t>(number) < slot.size() ? slot[static_cast<size_t>(number)] : 0;
}

}  // namespace paramkey::data
