#include "check/check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "check/definition_rules.h"
#include "check/findings.h"
#include "check/name_rules.h"
#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "output/field_rules.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/number.h"

namespace paramkey::check {
namespace {

Code CodeOf(ReadFault fault) {
  switch (fault) {
    case ReadFault::TooFewBars:
      return Code::TooFewBars;
    case ReadFault::BlankLine:
      return Code::BlankLine;
    case ReadFault::TooManyRows:
      return Code::TooManyRows;
  }
  return Code::TooFewBars;  // not reached: the switch names every fault
}

using text::FoldCase;

// A definition's type, which CheckType has let pass and so is one of the four ASCII type
// words, against the listing's type word as bytes.
bool SameType(std::u16string_view defined, std::string_view listed) {
  defined = output::TrimBlanks(defined);
  return defined.size() == listed.size() &&
         std::equal(defined.begin(), defined.end(), listed.begin(), [](char16_t d, char l) {
           return FoldCase(d) == FoldCase(static_cast<unsigned char>(l));
         });
}

struct ListedAt {
  int line = 0;
  int typeColumn = 0;
  std::string type;
};

class Checker : public ReaderEvents {
 public:
  explicit Checker(Report& report) : findings_(report) {}

  void ReadDefinitions(const Source& source) {
    findings_.StartFile(source.name);
    ReadDefinitionBytes(tables_, source.bytes, findings_.File(), this);
    for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
      for (size_t i = 0; i < lineOf_[SectionIndex(group)].size(); ++i) {
        const Definition& d = tables_.Definitions(group)[i];
        rows_.push_back(
            {group, lineOf_[SectionIndex(group)][i], &d, flagOf_[SectionIndex(group)][i]});
      }
    }
    definitionFile_ = findings_.File();
    for (const DefinitionAt& at : rows_) CheckDefinition(at, findings_);
    byFolded_ = CheckNamesAcrossRows(rows_, findings_);
  }

  void ReadListing(const Source& source) {
    findings_.StartFile(source.name);
    ReadListingBytes(tables_, source.bytes, findings_.File(), this);
    const int listed = tables_.EntryCount();
    try {
      ClassifyEntries(tables_);
    } catch (const TableFullError&) {
      Add(0, 0, Code::TooManyRows, {},
          "Zusammen mit den Definitionen aus " + error::Quoted(definitionFile_) +
              " ergibt die Liste mehr als " + std::to_string(kMaxRows) +
              " Parameter; mehr kann das Programm nicht verarbeiten.");
    }
    for (int row = 1; row <= listed; ++row) CheckListed(row);
  }

  void CountGroups() {
    Add(0, 0, Code::GroupCounts, {},
        "Beim Start zeigt paramkey " + std::to_string(tables_.MainCount()) + " Hauptparameter, " +
            std::to_string(tables_.AdditionalCount()) + " Zusatzparameter und " +
            std::to_string(tables_.SpecialCount()) + " Spezialparameter.");
  }

  // ReaderEvents
  bool OnFault(ReadFault fault, int line, int column, const std::string& what) override {
    Add(line, column, CodeOf(fault), {}, what);
    return true;
  }
  void OnDefinition(ParamGroup group, int /*row*/, int line, std::u16string_view flag) override {
    lineOf_[SectionIndex(group)].push_back(line);
    flagOf_[SectionIndex(group)].emplace_back(flag);
  }
  void OnUnreadLines(int first, int last) override {
    Add(first, 1, Code::UnreadLines, {},
        (first == last
             ? "Zeile " + std::to_string(first) + " steht"
             : "Die Zeilen " + std::to_string(first) + " bis " + std::to_string(last) + " stehen") +
            " nach der zweiten leeren Zeile und werden nie gelesen.");
  }
  void OnListed(int row, int line, int typeColumn, std::string_view type) override {
    if (static_cast<int>(listed_.size()) < row) listed_.resize(row);
    listed_[row - 1] = {line, typeColumn, std::string(type)};
  }
  void OnSkippedLine(int line, SkippedLine why, std::u16string_view name) override {
    const bool named = why == SkippedLine::NoType;
    Add(line, 1, Code::SkippedListingLine, named ? name : std::u16string_view(),
        named
            ? "Die Zeile nennt nach dem Namen " + error::Quoted(Utf8(name)) +
                  " keinen Typ und keinen Wert; paramkey überliest sie. Ein definierter Parameter "
                  "erhält dann seine Vorgabe."
            : "Nach dem ersten Wort steht kein Leerzeichen (Tabulatoren zählen nicht); paramkey "
              "überliest die Zeile. Ein definierter Parameter erhält dann seine Vorgabe.");
  }
  void OnEmptyValue(int line, int column, EmptyValue why, std::u16string_view name) override {
    Add(line, column, Code::EmptyListedValue, name,
        "Der Wert des Parameters " + error::Quoted(Utf8(name)) +
            (why == EmptyValue::Quoted ? " ist leer (zwei Anführungszeichen)."
                                       : " fehlt nach dem Typ; paramkey nimmt einen leeren Wert."));
  }

 private:
  void Add(int line, int column, Code code, std::u16string_view name, std::string message) {
    findings_.Add(line, column, code, name, std::move(message));
  }

  void CheckListed(int row) {
    if (row > static_cast<int>(listed_.size())) return;
    const ListedAt& at = listed_[row - 1];
    const ParamRecord& e = tables_.Entry(row);
    if (e.Group == ParamGroup::Special) {
      CheckSpecialAgainstCase(at, e);
      return;
    }
    const int lineOfDefinition = lineOf_[SectionIndex(e.Group)][e.Number - 1];
    const Definition& d = tables_.Definitions(e.Group)[e.Number - 1];
    if (output::CheckType(d.Type)) return;  // already an error at the definition
    if (SameType(d.Type, at.type)) return;
    const std::u16string listedType = text::ActiveCodePage().Decode(at.type);
    Add(at.line, at.typeColumn, Code::ListedTypeDiffers, e.Name,
        "Der Parameter " + error::Quoted(Utf8(e.Name)) + " hat in der Liste den Typ " +
            error::Quoted(Utf8(listedType)) + ", in " + error::Quoted(definitionFile_) +
            " (Zeile " + std::to_string(lineOfDefinition) + ") den Typ " +
            error::Quoted(Utf8(output::TrimBlanks(d.Type))) +
            ". paramkey schreibt den Typ der Definitionsdatei in die Mapkey-Datei.");
  }

  // A listed name that misses a definition only by case becomes a special parameter, and
  // the definition gets its default: the model's value is lost without a word.
  void CheckSpecialAgainstCase(const ListedAt& at, const ParamRecord& e) {
    const auto it = byFolded_.find(e.Name);
    if (it == byFolded_.end()) return;
    Add(at.line, 1, Code::ListedNameDiffersInCaseOnly, e.Name,
        "Der Parameter " + error::Quoted(Utf8(e.Name)) + " unterscheidet sich von " +
            error::Quoted(Utf8(it->second->definition->Name)) + " (" +
            error::Quoted(definitionFile_) + ", Zeile " + std::to_string(it->second->line) +
            ") nur in Groß- und Kleinschreibung. paramkey führt ihn als Spezialparameter, und " +
            error::Quoted(Utf8(it->second->definition->Name)) + " erhält seine Vorgabe.");
  }

  Findings findings_;
  std::string definitionFile_;
  ParamTables tables_;
  std::vector<int> lineOf_[2];             // line of each definition row, per section
  std::vector<std::u16string> flagOf_[2];  // the flag field of each row, per section
  std::vector<DefinitionAt> rows_;
  std::vector<ListedAt> listed_;
  // The first definition of each name regardless of case.
  FirstByFoldedName byFolded_;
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
