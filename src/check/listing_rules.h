// The rules on the model's listing: a line that start-up skips (PK401) or takes with an
// empty value (PK402), a listed parameter against its definition: another type (PK403), or
// a name that misses one only by case (PK404), and the numbers of parameters that start-up
// would show (PK405).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "check/name_rules.h"
#include "data/reader_events.h"

namespace paramkey::check {

// Where the listing names entry `row`, and its type word as bytes.
struct ListedAt {
  int line = 0;
  int typeColumn = 0;
  std::string type;
};

// The definition file as the listing is held against it.
struct DefinitionFile {
  std::string name;            // as the command line named it
  std::vector<int> lineOf[2];  // the line of each definition row, per section (SectionIndex)
  FirstByFoldedName byFolded;  // the first definition of each name regardless of case
};

void NoteSkippedLine(int line, data::SkippedLine why, std::string_view name, Findings& findings);
void NoteEmptyValue(int line, int column, data::EmptyValue why, std::string_view name,
                    Findings& findings);

// `entry` as classified against `tables`' definitions.
void CheckListed(const ListedAt& at, const data::ParamRecord& entry,
                 const data::ParamTables& tables, const DefinitionFile& definitions,
                 Findings& findings);

void CountGroups(const data::ParamTables& tables, Findings& findings);

}  // namespace paramkey::check
