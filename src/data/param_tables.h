// Data layer: the parameter records and tables, the two readers and classification. It reads
// and classifies; it neither deletes nor writes a file.
//
// Every text field holds the bytes of the file it came from (the code page's characters,
// one byte each), exactly as they will be written back. A field is a view (Field) of bytes
// that the tables keep: the files' buffers as read, and the few texts set later. A listed
// parameter costs no heap block of its own, however long its value.
//
//  - Definition: one parameter line of param.dat (name, caption, type, default, flag).
//  - ParamRecord: one working entry (name, value, type, flag, group and row number).
//  - ParamTables: MainDefinitions, AdditionalDefinitions and Entries with their counts, and
//    an index of Entries by (group, row number) so that every lookup is O(1) while giving
//    exactly what a scan from row 1 would give: the first matching entry. The tables keep
//    their invariants themselves: the counts are derived or private.
//  - SectionLine: a line after "[Regeln]" as the definitions reader leaves it for the rules
//    layer (rules/), which reads the site's rules from them.
//  - definitions.h: the param.dat reader.
//  - listing.h: the param.inf reader.
//  - classify.h: ClassifyEntries and CompleteEntries.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/field.h"
#include "data/name_index.h"

namespace paramkey::data {

inline constexpr int kMaxRows = 32767;  // the CAD system's tables count rows in 16 bits

enum class ParamGroup : int8_t { Unassigned = 0, Main = 1, Additional = 2, Special = 3 };

// The three groups that have a list window, in the order of the main window's buttons.
inline constexpr std::array<ParamGroup, 3> kListedGroups{ParamGroup::Main, ParamGroup::Additional,
                                                         ParamGroup::Special};

struct Definition {
  Field name;
  Field caption;  // shown beside the value in the list window
  Field type;
  Field defaultValue;
  bool designate = false;  // the flag field is exactly "J"
};

struct ParamRecord {
  Field name;
  Field value;
  Field type;
  Field defaultValue;  // copied from the definition it was completed from; never written
  // The listing's value once the designer has changed Value; until then Value is it.
  Field listedBefore;
  int number = 0;  // row number within the group, from 1; 0 until classified
  ParamGroup group = ParamGroup::Unassigned;
  bool fromListing = false;  // listed in param.inf (not completed or added)
  int listedLine = 0;        // where param.inf names it, for a message; 0 when unknown
  bool designate = false;
  // The designer gave the entry another value in this run (SetEntryValue with a new value).
  bool valueChanged = false;
};

// A line of param.dat after "[Regeln]" that holds text, without its CRs, and its number.
struct SectionLine {
  Field text;
  int line = 0;
};

// The bytes the tables' fields view. Nothing it holds moves or goes before the store does,
// so a field is a plain view.
class ByteStore {
 public:
  // Takes over a file's buffer; fields may then view any part of it.
  std::string_view Adopt(std::string bytes);
  // `bytes` as a field: as it is when it lies in an adopted buffer, else a copy kept here.
  std::string_view Keep(std::string_view bytes);
  // Whether `bytes` lies within an adopted buffer.
  bool Holds(std::string_view bytes) const;

 private:
  std::forward_list<std::string> buffers_;  // a node each, so a short one never moves either
  std::forward_list<std::string> copies_;
};

class ParamTables {
 public:
  const std::vector<Definition>& MainDefinitions() const { return main_; }
  const std::vector<Definition>& AdditionalDefinitions() const { return additional_; }
  // Main or Additional.
  const std::vector<Definition>& Definitions(ParamGroup group) const;
  // A field outside the adopted buffers is copied, so the caller's text may go afterwards.
  void SetDefinitions(std::vector<Definition> main, std::vector<Definition> additional);
  // The definition rows of Main or Additional that a list window shows: each name once, at
  // its first definition (the main section before the additional one). A later row with a
  // name already defined adds nothing, so that its default never replaces the model's value.
  const std::vector<int>& ShownRows(ParamGroup group) const;
  // The first definition row named exactly `name`, the main section before the additional
  // one, numbered across both: main rows from 1, then the additional ones (MainCount() + its
  // row number); 0 when no row has that name.
  int FirstDefinition(std::string_view name) const;
  // Asks the processor for what FirstDefinition(name) reads first, for a search a few names
  // later (NameIndex::Prefetch).
  void PrefetchDefinition(std::string_view name) const;

  int MainCount() const { return static_cast<int>(main_.size()); }
  int AdditionalCount() const { return static_cast<int>(additional_.size()); }
  int SpecialCount() const { return specialCount_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  // The rows of a group's list window: its definitions, or the special entries.
  int RowCount(ParamGroup group) const;
  bool Full() const { return EntryCount() >= kMaxRows; }

  // Rows count from 1.
  const ParamRecord& Entry(int row) const { return entries_[row - 1]; }
  const std::vector<ParamRecord>& Entries() const { return entries_; }

  // Takes over a file's buffer, for fields that view it: a reader parses the view returned,
  // and a name or value in it is then kept without a copy. Copies of the tables share it.
  std::string_view AdoptBytes(std::string bytes) { return store_->Adopt(std::move(bytes)); }
  // Whether `bytes` lies in a buffer the tables took over.
  bool Holds(std::string_view bytes) const { return store_->Holds(bytes); }
  // `bytes` as a field that lives as long as the tables: as it is inside an adopted buffer,
  // else a copy.
  Field KeepBytes(std::string_view bytes) { return store_->Keep(bytes); }

  // A parameter of the listing, not yet classified, named on `line` of the listing (0 when
  // unknown); returns its row. Not when Full(). Text outside the adopted buffers is copied.
  int AppendListed(std::string_view name, std::string_view value, int line = 0);
  // Classification, once per listed entry: a defined parameter takes its definition's type
  // and flag, any other becomes the next special parameter.
  void AssignDefined(int row, ParamGroup group, int number);
  void AssignSpecial(int row);
  // Completion: definition row `number` of `group` as an entry with its default as value.
  int AppendDefault(ParamGroup group, int number);
  // The one way to add a parameter after the load ("Neuer Parameter"); returns its row.
  int AddSpecial(std::string_view name, std::string_view type);
  void ClearEntries();
  // Room for `rows` entries in all, so that filling the table moves no entry.
  void ReserveEntries(int rows) { entries_.reserve(static_cast<size_t>(std::min(rows, kMaxRows))); }

  // What the windows edit; neither touches the index.
  // The windows set every row's value on "Zurück"; only a value that differs counts as changed.
  void SetEntryValue(int row, std::string_view value);
  // The value the model's listing gave the entry, whatever the designer has typed since;
  // nothing for an entry the listing does not name.
  std::optional<std::string_view> ListedValue(int row) const;
  // A default the site fills in (a Vorbelegung) in place of the definition's, for an entry
  // that holds no value of the model's: it becomes the entry's value too.
  void SetEntryDefault(int row, std::string_view value);
  void SetEntryDesignate(int row, bool designate) { entries_[row - 1].designate = designate; }

  // The first entry (lowest row) of `group` with row number `number`, or 0.
  int FindEntry(ParamGroup group, int number) const;

  // The lines of the definition file's "[Regeln]" section, for the rules layer; empty
  // without one. They view bytes the tables keep.
  const std::vector<SectionLine>& RuleLines() const { return ruleLines_; }
  void SetRuleLines(std::vector<SectionLine> lines) { ruleLines_ = std::move(lines); }

 private:
  int Append(ParamRecord record);
  void IndexRow(int row);

  Field Keep(std::string_view bytes) { return store_->Keep(bytes); }
  // The name of definition `number`, numbered as FirstDefinition numbers.
  std::string_view DefinitionName(int number) const;

  std::shared_ptr<ByteStore> store_ = std::make_shared<ByteStore>();
  std::vector<Definition> main_;
  std::vector<Definition> additional_;
  std::array<std::vector<int>, 2> shownRows_;  // Main, Additional
  NameIndex definedNames_;                     // FirstDefinition's
  std::vector<ParamRecord> entries_;
  int specialCount_ = 0;  // also the highest row number given in the special group
  // index_[group][number] = first row with that group and number, 0 where none
  std::array<std::vector<int>, 4> index_;
  std::vector<SectionLine> ruleLines_;
};

}  // namespace paramkey::data
