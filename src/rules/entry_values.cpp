/*
 * Answers what value a name has, from the entries or from the definitions' defaults, the first one
 * of a name deciding. Row and definition numbers count from 1, which leaves 0 to mean "not found";
 * ValueOf then returns an empty view, just as for an empty value.
 */
#include "rules/entry_values.h"

namespace paramkey::rules {

EntryValues::EntryValues(const data::ParamTables& tables)
    : tables_(tables), index_(static_cast<size_t>(tables.EntryCount())) {
  const auto nameOf = [this](int row) { return tables_.Entry(row).name; };
  for (int row = 1; row <= tables.EntryCount(); ++row) {
    int& number = index_.Number(tables.Entry(row).name, nameOf);
    if (number == 0) number = row;
  }
}

int EntryValues::EntryOf(std::string_view name) const {
  if (tables_.EntryCount() == 0) return 0;
  return index_.Find(name, [this](int row) { return tables_.Entry(row).name; });
}

std::string_view EntryValues::ValueOf(std::string_view name) const {
  const int row = EntryOf(name);
  return row == 0 ? std::string_view() : std::string_view(tables_.Entry(row).value);
}

std::string_view DefaultValues::ValueOf(std::string_view name) const {
  const int number = tables_.FirstDefinition(name);
  if (number == 0) return {};
  // Numbers run through the main definitions and on into the additional ones: with three main
  // definitions, 3 is main index 2 and 4 is additional index 0.
  if (number <= tables_.MainCount())
    return tables_.MainDefinitions()[static_cast<size_t>(number - 1)].defaultValue;
  return tables_.AdditionalDefinitions()[static_cast<size_t>(number - tables_.MainCount() - 1)]
      .defaultValue;
}

}  // namespace paramkey::rules
