#include "check/check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>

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

using output::FieldFault;
using output::FieldProblem;

// The CAD system takes parameter names of at most this many characters.
constexpr size_t kMaxNameLength = 31;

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

Code CodeOf(FieldFault fault) {
  switch (fault) {
    case FieldFault::EmptyName:
      return Code::EmptyName;
    case FieldFault::Semicolon:
      return Code::Semicolon;
    case FieldFault::LineBreak:
    case FieldFault::ControlCharacter:
      return Code::ControlCharacter;
    case FieldFault::LeadingHash:
      return Code::LeadingHash;
    case FieldFault::UnknownType:
      return Code::UnknownType;
    case FieldFault::NotInCodePage:
      return Code::NotInCodePage;
  }
  return Code::EmptyName;  // not reached: the switch names every fault
}

// "unter den …"
const char* SectionWord(ParamGroup group) {
  return group == ParamGroup::Main ? "Hauptparametern" : "Zusatzparametern";
}

std::string Utf8(std::u16string_view s) {
  return text::ToUtf8(s);
}

std::string Lines(const std::vector<int>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) s += i + 1 == lines.size() ? " und " : ", ";
    s += std::to_string(lines[i]);
  }
  return s;
}

using text::FoldCase;
using text::SameIgnoringCase;

// Names as keys regardless of case, without a folded copy of each.
struct FoldedHash {
  size_t operator()(std::u16string_view s) const {
    uint64_t h = 14695981039346656037u;  // FNV-1a
    for (char16_t c : s) h = (h ^ FoldCase(c)) * 1099511628211u;
    return static_cast<size_t>(h);
  }
};
struct FoldedEqual {
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    return SameIgnoringCase(a, b);
  }
};

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNameCharacter(char16_t c) {
  return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

// Whether a type that CheckType has let pass, or a value, is `word`, in any case.
bool IsWord(std::u16string_view text, std::u16string_view word) {
  return SameIgnoringCase(output::TrimBlanks(text), word);
}

// A definition's type, which CheckType has let pass and so is one of the four ASCII type
// words, against the listing's type word as bytes.
bool SameType(std::u16string_view defined, std::string_view listed) {
  defined = output::TrimBlanks(defined);
  return defined.size() == listed.size() &&
         std::equal(defined.begin(), defined.end(), listed.begin(), [](char16_t d, char l) {
           return FoldCase(d) == FoldCase(static_cast<unsigned char>(l));
         });
}

// What the definition file says, row by row, and where.
struct DefinitionAt {
  ParamGroup group;
  int line;
  const Definition* definition;
  std::u16string_view flag;
};

struct ListedAt {
  int line = 0;
  int typeColumn = 0;
  std::string type;
};

class Checker : public ReaderEvents {
 public:
  explicit Checker(Report& report) : report_(report) {}

  void ReadDefinitions(const Source& source) {
    file_ = source.name;
    report_.files.push_back(file_);
    ReadDefinitionBytes(tables_, source.bytes, file_, this);
    for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
      for (size_t i = 0; i < lineOf_[Index(group)].size(); ++i) {
        const Definition& d = tables_.Definitions(group)[i];
        rows_.push_back({group, lineOf_[Index(group)][i], &d, flagOf_[Index(group)][i]});
      }
    }
    definitionFile_ = file_;
    for (const DefinitionAt& at : rows_) CheckDefinition(at);
    CheckNamesAcrossRows();
  }

  void ReadListing(const Source& source) {
    file_ = source.name;
    report_.files.push_back(file_);
    ReadListingBytes(tables_, source.bytes, file_, this);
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
    lineOf_[Index(group)].push_back(line);
    flagOf_[Index(group)].emplace_back(flag);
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
  static int Index(ParamGroup group) { return group == ParamGroup::Main ? 0 : 1; }

  void Add(int line, int column, Code code, std::u16string_view name, std::string message) {
    report_.findings.push_back({file_, line, column, code, Utf8(name), std::move(message)});
  }

  // "Der Typ des Parameters „X“ " before a message of the writer's field rules.
  static std::string About(const char* field, std::u16string_view name) {
    return std::string(field) + (name.empty() ? " des Parameters ohne Namen"
                                              : " des Parameters " + error::Quoted(Utf8(name)));
  }

  void Refuse(const DefinitionAt& at, int column, const char* field, const FieldProblem& p) {
    const std::u16string& name = at.definition->Name;
    // An empty name has nothing to name the parameter by.
    Add(at.line, column + static_cast<int>(p.position), CodeOf(p.fault), name,
        p.fault == FieldFault::EmptyName ? "Der Name " + p.message
                                         : About(field, name) + " " + p.message);
  }

  void CheckDefinition(const DefinitionAt& at) {
    const Definition& d = *at.definition;
    const int nameColumn = 1;
    const int captionColumn = nameColumn + static_cast<int>(d.Name.size()) + 1;
    const int typeColumn = captionColumn + static_cast<int>(d.Caption.size()) + 1;
    const int defaultColumn = typeColumn + static_cast<int>(d.Type.size()) + 1;
    const int flagColumn = defaultColumn + static_cast<int>(d.Default.size()) + 1;

    if (auto p = output::CheckName(d.Name))
      Refuse(at, nameColumn, "Der Name", *p);
    else
      CheckCadName(at, nameColumn);
    CheckCaption(at, captionColumn);
    const auto typeProblem = output::CheckType(d.Type);
    if (typeProblem)
      Refuse(at, typeColumn, "Der Typ", *typeProblem);
    else
      WarnOfBlanks(at, typeColumn, d.Type, "Der Typ",
                   "paramkey schreibt ihn ohne die Leerzeichen; die Datei zeigt also nicht genau, "
                   "was in der Mapkey-Datei steht.");
    if (auto p = output::CheckValue(d.Default))
      Refuse(at, defaultColumn, "Die Vorgabe", *p);
    else if (!typeProblem)
      CheckDefaultFitsType(at, defaultColumn);
    CheckFlag(at, flagColumn);
  }

  void WarnOfBlanks(const DefinitionAt& at, int column, std::u16string_view field,
                    const char* subject, const char* why) {
    if (field.empty() || (field.front() != u' ' && field.back() != u' ')) return;
    const int at0 = field.front() == u' ' ? 0 : static_cast<int>(field.size()) - 1;
    Add(at.line, column + at0, Code::BlankAroundField, at.definition->Name,
        About(subject, at.definition->Name) + (field.front() == u' ' ? " beginnt" : " endet") +
            " mit einem Leerzeichen. " + why + " Bitte entfernen Sie es.");
  }

  // What the CAD system takes as a parameter name; the blanks around it are PK207's.
  void CheckCadName(const DefinitionAt& at, int column) {
    const std::u16string& name = at.definition->Name;
    WarnOfBlanks(at, column, name, "Der Name",
                 "paramkey vergleicht Namen genau, Leerzeichen eingeschlossen, und findet den "
                 "Parameter der Liste nicht.");
    const std::u16string_view word = output::TrimBlanks(name);
    if (word.empty()) return;
    const int start = column + static_cast<int>(name.find(word.front()));
    const auto subject = [&] { return About("Der Name", name); };
    if (word.size() > kMaxNameLength)
      Add(at.line, start + static_cast<int>(kMaxNameLength), Code::NameTooLong, name,
          subject() + " ist " + std::to_string(word.size()) +
              " Zeichen lang; das CAD-System nimmt "
              "höchstens " +
              std::to_string(kMaxNameLength) + ".");
    const auto bad = std::find_if_not(word.begin(), word.end(), IsNameCharacter);
    if (bad != word.end()) {
      const size_t i = static_cast<size_t>(bad - word.begin());
      Add(at.line, start + static_cast<int>(i), Code::CharacterInName, name,
          subject() + " enthält das Zeichen " + error::Quoted(Utf8(word.substr(i, 1))) + " (" +
              text::CharacterName(word, i) +
              "); das CAD-System nimmt nur Buchstaben A bis Z, Ziffern und „_“.");
    }
    if (!IsAsciiLetter(word.front()))
      Add(at.line, start, Code::NameWithoutLeadingLetter, name,
          subject() +
              " beginnt nicht mit einem Buchstaben; das CAD-System nimmt ihn nicht als "
              "Parameternamen.");
  }

  // The caption never reaches the mapkey file, so ";" and "#" are harmless there; a control
  // character only garbles the label of the list window.
  void CheckCaption(const DefinitionAt& at, int column) {
    const std::u16string& caption = at.definition->Caption;
    const auto c = std::find_if(caption.begin(), caption.end(),
                                [](char16_t ch) { return ch < 0x20 && ch != u'\t'; });
    if (c == caption.end()) return;
    const size_t i = static_cast<size_t>(c - caption.begin());
    Add(at.line, column + static_cast<int>(i), Code::ControlCharacterInCaption, at.definition->Name,
        About("Die Beschriftung", at.definition->Name) + " enthält das Steuerzeichen " +
            text::CharacterName(caption, i) +
            ", das die Liste nicht lesbar anzeigt. Bitte entfernen Sie es.");
  }

  void CheckDefaultFitsType(const DefinitionAt& at, int column) {
    const Definition& d = *at.definition;
    const std::u16string_view value = output::TrimBlanks(d.Default);
    const char* wanted = nullptr;
    const char* type = nullptr;
    if (IsWord(d.Type, u"INTEGER")) {
      type = "INTEGER";
      if (!text::StrictNumber(value) || value.find(u'.') != std::u16string_view::npos)
        wanted = "eine ganze Zahl";
    } else if (IsWord(d.Type, u"REAL NUMBER")) {
      type = "REAL NUMBER";
      if (!text::StrictNumber(value)) wanted = "eine Zahl mit Punkt als Dezimalzeichen";
    } else if (IsWord(d.Type, u"YES NO")) {
      type = "YES NO";
      if (!IsWord(value, u"YES") && !IsWord(value, u"NO")) wanted = "YES oder NO";
    }
    if (!wanted) return;
    Add(at.line, column, Code::DefaultNotOfType, d.Name,
        About("Die Vorgabe", d.Name) + " ist " +
            (d.Default.empty() ? std::string("leer") : error::Quoted(Utf8(d.Default))) +
            ", der Typ " + type + " verlangt " + wanted +
            ". Das CAD-System wird den Wert nicht annehmen.");
  }

  void CheckFlag(const DefinitionAt& at, int column) {
    const std::u16string_view flag = at.flag;
    if (flag.empty() || flag == u"J") return;
    // An explicit "no" is what it says.
    static constexpr std::array<std::u16string_view, 6> kNo{u"N",    u"n",    u"NEIN",
                                                            u"Nein", u"nein", u"-"};
    if (std::find(kNo.begin(), kNo.end(), output::TrimBlanks(flag)) != kNo.end()) return;
    Add(at.line, column, Code::FlagNotExactlyJ, at.definition->Name,
        "Das Kennzeichen des Parameters " + error::Quoted(Utf8(at.definition->Name)) + " ist " +
            error::Quoted(Utf8(flag)) +
            ", nicht genau „J“: der Parameter wird nicht bezeichnet. Soll er bezeichnet "
            "werden, schreiben Sie „J“; sonst lassen Sie das Feld leer.");
  }

  void CheckNamesAcrossRows() {
    // Per section: name -> its first and last row; rows of one name are chained in file
    // order, so that only a name that stands more than once costs more than a lookup.
    struct Rows {
      size_t first, last;
    };
    std::unordered_map<std::u16string_view, Rows> bySection[2];
    std::vector<size_t> next(rows_.size(), 0);  // the next row of the same name; 0 for none
    for (auto& map : bySection) map.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
      auto [it, fresh] =
          bySection[Index(rows_[i].group)].try_emplace(rows_[i].definition->Name, Rows{i, i});
      if (!fresh) next[std::exchange(it->second.last, i)] = i;
    }
    const auto linesFrom = [&](size_t i) {
      std::vector<int> lines;
      for (;; i = next[i]) {
        lines.push_back(rows_[i].line);
        if (next[i] == 0) return lines;
      }
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
      const DefinitionAt& at = rows_[i];
      const Rows same = bySection[Index(at.group)].at(at.definition->Name);
      if (same.first != i) WarnOfDuplicate(at, linesFrom(same.first));
      if (at.group == ParamGroup::Additional && same.first == i) {
        const auto main = bySection[0].find(at.definition->Name);
        if (main != bySection[0].end())
          NoteBothSections(at, linesFrom(main->second.first), rows_[same.last].line);
      }
    }
    byFolded_.reserve(rows_.size());
    for (const DefinitionAt& at : rows_) {
      const auto [it, fresh] = byFolded_.emplace(at.definition->Name, &at);
      if (!fresh && it->second->definition->Name != at.definition->Name)
        Add(at.line, 1, Code::NamesDifferInCaseOnly, at.definition->Name,
            "Der Name " + error::Quoted(Utf8(at.definition->Name)) + " unterscheidet sich von " +
                error::Quoted(Utf8(it->second->definition->Name)) + " (Zeile " +
                std::to_string(it->second->line) +
                ") nur in Groß- und Kleinschreibung. Das CAD-System hält beide für denselben "
                "Parameter, paramkey nicht.");
    }
  }

  void WarnOfDuplicate(const DefinitionAt& at, const std::vector<int>& lines) {
    Add(at.line, 1, Code::NameTwiceInSection, at.definition->Name,
        "Der Name " + error::Quoted(Utf8(at.definition->Name)) + " steht mehrmals unter den " +
            SectionWord(at.group) + " (Zeilen " + Lines(lines) +
            "). Der Wert aus der Parameterliste geht an Zeile " + std::to_string(lines.back()) +
            "; jede andere Zeile erscheint zusätzlich mit ihrer Vorgabe.");
  }

  void NoteBothSections(const DefinitionAt& at, const std::vector<int>& lines, int winner) {
    Add(at.line, 1, Code::NameInBothSections, at.definition->Name,
        "Der Name " + error::Quoted(Utf8(at.definition->Name)) +
            " steht auch unter den Hauptparametern (Zeile" + (lines.size() > 1 ? "n " : " ") +
            Lines(lines) +
            ") und zählt als Zusatzparameter: der Wert aus der Parameterliste geht "
            "an Zeile " +
            std::to_string(winner) + ".");
  }

  void CheckListed(int row) {
    if (row > static_cast<int>(listed_.size())) return;
    const ListedAt& at = listed_[row - 1];
    const ParamRecord& e = tables_.Entry(row);
    if (e.Group == ParamGroup::Special) {
      CheckSpecialAgainstCase(at, e);
      return;
    }
    const int lineOfDefinition = lineOf_[Index(e.Group)][e.Number - 1];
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

  Report& report_;
  std::string file_;  // the file being read
  std::string definitionFile_;
  ParamTables tables_;
  std::vector<int> lineOf_[2];             // line of each definition row, per section
  std::vector<std::u16string> flagOf_[2];  // the flag field of each row, per section
  std::vector<DefinitionAt> rows_;
  std::vector<ListedAt> listed_;
  // The first definition of each name regardless of case.
  std::unordered_map<std::u16string_view, const DefinitionAt*, FoldedHash, FoldedEqual> byFolded_;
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
