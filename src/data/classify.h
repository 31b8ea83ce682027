// Sorting the listed entries into the three groups, and completing the table with the
// defined parameters that the listing lacked.
#pragma once

#include <stdexcept>

#include "data/param_tables.h"

namespace paramkey {

// Completion would pass kMaxRows entries. Only the caller knows the two files that together
// hold too many parameters, so it words the message.
class TableFullError : public std::runtime_error {
 public:
  TableFullError() : std::runtime_error("table full") {}
};

// Gives every entry its group, row number, type and flag by name (exact comparison; the
// last matching definition row wins, an additional definition overrides a main one), then
// runs CompleteEntries.
void ClassifyEntries(ParamTables& tables);

// Appends, with its default as value, every main and then every additional definition row
// that no entry of its group carries.
void CompleteEntries(ParamTables& tables);

}  // namespace paramkey
