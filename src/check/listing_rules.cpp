#include "check/listing_rules.h"

#include <algorithm>
#include <string>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "text/case_fold.h"
#include "text/code_page.h"

namespace paramkey::check {
namespace {

// A definition's type, which CheckType has let pass and so is one of the four ASCII type
// words, against the listing's type word.
bool SameType(std::string_view defined, std::string_view listed) {
  return text::SameIgnoringCase(output::TrimBlanks(defined), listed);
}

// A listed name that misses a definition only by case becomes a special parameter, and
// the definition gets its default: the model's value is lost without a word.
void CheckSpecialAgainstCase(const ListedAt& at, const data::ParamRecord& e,
                             const DefinitionFile& definitions, Findings& findings) {
  const auto it = definitions.byFolded.find(e.name);
  if (it == definitions.byFolded.end()) return;
  findings.Add(at.line, 1, Code::ListedNameDiffersInCaseOnly, e.name,
               "Der Parameter " + error::Quoted(Utf8(e.name)) + " unterscheidet sich von " +
                   error::Quoted(Utf8(it->second->definition->name)) + " (" +
                   error::Quoted(definitions.name) + ", Zeile " + std::to_string(it->second->line) +
                   ") nur in Groß- und Kleinschreibung. paramkey führt ihn als "
                   "Spezialparameter, und " +
                   error::Quoted(Utf8(it->second->definition->name)) + " erhält seine Vorgabe.");
}

}  // namespace

void NoteSkippedLine(int line, data::SkippedLine why, std::string_view name, Findings& findings) {
  const bool named = why == data::SkippedLine::NoType;
  findings.Add(
      line, 1, Code::SkippedListingLine, named ? name : std::string_view(),
      named ? "Die Zeile nennt nach dem Namen " + error::Quoted(Utf8(name)) +
                  " keinen Typ und keinen Wert; paramkey überliest sie. Ein definierter Parameter "
                  "erhält dann seine Vorgabe."
            : "Nach dem ersten Wort steht kein Leerzeichen (Tabulatoren zählen nicht); paramkey "
              "überliest die Zeile. Ein definierter Parameter erhält dann seine Vorgabe.");
}

void NoteEmptyValue(int line, int column, data::EmptyValue why, std::string_view name,
                    Findings& findings) {
  findings.Add(line, column, Code::EmptyListedValue, name,
               "Der Wert des Parameters " + error::Quoted(Utf8(name)) +
                   (why == data::EmptyValue::Quoted
                        ? " ist leer (zwei Anführungszeichen)."
                        : " fehlt nach dem Typ; paramkey nimmt einen leeren Wert."));
}

void CheckListed(const ListedAt& at, const data::ParamRecord& e, const data::ParamTables& tables,
                 const DefinitionFile& definitions, Findings& findings) {
  if (e.group == data::ParamGroup::Special) {
    CheckSpecialAgainstCase(at, e, definitions, findings);
    return;
  }
  const int lineOfDefinition = definitions.lineOf[SectionIndex(e.group)][e.number - 1];
  const data::Definition& d = tables.Definitions(e.group)[e.number - 1];
  if (output::CheckType(d.type)) return;  // already an error at the definition
  if (SameType(d.type, at.type)) return;
  findings.Add(at.line, at.typeColumn, Code::ListedTypeDiffers, e.name,
               "Der Parameter " + error::Quoted(Utf8(e.name)) + " hat in der Liste den Typ " +
                   error::Quoted(Utf8(at.type)) + ", in " + error::Quoted(definitions.name) +
                   " (Zeile " + std::to_string(lineOfDefinition) + ") den Typ " +
                   error::Quoted(Utf8(output::TrimBlanks(d.type))) +
                   ". paramkey schreibt den Typ der Definitionsdatei in die Mapkey-Datei.");
}

void CountGroups(const data::ParamTables& tables, Findings& findings) {
  findings.Add(
      0, 0, Code::GroupCounts, {},
      "Beim Start zeigt paramkey " +
          std::to_string(tables.ShownRows(data::ParamGroup::Main).size()) + " Hauptparameter, " +
          std::to_string(tables.ShownRows(data::ParamGroup::Additional).size()) +
          " Zusatzparameter und " + std::to_string(tables.SpecialCount()) + " Spezialparameter.");
}

}  // namespace paramkey::check
