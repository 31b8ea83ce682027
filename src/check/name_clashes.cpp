#include "check/name_clashes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "error/user_error.h"

namespace paramkey::check {
namespace {

// "unter den …"
const char* SectionWord(data::ParamGroup group) {
  return group == data::ParamGroup::Main ? "Hauptparametern" : "Zusatzparametern";
}

std::string Lines(const std::vector<int>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) s += i + 1 == lines.size() ? " und " : ", ";
    s += std::to_string(lines[i]);
  }
  return s;
}

// Where start-up shows a name defined more than once, and that this row adds nothing: its
// default and its flag are never used.
std::string ShownOnce(const DefinitionAt& shown, const DefinitionAt& at) {
  return std::string(" paramkey zeigt ihn einmal, als ") +
         (shown.group == data::ParamGroup::Main ? "Hauptparameter" : "Zusatzparameter") +
         " nach Zeile " + std::to_string(shown.line) + "; die Definition in Zeile " +
         std::to_string(at.line) + " fügt nichts hinzu, weder Vorgabe noch Kennzeichen.";
}

void WarnOfDuplicate(Findings& findings, const DefinitionAt& at, const std::vector<int>& lines,
                     const DefinitionAt& shown) {
  findings.Add(at.line, 1, Code::NameTwiceInSection, at.definition->name,
               "Der Name " + error::Quoted(Utf8(at.definition->name)) +
                   " steht mehrmals unter den " + SectionWord(at.group) + " (Zeilen " +
                   Lines(lines) + ")." + ShownOnce(shown, at));
}

void NoteBothSections(Findings& findings, const DefinitionAt& at, const std::vector<int>& lines,
                      const DefinitionAt& shown) {
  findings.Add(at.line, 1, Code::NameInBothSections, at.definition->name,
               "Der Name " + error::Quoted(Utf8(at.definition->name)) +
                   " steht auch unter den Hauptparametern (Zeile" +
                   (lines.size() > 1 ? "n " : " ") + Lines(lines) + ")." + ShownOnce(shown, at));
}

}  // namespace

FirstByFoldedName CheckNamesAcrossRows(const std::vector<DefinitionAt>& rows,
                                       const data::ParamTables& tables, Findings& findings) {
  // The tables know each name's first row across both sections (rows are numbered as they
  // number them); only an additional row whose name the main section has too needs an index
  // of its own section. Rows of one name in a section are chained in file order, so that only
  // a name that stands more than once costs more than a lookup.
  const int mainCount = tables.MainCount();
  const auto nameOf = [&](int number) -> std::string_view {
    return rows[static_cast<size_t>(number - 1)].definition->name;
  };
  std::optional<data::NameIndex> additionalAlsoMain;  // made when first needed
  // Row numbers fit 32 bits: a section holds at most kMaxRows.
  std::vector<uint32_t> first(rows.size());    // the first row of the same name in its section
  std::vector<int> main(rows.size());          // the main row that shows the name; 0 for none
  std::vector<uint32_t> next(rows.size(), 0);  // the next row of the same name; 0 for none
  std::vector<uint32_t> last(rows.size());     // of a first row: the last of its name so far
  // A row the lists show is the first of its name in both sections: only the others are
  // looked up.
  std::vector<bool> firstOfName(rows.size(), false);
  for (const int row : tables.ShownRows(data::ParamGroup::Main))
    firstOfName[static_cast<size_t>(row - 1)] = true;
  for (const int row : tables.ShownRows(data::ParamGroup::Additional))
    firstOfName[static_cast<size_t>(mainCount + row - 1)] = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string_view name = rows[i].definition->name;
    const int found = firstOfName[i] ? static_cast<int>(i) + 1 : tables.FirstDefinition(name);
    const int defined = found != 0 ? found : static_cast<int>(i) + 1;  // the rows are the tables'

    main[i] = defined <= mainCount ? defined : 0;
    int firstNumber = defined;
    if (rows[i].group == data::ParamGroup::Additional && main[i] != 0) {
      if (!additionalAlsoMain)
        additionalAlsoMain.emplace(rows.size() - static_cast<size_t>(mainCount));
      int& number = additionalAlsoMain->Number(name, nameOf);
      if (number == 0) number = static_cast<int>(i) + 1;
      firstNumber = number;
    }
    const auto row = static_cast<uint32_t>(i);
    first[i] = static_cast<uint32_t>(firstNumber - 1);
    if (first[i] != row)
      next[std::exchange(last[first[i]], row)] = row;
    else
      last[i] = row;
  }
  FirstByFoldedName byFolded(rows);
  const auto linesFrom = [&](size_t i) {
    std::vector<int> lines;
    for (;; i = next[i]) {
      lines.push_back(rows[i].line);
      if (next[i] == 0) return lines;
    }
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const DefinitionAt& at = rows[i];
    // Start-up shows the name at its first row, a main one before an additional one.
    const DefinitionAt& shown = rows[main[i] != 0 ? static_cast<size_t>(main[i] - 1) : first[i]];
    if (first[i] != i)
      WarnOfDuplicate(findings, at, linesFrom(first[i]), shown);
    else if (at.group == data::ParamGroup::Additional && main[i] != 0)
      NoteBothSections(findings, at, linesFrom(static_cast<size_t>(main[i] - 1)), shown);
    if (i + data::kPrefetchAhead < rows.size()) byFolded.Prefetch(i + data::kPrefetchAhead);
    const DefinitionAt& folded = byFolded.Add(i);
    if (folded.definition->name != at.definition->name)
      findings.Add(at.line, 1, Code::NamesDifferInCaseOnly, at.definition->name,
                   "Der Name " + error::Quoted(Utf8(at.definition->name)) +
                       " unterscheidet sich von " + error::Quoted(Utf8(folded.definition->name)) +
                       " (Zeile " + std::to_string(folded.line) +
                       ") nur in Groß- und Kleinschreibung. Das CAD-System hält beide für "
                       "denselben Parameter, paramkey nicht.");
  }
  return byFolded;
}

}  // namespace paramkey::check
