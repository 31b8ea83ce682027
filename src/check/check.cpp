#include "check/check.h"

#include <algorithm>
#include <cstdint>
#include <forward_list>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "check/definition_rules.h"
#include "check/file_rules.h"
#include "check/findings.h"
#include "check/listing_rules.h"
#include "check/name_clashes.h"
#include "check/site_value_rules.h"
#include "check/value_rules.h"
#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "rules/entry_values.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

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
    case data::ReadFault::Utf16:
      return Code::Utf16;
  }
  return Code::TooFewBars;  // not reached: the switch names every fault
}

// Reads the files as start-up does and hands each row and each line passed over to the
// rule family it concerns. What stops start-up (PK101 to PK103, PK110) and the lines after
// the definitions (PK302) it reports itself, with the reader's own words where there are
// some. A definition is judged once the listing is read: whether its default is written
// depends on whether the listing gives its value.
class Checker : public data::ReaderEvents, public rules::RuleEvents {
 public:
  explicit Checker(Report& report) : findings_(report) {}

  void ReadDefinitions(const Source& source) {
    findings_.StartFile(source.name);
    reading_ = "Die Definitionsdatei";
    CheckFileBytes(source.bytes, findings_);
    data::ReadDefinitionBytes(tables_, Kept(source), findings_.File(), this);
    siteRules_ = rules::ReadRules(tables_, this);
    std::vector<rules::ValueRuleFault> valueFaults;
    valueRules_ = rules::ReadValueRules(tables_, &valueFaults);
    const std::u8string file(source.name.begin(), source.name.end());
    CheckValueRules(valueRules_, valueFaults, tables_, std::filesystem::path(file), findings_);
    rows_.reserve(tables_.Definitions(data::ParamGroup::Main).size() +
                  tables_.Definitions(data::ParamGroup::Additional).size());
    for (data::ParamGroup group : {data::ParamGroup::Main, data::ParamGroup::Additional}) {
      const int section = SectionIndex(group);
      for (size_t i = 0; i < definitions_.lineOf[section].size(); ++i) {
        const data::Definition& d = tables_.Definitions(group)[i];
        rows_.push_back({group, definitions_.lineOf[section][i], &d, flagOf_[section][i]});
      }
    }
    definitions_.name = findings_.File();
    definitions_.byFolded = CheckNamesAcrossRows(rows_, tables_, findings_);
    MarkShownRows();
    CheckRuleLines(ruleLines_, rows_, siteRules_, rules::DefaultValues(tables_), findings_);
  }

  void ReadListing(const Source& source) {
    findings_.StartFile(source.name);
    reading_ = "Die Parameterliste";
    listingRead_ = true;
    CheckFileBytes(source.bytes, findings_);
    data::ReadListingBytes(tables_, Kept(source), findings_.File(), this);
    const int listed = tables_.EntryCount();
    try {
      data::ClassifyEntries(tables_, findings_.File(), definitions_.name);
    } catch (const error::UserError&) {  // the check words it for the listing
      findings_.Add(0, 0, Code::TooManyRows, {},
                    "Zusammen mit den Definitionen aus " + error::Quoted(definitions_.name) +
                        " ergibt die Liste mehr als " + std::to_string(data::kMaxRows) +
                        " Parameter; mehr kann das Programm nicht verarbeiten.");
    }
    const rules::EntryValues values(tables_);
    for (int row = 1; row <= listed && row <= static_cast<int>(listed_.size()); ++row) {
      CheckListed(listed_[row - 1], tables_.Entry(row), tables_, definitions_, findings_);
      CheckListedAgainstRules(listed_[row - 1], tables_.Entry(row), siteRules_, values,
                              definitions_.name, findings_);
    }
    std::vector<int> listedLines;
    listedLines.reserve(listed_.size());
    for (const ListedAt& at : listed_) listedLines.push_back(at.line);
    CheckFilledAgainstListing(valueRules_, tables_, listedLines, definitions_.name, findings_);
  }

  // The definitions' own rules, now that it is known which defaults are written, then the
  // outcome of start-up. The definitions' findings belong to their file, read first.
  void Finish(Report& report) {
    // Without a listing start-up reads an empty one and completes the table from the
    // definitions alone, which both sections together may overfill.
    if (!listingRead_) {
      try {
        data::ClassifyEntries(tables_, "param.inf", definitions_.name);
      } catch (const error::UserError&) {
        findings_.Add(0, 0, Code::TooManyRows, {},
                      "Haupt- und Zusatzparameter ergeben zusammen mehr als " +
                          std::to_string(data::kMaxRows) +
                          " Parameter; mehr kann das Programm nicht verarbeiten. Bitte kürzen "
                          "Sie die Definitionsdatei.");
      }
    }
    const std::string listingFile = findings_.File();
    findings_.ResumeFile(definitions_.name);
    const rules::DefaultValues defaults(tables_);
    for (DefinitionAt& at : rows_) {
      const int row = tables_.FindEntry(at.group, NumberOf(at));
      if (row != 0 && tables_.Entry(row).fromListing && row <= static_cast<int>(listed_.size()))
        at.listedOn = listed_[row - 1].line;
      CheckDefinition(at, findings_);
      CheckDefaultAgainstRules(at, siteRules_, defaults, findings_);
    }
    findings_.ResumeFile(listingFile);
    check::CountGroups(tables_, OutcomeOf(report), findings_);
  }

  // ReaderEvents
  bool OnFault(data::ReadFault fault, int line, int column, const std::string& what) override {
    findings_.Add(line, column, CodeOf(fault), {},
                  fault == data::ReadFault::Utf16 ? reading_ + " " + what : what);
    return true;
  }
  void OnHeader(std::string_view /*line*/, const data::Definition* fields) override {
    CheckHeader(fields, findings_);
  }
  void OnDefinition(data::ParamGroup group, int /*row*/, int line, std::string_view flag) override {
    definitions_.lineOf[SectionIndex(group)].push_back(line);
    // A flag that held a CR is the reader's copy, gone after the line.
    if (!flag.empty() && !tables_.Holds(flag)) flag = flagCopies_.emplace_front(flag);
    flagOf_[SectionIndex(group)].push_back(flag);
  }
  void OnUnreadLines(int first, int last) override {
    findings_.Add(first, 1, Code::UnreadLines, {},
                  first == last
                      ? "Zeile " + std::to_string(first) +
                            " steht nach der zweiten leeren Zeile und wird nie gelesen."
                      : "Die Zeilen " + std::to_string(first) + " bis " + std::to_string(last) +
                            " stehen nach der zweiten leeren Zeile und werden nie "
                            "gelesen.");
  }
  void OnRule(const rules::RuleLine& rule, bool kept) override {
    if (!kept) return;
    ruleLines_.push_back(rule);
  }
  void OnRuleFault(const rules::RuleLine& rule, rules::RuleFault fault, int column,
                   const std::string& what) override {
    findings_.Add(rule.line, column, CodeOfRuleFault(fault), rule.name.text, what);
  }
  void OnListed(int row, const data::ListedPlace& place) override {
    if (static_cast<int>(listed_.size()) < row) {
      if (listed_.empty()) listed_.reserve(tables_.Entries().capacity());
      listed_.resize(row);
    }
    listed_[row - 1] = {place.line, place.nameColumn, place.typeColumn, place.valueColumn,
                        place.type};
  }
  void OnSkippedLine(int line, data::SkippedLine why, std::string_view name) override {
    NoteSkippedLine(line, why, name, findings_);
  }
  void OnEmptyValue(int line, int column, data::EmptyValue why, std::string_view name) override {
    NoteEmptyValue(line, column, why, name, findings_);
  }

 private:
  // Whether each definition row is shown, as start-up will show it.
  void MarkShownRows() {
    std::vector<bool> shown[2];
    for (data::ParamGroup group : {data::ParamGroup::Main, data::ParamGroup::Additional}) {
      auto& rows = shown[SectionIndex(group)];
      rows.assign(tables_.Definitions(group).size() + 1, false);
      for (const int number : tables_.ShownRows(group)) rows[static_cast<size_t>(number)] = true;
    }
    for (DefinitionAt& at : rows_)
      at.shown = shown[SectionIndex(at.group)][static_cast<size_t>(NumberOf(at))];
  }

  // The bytes of `source` as the tables keep them: its buffer taken over when given up.
  std::string_view Bytes(const Source& source) {
    if (source.buffer && source.buffer->data() == source.bytes.data() &&
        source.buffer->size() == source.bytes.size())
      return tables_.AdoptBytes(std::move(*source.buffer));
    return source.bytes;
  }
  // The same, remembered for the fingerprints.
  std::string_view Kept(const Source& source) {
    const std::string_view bytes = Bytes(source);
    read_.push_back({source.name, bytes});
    return bytes;
  }

  // Its row number in its section.
  int NumberOf(const DefinitionAt& at) const {
    const auto& table = tables_.Definitions(at.group);
    return static_cast<int>(at.definition - table.data()) + 1;
  }

  static Outcome OutcomeOf(const Report& report) {
    const Verdict verdict = VerdictOf(report);
    if (verdict.startupStops) return Outcome::Stops;
    return verdict.batchWrites ? Outcome::Shows : Outcome::RefusesToWrite;
  }

  Findings findings_;
  std::string reading_;  // "Die Definitionsdatei" or "Die Parameterliste"
  bool listingRead_ = false;
  data::ParamTables tables_;
  rules::SiteRules siteRules_;  // views tables_
  rules::ValueRules valueRules_;
  DefinitionFile definitions_;
  std::vector<std::string_view> flagOf_[2];    // the flag field of each row, per section
  std::forward_list<std::string> flagCopies_;  // the flags that are not views of the file
  std::vector<DefinitionAt> rows_;
  std::vector<ListedAt> listed_;
  std::vector<rules::RuleLine> ruleLines_;  // the rule lines start-up took; they view tables_

 public:
  // Once the findings are in their order: a finding's fingerprint is its code, parameter and
  // line text (its message for a finding about the whole file), with a count for the same
  // three on several lines, hashed. Moving lines keeps it; changing the line does not.
  void Fingerprint(Report& report) const {
    std::map<std::string, int> seen;
    for (const FileBytes& file : read_) {
      std::vector<std::string_view> lines;
      for (Finding& f : report.findings) {
        if (f.file != file.name) continue;
        if (f.line != 0 && lines.empty()) lines = Lines(file.bytes);
        std::string key = Info(f.code).number;
        key += '\0';
        key += f.parameter;
        key += '\0';
        if (f.line == 0)
          key += f.message;
        else if (static_cast<size_t>(f.line) <= lines.size())
          key += lines[static_cast<size_t>(f.line) - 1];
        key += '\0';
        key += std::to_string(seen[key]++);
        f.fingerprint = Hex(Fnv1a(key));
      }
    }
  }

 private:
  struct FileBytes {
    std::string name;
    std::string_view bytes;
  };

  // The lines as the readers count them: LF ends a line (a CR before it dropped); a file with
  // CR and no LF at all has CR line ends.
  static std::vector<std::string_view> Lines(std::string_view bytes) {
    const char end =
        bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos
            ? '\r'
            : '\n';
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
      const size_t at = bytes.find(end);
      std::string_view line = bytes.substr(0, at);
      if (end == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      if (at == std::string_view::npos) break;
      bytes.remove_prefix(at + 1);
    }
    return lines;
  }

  static std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3u;
    }
    return hash;
  }

  static std::string Hex(std::uint64_t value) {
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
      out[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
    return out;
  }

  std::vector<FileBytes> read_;
};

}  // namespace

Verdict VerdictOf(const Report& report) {
  Verdict verdict;
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const Code code = report.findings[i].code;
    if (Info(code).severity != Severity::Error) continue;
    if (AboutSiteRules(code)) {
      ++verdict.ruleErrors;
      continue;
    }
    verdict.decidedBy.push_back(i);
    verdict.batchWrites = false;
    if (StopsStartup(code)) verdict.startupStops = true;
  }
  return verdict;
}

const char* OutcomeWord(const Verdict& verdict) {
  if (verdict.startupStops) return "stops";
  return verdict.batchWrites ? "writes" : "refuses";
}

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
  checker.Finish(report);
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
  checker.Fingerprint(report);
  return report;
}

}  // namespace paramkey::check
