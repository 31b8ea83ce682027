// The tables' values as the site's rules ask for them (CurrentValues): what the question
// before writing and the check judge by. The window asks its rows instead, which hold what
// the designer is typing.
#pragma once

#include <string_view>

#include "data/name_index.h"
#include "data/param_tables.h"
#include "rules/site_rules.h"

namespace paramkey::rules {

// Each name's value as the entries hold it: the first entry of that name.
class EntryValues : public CurrentValues {
 public:
  // The entries as they are now; one added later is not found.
  explicit EntryValues(const data::ParamTables& tables);
  std::string_view ValueOf(std::string_view name) const override;
  // The first entry named `name`, or 0.
  int EntryOf(std::string_view name) const;

 private:
  const data::ParamTables& tables_;
  data::NameIndex index_;
};

// Each defined name's default, as a model that gives no value shows them: the first
// definition of the name.
class DefaultValues : public CurrentValues {
 public:
  explicit DefaultValues(const data::ParamTables& tables) : tables_(tables) {}
  std::string_view ValueOf(std::string_view name) const override;

 private:
  const data::ParamTables& tables_;
};

}  // namespace paramkey::rules
