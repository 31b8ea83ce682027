#include "data/classify.h"

#include <string_view>

#include "error/user_error.h"

namespace paramkey::data {

void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  // A listed name takes its first definition row, the main section before the additional
  // one: the row its list window shows it in.
  const int mainCount = tables.MainCount();
  const int count = tables.EntryCount();
  for (int e = 1; e <= count; ++e) {
    if (e + static_cast<int>(kPrefetchAhead) <= count)
      tables.PrefetchDefinition(tables.Entry(e + static_cast<int>(kPrefetchAhead)).name);
    const int number = tables.FirstDefinition(tables.Entry(e).name);
    if (number == 0)
      tables.AssignSpecial(e);
    else if (number <= mainCount)
      tables.AssignDefined(e, ParamGroup::Main, number);
    else
      tables.AssignDefined(e, ParamGroup::Additional, number - mainCount);
  }
  CompleteEntries(tables, listingFile, definitionFile);
}

// An empty table needs no seeding: the main pass appends main row 1 first, exactly the row a
// seed would give. With no main definition either, the additional rows are appended and the
// table is consistent (possibly empty), instead of failing on a row that does not exist.
// Only shown rows are completed: a listed name is classified to its first row, so a later
// row of that name would add a second entry whose default the macro wrote last.
void CompleteEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    for (int i : tables.ShownRows(group)) {
      if (tables.FindEntry(group, i) != 0) continue;
      if (tables.Full())
        throw error::UserError("Die Parameterliste " + error::QuotedPath(listingFile) +
                               " und die Definitionsdatei " + error::QuotedPath(definitionFile) +
                               " ergeben zusammen mehr als " + std::to_string(kMaxRows) +
                               " Parameter; mehr kann das Programm nicht verarbeiten. Bitte kürzen "
                               "Sie eine der beiden Dateien.");
      tables.AppendDefault(group, i);
    }
  }
}

}  // namespace paramkey::data
