#include "check/check.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "check/definition_rules.h"
#include "check/findings.h"
#include "check/listing_rules.h"
#include "check/name_rules.h"
#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "data/reader_events.h"
#include "error/user_error.h"

namespace paramkey::check {
namespace {

Code CodeOf(data::ReadFault fault) {
  switch (fault) {
    case data::ReadFault::TooFewBars:
      return Code::TooFewBars;
    case data::ReadFault::BlankLine:
      return Code::BlankLine;
    case data::ReadFault::TooManyRows:
      return Code::TooManyRows;
  }
  return Code::TooFewBars;  // not reached: the switch names every fault
}

// Reads the files as start-up does and hands each row and each line passed over to the
// rule family it concerns. What stops start-up (PK101 to PK103) and the lines after the
// definitions (PK302) it reports itself, with the reader's own words where there are some.
class Checker : public data::ReaderEvents {
 public:
  explicit Checker(Report& report) : findings_(report) {}

  void ReadDefinitions(const Source& source) {
    findings_.StartFile(source.name);
    data::ReadDefinitionBytes(tables_, source.bytes, findings_.File(), this);
    for (data::ParamGroup group : {data::ParamGroup::Main, data::ParamGroup::Additional}) {
      const int section = SectionIndex(group);
      for (size_t i = 0; i < definitions_.lineOf[section].size(); ++i) {
        const data::Definition& d = tables_.Definitions(group)[i];
        rows_.push_back({group, definitions_.lineOf[section][i], &d, flagOf_[section][i]});
      }
    }
    definitions_.name = findings_.File();
    for (const DefinitionAt& at : rows_) CheckDefinition(at, findings_);
    definitions_.byFolded = CheckNamesAcrossRows(rows_, findings_);
  }

  void ReadListing(const Source& source) {
    findings_.StartFile(source.name);
    data::ReadListingBytes(tables_, source.bytes, findings_.File(), this);
    const int listed = tables_.EntryCount();
    try {
      data::ClassifyEntries(tables_, findings_.File(), definitions_.name);
    } catch (const error::UserError&) {  // the check words it for the listing
      findings_.Add(0, 0, Code::TooManyRows, {},
                    "Zusammen mit den Definitionen aus " + error::Quoted(definitions_.name) +
                        " ergibt die Liste mehr als " + std::to_string(data::kMaxRows) +
                        " Parameter; mehr kann das Programm nicht verarbeiten.");
    }
    for (int row = 1; row <= listed && row <= static_cast<int>(listed_.size()); ++row)
      CheckListed(listed_[row - 1], tables_.Entry(row), tables_, definitions_, findings_);
  }

  void CountGroups() { check::CountGroups(tables_, findings_); }

  // ReaderEvents
  bool OnFault(data::ReadFault fault, int line, int column, const std::string& what) override {
    findings_.Add(line, column, CodeOf(fault), {}, what);
    return true;
  }
  void OnDefinition(data::ParamGroup group, int /*row*/, int line, std::string_view flag) override {
    definitions_.lineOf[SectionIndex(group)].push_back(line);
    flagOf_[SectionIndex(group)].emplace_back(flag);
  }
  void OnUnreadLines(int first, int last) override {
    findings_.Add(first, 1, Code::UnreadLines, {},
                  (first == last ? "Zeile " + std::to_string(first) + " steht"
                                 : "Die Zeilen " + std::to_string(first) + " bis " +
                                       std::to_string(last) + " stehen") +
                      " nach der zweiten leeren Zeile und werden nie gelesen.");
  }
  void OnListed(int row, int line, int typeColumn, std::string_view type) override {
    if (static_cast<int>(listed_.size()) < row) listed_.resize(row);
    listed_[row - 1] = {line, typeColumn, std::string(type)};
  }
  void OnSkippedLine(int line, data::SkippedLine why, std::string_view name) override {
    NoteSkippedLine(line, why, name, findings_);
  }
  void OnEmptyValue(int line, int column, data::EmptyValue why, std::string_view name) override {
    NoteEmptyValue(line, column, why, name, findings_);
  }

 private:
  Findings findings_;
  data::ParamTables tables_;
  DefinitionFile definitions_;
  std::vector<std::string> flagOf_[2];  // the flag field of each row, per section
  std::vector<DefinitionAt> rows_;
  std::vector<ListedAt> listed_;
};

}  // namespace

int Report::Count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [&](const Finding& f) {
    return Info(f.code).severity == severity;
  }));
}

Report CheckFiles(const Source& definitions, const std::optional<Source>& listing) {
  Report report;
  Checker checker(report);
  checker.ReadDefinitions(definitions);
  if (listing) checker.ReadListing(*listing);
  checker.CountGroups();
  // By file, then line and column; a finding about the whole file after its lines.
  std::stable_sort(
      report.findings.begin(), report.findings.end(), [&](const Finding& a, const Finding& b) {
        const auto fileOf = [&](const Finding& f) {
          return std::find(report.files.begin(), report.files.end(), f.file) - report.files.begin();
        };
        const auto key = [&](const Finding& f) {
          return std::tuple(fileOf(f), f.line == 0 ? std::numeric_limits<int>::max() : f.line,
                            f.column);
        };
        return key(a) < key(b);
      });
  return report;
}

}  // namespace paramkey::check
