#include "check/definition_rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "output/type_fit.h"
#include "text/byte_scan.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/number.h"

namespace paramkey::check {
namespace {

using output::FieldFault;
using output::FieldProblem;

// The CAD system takes parameter names of at most this many characters.
constexpr size_t kMaxNameLength = 31;

// Two faults share a code: a line break counts as a control character. A new FieldFault needs its
// own case, or it would be reported as an empty name.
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
  }
  return Code::EmptyName;  // not reached: the switch names every fault
}

// Plain ASCII ranges, independent of the locale: an umlaut is no letter here.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a type that CheckType has let pass, or a value, is `word`, in any case.
// A type word as the CAD system knows it: "real number" is REAL NUMBER.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// "Der Typ des Parameters „X“ " before a message of the writer's field rules.
std::string About(const char* field, std::string_view name) {
  // Ends without a blank, so callers put one before what follows.
  return std::string(field) + (name.empty() ? " des Parameters ohne Namen"
                                            : " des Parameters " + error::Quoted(Utf8(name)));
}

// One definition line; the checks below add to `findings` in the order of the fields.
class DefinitionRules {
 public:
  DefinitionRules(const DefinitionAt& at, Findings& findings) : at_(at), findings_(findings) {}

  void Check() {
    // The names-across-rows rules say that such a row adds nothing; the rest is moot.
    if (!at_.shown) return;
    // Each column is the one before plus the field's length and one for the bar. For
    // "D1|Breite|INTEGER|5|J" the fields begin at 1, 4, 11, 19 and 21. This holds only while the
    // definition keeps its fields untrimmed.
    const data::Definition& d = *at_.definition;
    const int nameColumn = 1;
    const int captionColumn = nameColumn + static_cast<int>(d.name.size()) + 1;
    const int typeColumn = captionColumn + static_cast<int>(d.caption.size()) + 1;
    const int defaultColumn = typeColumn + static_cast<int>(d.type.size()) + 1;
    const int flagColumn = defaultColumn + static_cast<int>(d.defaultValue.size()) + 1;

    if (auto p = output::CheckName(d.name))
      Refuse(nameColumn, "Der Name", *p);
    else
      CheckCadName(nameColumn);
    CheckCaption(captionColumn);
    // Kept for the default below: against a refused type there is nothing to measure it by.
    const auto typeProblem = output::CheckType(d.type);
    if (typeProblem)
      Refuse(typeColumn, "Der Typ", *typeProblem);
    else
      WarnOfBlanks(typeColumn, d.type, "Der Typ",
                   "paramkey schreibt ihn ohne die Leerzeichen; die Datei zeigt also nicht genau, "
                   "was in der Mapkey-Datei steht.");
    // The default gets one finding at most: what the writer refuses is not also held against the
    // type. With listedOn at 0 the default itself would be written, so the refusal stands;
    // otherwise it becomes a warning that names the listing's line.
    if (auto p = output::CheckValue(d.defaultValue)) {
      if (at_.listedOn == 0)
        Refuse(defaultColumn, "Die Vorgabe", *p);
      else
        WarnOfReplacedDefault(defaultColumn, *p);
    } else if (!typeProblem)
      CheckDefaultFitsType(defaultColumn);
    CheckFlag(flagColumn);
  }

 private:
  void Add(int column, Code code, std::string message) {
    findings_.Add(at_.line, column, code, at_.definition->name, std::move(message));
  }

  // The fault's position counts from 0 within the field, so it is added to the field's column:
  // position 3 in a field at column 19 gives column 22.
  void Refuse(int column, const char* field, const FieldProblem& p) {
    const std::string_view name = at_.definition->name;
    // An empty name has nothing to name the parameter by.
    Add(column + static_cast<int>(p.position), CodeOf(p.fault),
        p.fault == FieldFault::EmptyName ? "Der Name " + p.message
                                         : About(field, name) + " " + p.message);
  }

  void WarnOfReplacedDefault(int column, const FieldProblem& p) {
    Add(column + static_cast<int>(p.position), Code::RefusedDefaultGivenByListing,
        About("Die Vorgabe", at_.definition->name) + " " + p.message +
            " Für dieses Modell schreibt paramkey trotzdem, denn die Parameterliste gibt den "
            "Wert (Zeile " +
            std::to_string(at_.listedOn) +
            "); bei einem Modell ohne den Parameter bricht das Schreiben ab.");
  }

  // One finding per field, even with blanks at both ends; the leading one wins. "D1 " at column 1
  // is reported at column 3, its last character. Only the space counts, not a tab.
  void WarnOfBlanks(int column, std::string_view field, const char* subject, const char* why) {
    if (field.empty() || (field.front() != ' ' && field.back() != ' ')) return;
    const int at0 = field.front() == ' ' ? 0 : static_cast<int>(field.size()) - 1;
    Add(column + at0, Code::BlankAroundField,
        About(subject, at_.definition->name) + (field.front() == ' ' ? " beginnt" : " endet") +
            " mit einem Leerzeichen. " + why + " Bitte entfernen Sie es.");
  }

  // What the CAD system takes as a parameter name; the blanks around it are PK207's.
  void CheckCadName(int column) {
    const std::string_view name = at_.definition->name;
    WarnOfBlanks(column, name, "Der Name",
                 "paramkey vergleicht Namen genau, Leerzeichen eingeschlossen, und findet den "
                 "Parameter der Liste nicht.");
    // The rules below judge the name without its outer blanks, which have had their warning. An
    // all-blank name must stop here, because front() of an empty view is undefined.
    const std::string_view word = output::TrimBlanks(name);
    if (word.empty()) return;
    // Only trimmed blanks stand before the word, so the first match of its first character is its
    // start: " D1" at column 1 gives column 2.
    const int start = column + static_cast<int>(name.find(word.front()));
    const auto subject = [&] { return About("Der Name", name); };
    // Points at the first character too many: a name of 33 characters from column 1 is reported at
    // column 32. The checks that follow still run, so one name can have several findings.
    if (word.size() > kMaxNameLength)
      Add(start + static_cast<int>(kMaxNameLength), Code::NameTooLong,
          subject() + " ist " + std::to_string(word.size()) +
              " Zeichen lang; das CAD-System nimmt "
              "höchstens " +
              std::to_string(kMaxNameLength) + ".");
    // Only the first bad character is reported, at its own column.
    const auto bad = std::find_if_not(word.begin(), word.end(), output::IsPlainNameCharacter);
    if (bad != word.end()) {
      const size_t i = static_cast<size_t>(bad - word.begin());
      Add(start + static_cast<int>(i), Code::CharacterInName,
          subject() + " enthält das Zeichen " + error::Quoted(Utf8(word.substr(i, 1))) + " (" +
              text::CharacterName(word, i) +
              "); das CAD-System nimmt nur Buchstaben A bis Z, Ziffern und „_“.");
    }
    // Separate from the character rule, since a digit may stand in a name but not begin it: "1A"
    // is caught here.
    if (!IsAsciiLetter(word.front()))
      Add(start, Code::NameWithoutLeadingLetter,
          subject() +
              " beginnt nicht mit einem Buchstaben; das CAD-System nimmt ihn nicht als "
              "Parameternamen.");
  }

  // The caption never reaches the mapkey file, so ";" and "#" are harmless there; a control
  // character only garbles the label of the list window.
  void CheckCaption(int column) {
    const std::string_view caption = at_.definition->caption;
    const auto& page = text::ActiveCodePage();
    // Printable ASCII is skipped a word at a time.
    const auto from =
        caption.begin() + static_cast<std::ptrdiff_t>(text::FindNotPrintableOr(caption, 0, '\x7F'));
    // A tab is let pass. The cast matters because bytes above 0x7F are negative where char is
    // signed.
    const auto c = std::find_if(from, caption.end(), [&](char ch) {
      return ch != '\t' && page.IsControl(static_cast<unsigned char>(ch));
    });
    if (c == caption.end()) return;
    // Counted from the start of the caption, not from where the search began, so that the column
    // is right.
    const size_t i = static_cast<size_t>(c - caption.begin());
    Add(column + static_cast<int>(i), Code::ControlCharacterInCaption,
        About("Die Beschriftung", at_.definition->name) + " enthält das Steuerzeichen " +
            text::CharacterName(caption, i) +
            ", das die Liste nicht lesbar anzeigt. Bitte entfernen Sie es.");
  }

  // By the rule the windows mark by (output/type_fit.h), so that a default the check passes
  // is never marked there.
  void CheckDefaultFitsType(int column) {
    const data::Definition& d = *at_.definition;
    const output::TypeFit fit = output::FitOfType(d.type, d.defaultValue);
    if (fit == output::TypeFit::Fits) return;
    Add(column, Code::DefaultNotOfType,
        About("Die Vorgabe", d.name) + " ist " + error::Quoted(Utf8(d.defaultValue)) +
            ", der Typ " + Upper(output::TrimBlanks(d.type)) + " verlangt " +
            output::Wanted(fit, d.type) + ". Das CAD-System wird den Wert nicht annehmen.");
  }

  // The flag is compared as it stands, so "j" and "J " are both reported.
  void CheckFlag(int column) {
    const std::string_view flag = at_.flag;
    if (flag.empty() || flag == "J") return;
    // An explicit "no" is what it says.
    static constexpr std::array<std::string_view, 6> kNo{"N", "n", "NEIN", "Nein", "nein", "-"};
    // Here outer blanks are dropped first, so " N " is silent; a spelling outside the list, such
    // as "nEIN", is reported.
    if (std::find(kNo.begin(), kNo.end(), output::TrimBlanks(flag)) != kNo.end()) return;
    Add(column, Code::FlagNotExactlyJ,
        "Das Kennzeichen des Parameters " + error::Quoted(Utf8(at_.definition->name)) + " ist " +
            error::Quoted(Utf8(flag)) +
            ", nicht genau „J“: der Parameter wird nicht bezeichnet. Soll er bezeichnet "
            "werden, schreiben Sie „J“; sonst lassen Sie das Feld leer.");
  }

  // Both are references, so the object must not outlive the row or the findings it was given.
  const DefinitionAt& at_;
  Findings& findings_;
};

}  // namespace

// Lets the listing rules give a refused name or value the same code as the same fault in a
// definition.
Code CodeOfRefusal(FieldFault fault) {
  return CodeOf(fault);
}

void CheckDefinition(const DefinitionAt& at, Findings& findings) {
  DefinitionRules(at, findings).Check();
}

}  // namespace paramkey::check
