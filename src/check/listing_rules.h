// The rules on the model's listing: a listed value, or the name of a special parameter,
// that the writer refuses (PK105 to PK107, at its place in the listing), a line that
// start-up skips (PK401) or takes with an empty value (PK402), a listed parameter against its
// definition: another type (PK403), or a name that misses one only by case (PK404), and the
// numbers of parameters that start-up would show, or that it stops (PK405).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "check/name_clashes.h"
#include "data/reader_events.h"

namespace paramkey::check {

// Where the listing names entry `row`, and its type word as bytes (a view of the listing the
// tables keep, or of a literal).
struct ListedAt {
  int line = 0;
  int nameColumn = 0;
  int typeColumn = 0;
  int valueColumn = 0;
  std::string_view type;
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

// What start-up makes of the files, after the findings before it.
enum class Outcome {
  Shows,           // the windows show, and PARAMETER SETZEN writes
  RefusesToWrite,  // the windows show, but PARAMETER SETZEN and --batch refuse
  Stops,           // start-up stops
};

void CountGroups(const data::ParamTables& tables, Outcome outcome, Findings& findings);

}  // namespace paramkey::check
