// Sorting the listed entries into the three groups, and completing the table with the
// defined parameters that the listing lacked.
#pragma once

#include "data/param_tables.h"
#include "platform/user_error.h"

namespace paramkey {

// Completion would pass kMaxRows entries. The start-up load names the two files.
class TableFullError : public UserError {
 public:
  TableFullError();
};

// Gives every entry its group, row number, type and flag by name (exact comparison; the
// last matching definition row wins, an additional definition overrides a main one), then
// runs CompleteEntries.
void ClassifyEntries(ParamTables& tables);

// Appends, with its default as value, every main and then every additional definition row
// that no entry of its group carries.
void CompleteEntries(ParamTables& tables);

}  // namespace paramkey
