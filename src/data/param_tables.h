// Data layer: the parameter record, the three tables, the two readers and classification.
//
//  - ParamRecord: one definition row or one working entry.
//  - ParamTables: MainDefinitions, AdditionalDefinitions and Entries with the counters,
//    plus an index of Entries by (group, row number) so that every lookup is O(1) while
//    giving exactly what a scan from row 1 would give: the first matching entry.
//  - definitions.h: Initialise and the param.dat reader.
//  - listing.h: the param.inf reader.
//  - classify.h: ClassifyEntries and CompleteEntries.
//  - startup.h: the whole start-up load in its order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace paramkey {

inline constexpr int kMaxRows = 32767;  // the CAD system's tables count rows in 16 bits

enum Group : int16_t { kUnassigned = 0, kMain = 1, kAdditional = 2, kSpecial = 3 };

inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

struct ParamRecord {
  std::u16string Name;
  std::u16string Text;  // caption in a definition row; current value in an entry
  std::u16string Type;
  std::u16string Default;  // never read for output
  int16_t Designate = kFalse;
  std::u16string Number;  // row number within the group, decimal text; empty in definitions
  int16_t Group = kUnassigned;
};

class ParamTables {
 public:
  std::vector<ParamRecord> MainDefinitions;
  std::vector<ParamRecord> AdditionalDefinitions;
  int SpecialCount = 0;
  std::u16string OutputFileName;

  int MainCount() const { return static_cast<int>(MainDefinitions.size()); }
  int AdditionalCount() const { return static_cast<int>(AdditionalDefinitions.size()); }
  int EntryCount() const { return static_cast<int>(entries_.size()); }

  // Rows count from 1.
  const ParamRecord& Entry(int row) const { return entries_[row - 1]; }
  const std::vector<ParamRecord>& Entries() const { return entries_; }

  // Appends a row and returns its row number; the caller has checked kMaxRows.
  int AppendEntry(ParamRecord record);
  void ClearEntries();
  // The fields that the windows edit; neither touches the index.
  void SetEntryText(int row, std::u16string text) { entries_[row - 1].Text = std::move(text); }
  void SetEntryDesignate(int row, int16_t flag) { entries_[row - 1].Designate = flag; }
  // Classification gives group and number; the index follows.
  void Assign(int row, int16_t group, std::u16string number, std::u16string type,
              int16_t designate);

  // The first entry (lowest row) of `group` whose Number reads as `number`, or 0.
  int FindEntry(int group, int number) const;

 private:
  void IndexRow(int row);

  std::vector<ParamRecord> entries_;
  // index_[group][number] = first row with that group and number, 0 where none
  std::array<std::vector<int>, 4> index_;
};

// Decimal text without sign, blank or leading zero.
std::u16string RowNumberText(int number);

}  // namespace paramkey
