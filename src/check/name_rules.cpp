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
  // Per section: name -> its first and last row; rows of one name are chained in file
  // order, so that only a name that stands more than once costs more than a lookup.
  struct Rows {
    size_t first, last;
  };
  std::unordered_map<std::string_view, Rows> bySection[2];
  std::vector<size_t> next(rows.size(), 0);  // the next row of the same name; 0 for none
  for (auto& map : bySection) map.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto [it, fresh] =
        bySection[SectionIndex(rows[i].group)].try_emplace(rows[i].definition->name, Rows{i, i});
    if (!fresh) next[std::exchange(it->second.last, i)] = i;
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
    const Rows same = bySection[SectionIndex(at.group)].at(at.definition->name);
    // Start-up shows the name at its first row, a main one before an additional one.
    const auto main = bySection[0].find(at.definition->name);
    const DefinitionAt& shown = rows[main != bySection[0].end() ? main->second.first : same.first];
    if (same.first != i)
      WarnOfDuplicate(findings, at, linesFrom(same.first), shown);
    else if (at.group == data::ParamGroup::Additional && main != bySection[0].end())
      NoteBothSections(findings, at, linesFrom(main->second.first), shown);
  }
  FirstByFoldedName byFolded;
  byFolded.reserve(rows.size());
  for (const DefinitionAt& at : rows) {
    const auto [it, fresh] = byFolded.emplace(at.definition->name, &at);
    if (!fresh && it->second->definition->name != at.definition->name)
      findings.Add(
          at.line, 1, Code::NamesDifferInCaseOnly, at.definition->name,
          "Der Name " + error::Quoted(Utf8(at.definition->name)) + " unterscheidet sich von " +
              error::Quoted(Utf8(it->second->definition->name)) + " (Zeile " +
              std::to_string(it->second->line) +
              ") nur in Groß- und Kleinschreibung. Das CAD-System hält beide für denselben "
              "Parameter, paramkey nicht.");
  }
  return byFolded;
}

}  // namespace paramkey::check
