/*
 * Keeps the definition rows and the working entries, and numbers both from 1, with 0 for none.
 * SetDefinitions stores the two sections and builds the name index. Entries then come in through
 * Append, and those from a listing stay unassigned until AssignDefined or AssignSpecial gives them
 * a group and number. Both paths end in IndexRow, which feeds the lookup that FindEntry reads.
 * Text passes through Keep unless it is a literal or was copied from a definition, whose fields
 * are kept already.
 */
#include "data/param_tables.h"

#include <cassert>
#include <functional>

#include "data/name_index.h"

namespace paramkey::data {

std::string_view ByteStore::Adopt(std::string bytes) {
  buffers_.push_front(std::move(bytes));
  return buffers_.front();
}

// Both ends must lie inside the same buffer; a view that ends exactly at the buffer's end counts
// as inside.
bool ByteStore::Holds(std::string_view bytes) const {
  const std::less<const char*> before;  // a total order also on pointers into other objects
  for (const std::string& buffer : buffers_)
    if (!before(bytes.data(), buffer.data()) &&
        !before(buffer.data() + buffer.size(), bytes.data() + bytes.size()))
      return true;
  return false;
}

// Only adopted buffers are searched, so text that views an earlier copy is copied again.
std::string_view ByteStore::Keep(std::string_view bytes) {
  if (bytes.empty() || Holds(bytes)) return bytes;
  copies_.emplace_front(bytes);
  return copies_.front();
}

// Undoes the numbering across both sections: with 3 main rows, number 5 is additional_[5 - 3 - 1],
// the second additional row.
std::string_view ParamTables::DefinitionName(int number) const {
  const int mainCount = MainCount();
  return number <= mainCount ? main_[static_cast<size_t>(number - 1)].name
                             : additional_[static_cast<size_t>(number - mainCount - 1)].name;
}

int ParamTables::FirstDefinition(std::string_view name) const {
  return definedNames_.Find(name, [this](int number) { return DefinitionName(number); });
}

void ParamTables::PrefetchDefinition(std::string_view name) const {
  definedNames_.Prefetch(name);
}

const std::vector<Definition>& ParamTables::Definitions(ParamGroup group) const {
  assert(group == ParamGroup::Main || group == ParamGroup::Additional);
  return group == ParamGroup::Main ? main_ : additional_;
}

void ParamTables::SetDefinitions(std::vector<Definition> main, std::vector<Definition> additional) {
  for (auto* table : {&main, &additional})
    for (Definition& d : *table) {
      d.name = Keep(d.name);
      d.caption = Keep(d.caption);
      d.type = Keep(d.type);
      d.defaultValue = Keep(d.defaultValue);
    }
  // The rows must be in place before indexing starts, because nameOf reads names back from main_
  // and additional_.
  main_ = std::move(main);
  additional_ = std::move(additional);
  const int mainCount = MainCount();
  const auto nameOf = [this](int number) { return DefinitionName(number); };
  // Sized for every row, duplicates included, since the index never grows.
  NameIndex& defined = definedNames_ = NameIndex(main_.size() + additional_.size());
  for (int section = 0; section < 2; ++section) {
    const std::vector<Definition>& table = section == 0 ? main_ : additional_;
    std::vector<int>& shown = shownRows_[static_cast<size_t>(section)];
    shown.clear();
    for (int row = 1; row <= static_cast<int>(table.size()); ++row) {
      if (static_cast<size_t>(row) + kPrefetchAhead <= table.size())
        defined.Prefetch(table[static_cast<size_t>(row) + kPrefetchAhead - 1].name);
      // A slot counts as free while its number is 0, so a new name must get its number before the
      // next search. Take main rows A, B, A and additional rows B, C: A is 1, B is 2 and C is 3 +
      // 2 = 5, and the rows shown are 1, 2 and 2.
      int& number = defined.Number(table[static_cast<size_t>(row - 1)].name, nameOf);
      if (number != 0) continue;
      number = section == 0 ? row : mainCount + row;
      shown.push_back(row);
    }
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
  // Does nothing for a listed entry, which has no group yet; classification indexes it later.
  IndexRow(EntryCount());
  return EntryCount();
}

int ParamTables::AppendListed(std::string_view name, std::string_view value, int line) {
  ParamRecord entry;
  entry.name = Keep(name);
  entry.fromListing = true;
  entry.listedLine = line;
  entry.value = Keep(value);
  return Append(entry);
}

// Here `number` counts within the group, unlike FirstDefinition's result, which runs across both
// sections.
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

int ParamTables::AddSpecial(std::string_view name, std::string_view type) {
  ParamRecord entry;
  entry.name = Keep(name);
  entry.type = Keep(type);
  entry.group = ParamGroup::Special;
  entry.number = specialCount_ + 1;
  // The count goes up only after the entry is in the table, so an append that throws leaves the
  // numbering unchanged.
  const int row = Append(std::move(entry));
  ++specialCount_;
  return row;
}

void ParamTables::SetEntryValue(int row, std::string_view value) {
  ParamRecord& e = entries_[row - 1];
  if (e.value == value) return;
  // Saved on the first change only: a listed 5 set to 7 and then 9 still has 5 here, and setting
  // it back to 5 leaves valueChanged true.
  if (e.fromListing && !e.valueChanged) e.listedBefore = e.value;
  e.value = Keep(value);
  e.valueChanged = true;
}

void ParamTables::SetEntryDefault(int row, std::string_view value) {
  ParamRecord& e = entries_[row - 1];
  e.defaultValue = Keep(value);
  // Listed empty: the model's empty value stays what "Im Modell" offers back.
  if (e.fromListing)
    SetEntryValue(row, e.defaultValue);
  else
    e.value = e.defaultValue;
}

std::optional<std::string_view> ParamTables::ListedValue(int row) const {
  const ParamRecord& e = entries_[row - 1];
  if (!e.fromListing) return std::nullopt;
  return e.valueChanged ? e.listedBefore : e.value;
}

// Definitions and kept bytes stay; special numbers start from 1 again.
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
  // A later row with the same group and number leaves the slot alone: if rows 12 and 20 are both
  // main definition 3, the slot keeps 12.
  if (slot[number] == 0) slot[number] = row;
}

int ParamTables::FindEntry(ParamGroup group, int number) const {
  if (group == ParamGroup::Unassigned || number < 1) return 0;
  const auto& slot = index_[static_cast<size_t>(group)];
  // The slots reach only as far as the highest number indexed, so a larger one means no entry.
  return static_cast<size_t>(number) < slot.size() ? slot[static_cast<size_t>(number)] : 0;
}

}  // namespace paramkey::data
