#include "check/name_rules.h"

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

FirstByFoldedName CheckNamesAcrossRows(const std::vector<DefinitionAt>& rows, Findings& findings) {
  // Per section: name -> its first row, through one flat index over the rows' names; rows of
  // one name are chained in file order, so that only a name that stands more than once costs
  // more than a lookup. Regardless of case: the first row of each name.
  const auto nameOf = [&](int number) -> std::string_view {
    return rows[static_cast<size_t>(number - 1)].definition->name;
  };
  data::NameIndex bySection[2] = {data::NameIndex(rows.size()), data::NameIndex(rows.size())};
  std::vector<size_t> first(rows.size());    // the first row of the same name in its section
  std::vector<size_t> next(rows.size(), 0);  // the next row of the same name; 0 for none
  std::vector<size_t> last(rows.size());     // of a first row: the last of its name so far
  FirstByFoldedName byFolded(rows);
  for (size_t i = 0; i < rows.size(); ++i) {
    int& number = bySection[SectionIndex(rows[i].group)].Number(rows[i].definition->name, nameOf);
    if (number == 0) number = static_cast<int>(i) + 1;
    first[i] = static_cast<size_t>(number - 1);
    if (first[i] != i)
      next[std::exchange(last[first[i]], i)] = i;
    else
      last[i] = i;
  }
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
    const int main = at.group == data::ParamGroup::Main
                         ? static_cast<int>(first[i]) + 1
                         : bySection[0].Find(at.definition->name, nameOf);
    const DefinitionAt& shown = rows[main != 0 ? static_cast<size_t>(main - 1) : first[i]];
    if (first[i] != i)
      WarnOfDuplicate(findings, at, linesFrom(first[i]), shown);
    else if (at.group == data::ParamGroup::Additional && main != 0)
      NoteBothSections(findings, at, linesFrom(static_cast<size_t>(main - 1)), shown);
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
