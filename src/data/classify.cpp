#include "data/classify.h"

#include <string_view>
#include <unordered_map>
#include "error/user_error.h"

namespace paramkey::data {
namespace {

struct DefinedAt {
  ParamGroup group;
  int number;
};

// Name -> its first definition row, the main section before the additional one: the row
// its list window shows it in. The names stay in the table.
std::unordered_map<std::string_view, DefinedAt> FirstRowByName(const ParamTables& tables) {
  std::unordered_map<std::string_view, DefinedAt> rows;
  rows.reserve(tables.MainDefinitions().size() + tables.AdditionalDefinitions().size());
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    const auto& table = tables.Definitions(group);
    for (int j = 1; j <= static_cast<int>(table.size()); ++j)
      rows.try_emplace(table[static_cast<size_t>(j - 1)].name, DefinedAt{group, j});
  }
  return rows;
}

}  // namespace

void ClassifyEntries(ParamTables& tables, const std::filesystem::path& listingFile,
                     const std::filesystem::path& definitionFile) {
  const auto rows = FirstRowByName(tables);
  const int count = tables.EntryCount();
  for (int e = 1; e <= count; ++e) {
    if (auto it = rows.find(tables.Entry(e).name); it != rows.end())
      tables.AssignDefined(e, it->second.group, it->second.number);
    else
      tables.AssignSpecial(e);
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
