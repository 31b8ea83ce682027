#include "data/classify.h"

#include <string_view>

#include "data/name_index.h"
#include "error/user_error.h"

namespace paramkey::data {

void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  // Name -> its first definition row, the main section before the additional one: the row
  // its list window shows it in. Numbers count the main rows, then the additional ones.
  const auto& main = tables.MainDefinitions();
  const auto& additional = tables.AdditionalDefinitions();
  const int mainCount = static_cast<int>(main.size());
  const auto nameOf = [&](int number) -> std::string_view {
    return number <= mainCount ? main[static_cast<size_t>(number - 1)].name
                               : additional[static_cast<size_t>(number - mainCount - 1)].name;
  };
  NameIndex firstRow(main.size() + additional.size());
  for (int number = 1; number <= mainCount + static_cast<int>(additional.size()); ++number) {
    int& row = firstRow.Number(nameOf(number), nameOf);
    if (row == 0) row = number;
  }
  const int count = tables.EntryCount();
  for (int e = 1; e <= count; ++e) {
    const int number = firstRow.Find(tables.Entry(e).name, nameOf);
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
