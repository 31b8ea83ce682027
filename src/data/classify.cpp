#include "data/classify.h"

#include <string_view>

#include "data/name_index.h"
#include "error/user_error.h"

namespace paramkey::data {
namespace {

// Name -> last definition row with that name, so that each entry is matched in O(1) with
// the result of comparing it against every row in order. The names stay in the table.
NameIndex LastRowByName(const std::vector<Definition>& table) {
  NameIndex rows(table.size());
  const auto nameOf = [&table](int row) { return table[static_cast<size_t>(row) - 1].name; };
  for (int j = 1; j <= static_cast<int>(table.size()); ++j)
    rows.Number(table[j - 1].name, nameOf) = j;
  return rows;
}

}  // namespace

void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  const auto mainRows = LastRowByName(tables.MainDefinitions());
  const auto additionalRows = LastRowByName(tables.AdditionalDefinitions());
  const auto nameOf = [&tables](ParamGroup group) {
    return [&definitions = tables.Definitions(group)](int row) {
      return definitions[static_cast<size_t>(row) - 1].name;
    };
  };
  const int count = tables.EntryCount();
  for (int e = 1; e <= count; ++e) {
    const std::string_view name = tables.Entry(e).name;
    if (const int additionalRow = additionalRows.Find(name, nameOf(ParamGroup::Additional)))
      tables.AssignDefined(e, ParamGroup::Additional, additionalRow);
    else if (const int mainRow = mainRows.Find(name, nameOf(ParamGroup::Main)))
      tables.AssignDefined(e, ParamGroup::Main, mainRow);
    else
      tables.AssignSpecial(e);
  }
  CompleteEntries(tables, listingFile, definitionFile);
}

// An empty table needs no seeding: the main pass appends main row 1 first, exactly the row a
// seed would give. With no main definition either, the additional rows are appended and the
// table is consistent (possibly empty), instead of failing on a row that does not exist.
void CompleteEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    const int count = tables.RowCount(group);
    for (int i = 1; i <= count; ++i) {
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
