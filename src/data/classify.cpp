#include "data/classify.h"

#include <unordered_map>

#include "platform/user_error.h"

namespace paramkey {
namespace {

// Name -> last definition row with that name, so that each entry is matched in O(1) with
// the result of comparing it against every row in order.
std::unordered_map<std::u16string, int> LastRowByName(const std::vector<ParamRecord>& table) {
  std::unordered_map<std::u16string, int> rows;
  rows.reserve(table.size());
  for (int j = 1; j <= static_cast<int>(table.size()); ++j) rows[table[j - 1].Name] = j;
  return rows;
}

void CheckRoom(const ParamTables& tables) {
  if (tables.EntryCount() == kMaxRows) throw TableFullError();
}

}  // namespace

TableFullError::TableFullError()
    : UserError("Parameterliste und Definitionsdatei ergeben zusammen mehr als " +
                std::to_string(kMaxRows) +
                " Parameter; mehr kann das Programm nicht verarbeiten.") {}

void ClassifyEntries(ParamTables& tables) {
  const auto mainRows = LastRowByName(tables.MainDefinitions);
  const auto additionalRows = LastRowByName(tables.AdditionalDefinitions);
  tables.SpecialCount = 0;
  const int count = tables.EntryCount();
  for (int e = 1; e <= count; ++e) {
    const std::u16string& name = tables.Entry(e).Name;
    if (auto it = additionalRows.find(name); it != additionalRows.end()) {
      const ParamRecord& def = tables.AdditionalDefinitions[it->second - 1];
      tables.Assign(e, kAdditional, RowNumberText(it->second), def.Type, def.Designate);
    } else if (auto mt = mainRows.find(name); mt != mainRows.end()) {
      const ParamRecord& def = tables.MainDefinitions[mt->second - 1];
      tables.Assign(e, kMain, RowNumberText(mt->second), def.Type, def.Designate);
    } else {
      ++tables.SpecialCount;
      tables.Assign(e, kSpecial, RowNumberText(tables.SpecialCount), u"STRING", kFalse);
    }
  }
  CompleteEntries(tables);
}

// An empty table needs no seeding: the main pass appends main row 1 first, exactly the row a
// seed would give. With no main definition either, the additional rows are appended and the
// table is consistent (possibly empty), instead of failing on a row that does not exist.
void CompleteEntries(ParamTables& tables) {
  for (int group : {kMain, kAdditional}) {
    const auto& defs = group == kMain ? tables.MainDefinitions : tables.AdditionalDefinitions;
    const int count = static_cast<int>(defs.size());
    for (int i = 1; i <= count; ++i) {
      if (tables.FindEntry(group, i) != 0) continue;
      CheckRoom(tables);
      ParamRecord entry = defs[i - 1];
      entry.Number = RowNumberText(i);
      entry.Group = static_cast<int16_t>(group);
      entry.Text = entry.Default;
      tables.AppendEntry(std::move(entry));
    }
  }
}

}  // namespace paramkey
