#include "check/listing_rules.h"

#include <algorithm>
#include <string>
#include <utility>

#include "check/definition_rules.h"
#include "error/user_error.h"
#include "output/field_rules.h"
#include "text/case_fold.h"
#include "text/code_page.h"

namespace paramkey::check {
namespace {

// A definition's type against the listing's type word. The same word passes whatever the
// definition's type is: a type that CheckType refuses is an error at the definition anyway.
bool SameType(std::string_view defined, std::string_view listed) {
  return text::SameIgnoringCase(output::TrimBlanks(defined), listed);
}

// A listed name that misses a definition only by case becomes a special parameter, and
// the definition gets its default: the model's value is lost without a word.
void CheckSpecialAgainstCase(const ListedAt& at, const data::ParamRecord& e,
                             const DefinitionFile& definitions, Findings& findings) {
  const DefinitionAt* first = definitions.byFolded.Find(e.name);
  if (!first) return;
  findings.Add(
      at.line, 1, Code::ListedNameDiffersInCaseOnly, e.name,
      "Der Parameter " + text::Quoted(text::FileText(e.name)) + " unterscheidet sich von " +
          text::Quoted(text::FileText(first->definition->name)) + " (" +
          error::Quoted(definitions.name) + ", Zeile " + std::to_string(first->line) +
          ") nur in Groß- und Kleinschreibung. paramkey führt ihn als "
          "Spezialparameter, und " +
          text::Quoted(text::FileText(first->definition->name)) + " erhält seine Vorgabe.");
}

// The place of byte `position` of a value that begins at `column` of `line`: an unquoted
// value of a file with LF line ends runs on over its LF.
std::pair<int, int> PlaceInValue(std::string_view value, size_t position, int line, int column) {
  const std::string_view before = value.substr(0, position);
  const size_t lastLf = before.rfind('\n');
  if (lastLf == std::string_view::npos) return {line, column + static_cast<int>(position)};
  return {line + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
          static_cast<int>(position - lastLf)};
}

// What the writer refuses of what the listing gives: every listed value is written, and so is
// the name of a special parameter (a defined one has its definition's name, checked there).
void CheckWrittenFields(const ListedAt& at, const data::ParamRecord& e, Findings& findings) {
  // Worded only for a finding: most entries have none.
  const auto subject = [&] {
    return e.name.empty() ? std::string(" des Parameters ohne Namen")
                          : " des Parameters " + text::Quoted(text::FileText(e.name));
  };
  if (e.group == data::ParamGroup::Special)
    if (auto p = output::CheckName(e.name))
      findings.Add(at.line, at.nameColumn + static_cast<int>(p->position), CodeOfRefusal(p->fault),
                   e.name, "Der Name" + subject() + " " + p->message);
  if (auto p = output::CheckValue(e.value)) {
    const auto [line, column] = PlaceInValue(e.value, p->position, at.line, at.valueColumn);
    findings.Add(line, column, CodeOfRefusal(p->fault), e.name,
                 "Der Wert" + subject() + " " + p->message);
  }
}

}  // namespace

void NoteSkippedLine(int line, data::SkippedLine why, std::string_view name, Findings& findings) {
  const bool named = why == data::SkippedLine::NoType;
  findings.Add(
      line, 1, Code::SkippedListingLine, named ? name : std::string_view(),
      named ? "Die Zeile nennt nach dem Namen " + text::Quoted(text::FileText(name)) +
                  " keinen Typ und keinen Wert; paramkey überliest sie. Ein definierter Parameter "
                  "erhält dann seine Vorgabe."
            : "Nach dem ersten Wort steht kein Leerzeichen (Tabulatoren zählen nicht); paramkey "
              "überliest die Zeile. Ein definierter Parameter erhält dann seine Vorgabe.");
}

void NoteEmptyValue(int line, int column, data::EmptyValue why, std::string_view name,
                    Findings& findings) {
  findings.Add(line, column, Code::EmptyListedValue, name,
               "Der Wert des Parameters " + text::Quoted(text::FileText(name)) +
                   (why == data::EmptyValue::Quoted
                        ? " ist leer (zwei Anführungszeichen)."
                        : " fehlt nach dem Typ; paramkey nimmt einen leeren Wert."));
}

void CheckListed(const ListedAt& at, const data::ParamRecord& e, const data::ParamTables& tables,
                 const DefinitionFile& definitions, Findings& findings) {
  CheckWrittenFields(at, e, findings);
  if (e.group == data::ParamGroup::Special) {
    CheckSpecialAgainstCase(at, e, definitions, findings);
    return;
  }
  const int lineOfDefinition = definitions.lineOf[SectionIndex(e.group)][e.number - 1];
  const data::Definition& d = tables.Definitions(e.group)[e.number - 1];
  if (SameType(d.type, at.type)) return;
  if (output::CheckType(d.type)) return;  // already an error at the definition
  findings.Add(at.line, at.typeColumn, Code::ListedTypeDiffers, e.name,
               "Der Parameter " + text::Quoted(text::FileText(e.name)) +
                   " hat in der Liste den Typ " + text::Quoted(text::FileText(at.type)) + ", in " +
                   error::Quoted(definitions.name) + " (Zeile " + std::to_string(lineOfDefinition) +
                   ") den Typ " + text::Quoted(text::FileText(output::TrimBlanks(d.type))) +
                   ". paramkey schreibt den Typ der Definitionsdatei in die Mapkey-Datei.");
}

void CountGroups(const data::ParamTables& tables, Outcome outcome, Findings& findings) {
  if (outcome == Outcome::Stops) {
    findings.Add(0, 0, Code::GroupCounts, {},
                 "Beim Start bricht paramkey mit dem ersten Fehler oben ab: es zeigt keine "
                 "Parameter und schreibt keine Mapkey-Datei.");
    return;
  }
  std::string counts =
      "Beim Start zeigt paramkey " +
      std::to_string(tables.ShownRows(data::ParamGroup::Main).size()) + " Hauptparameter, " +
      std::to_string(tables.ShownRows(data::ParamGroup::Additional).size()) +
      " Zusatzparameter und " + std::to_string(tables.SpecialCount()) + " Spezialparameter.";
  if (outcome == Outcome::RefusesToWrite)
    counts +=
        " PARAMETER SETZEN und --batch schreiben aber keine Mapkey-Datei, solange die Fehler "
        "oben bestehen.";
  findings.Add(0, 0, Code::GroupCounts, {}, std::move(counts));
}

}  // namespace paramkey::check
