/*
 * Checks a field's raw bytes and hands back the first fault found, or an empty optional, and
 * leaves it to the caller to refuse or report. Names pass an emptiness test and then the value
 * rules, which scan the characters first and look for a leading "#" second. Types share the
 * character scan but are then matched against a fixed word list. Which bytes count as controls or
 * no-break spaces follows the code page active at the call.
 */
#include "output/field_rules.h"

#include <algorithm>
#include <array>

#include "error/user_error.h"
#include "text/byte_scan.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/file_text.h"

namespace paramkey::output {
namespace {

// The first fault in byte order wins: in "a\n;" the line break at 1 is reported, not the semicolon
// at 2.
std::optional<FieldProblem> CheckCharacters(std::string_view field, const text::CodePage& page) {
  // Printable ASCII other than ";" is never a fault: skipped a word at a time, also after
  // each umlaut.
  for (size_t i = text::FindNotPrintableOr(field, 0, ';'); i < field.size();
       i = text::FindNotPrintableOr(field, i + 1, ';')) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c == ';')
      return FieldProblem{
          FieldFault::Semicolon, i,
          "enthält ein Semikolon („;“). Das CAD-System liest es als Feldende und "
          "würde den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon."};
    if (c == '\r' || c == '\n')
      return FieldProblem{FieldFault::LineBreak, i,
                          "enthält einen Zeilenumbruch, der die Mapkey-Datei zerstören würde. "
                          "Bitte entfernen Sie ihn."};
    // CR and LF have returned above with their own message, and a tab is allowed in a field. A
    // byte that passes all three tests, such as an umlaut, is stepped over.
    if (c != '\t' && page.IsControl(c))
      return FieldProblem{FieldFault::ControlCharacter, i,
                          "enthält das Steuerzeichen " + text::CharacterName(field, i) +
                              ", das die Mapkey-Datei zerstören würde. Bitte entfernen Sie es."};
  }
  return std::nullopt;
}

// A no-break space looks like a blank to whoever reads the file, and the CAD system skips it
// like one before a "#".
std::optional<FieldProblem> CheckLeadingHash(std::string_view field, const text::CodePage& page) {
  size_t first = 0;
  // The bounds test guards both reads of field[first]. An empty or all-blank field ends at its
  // size and has no fault; " \t#x" stops at 2, the position reported.
  while (first < field.size() && (field[first] == ' ' || field[first] == '\t' ||
                                  page.IsNoBreakSpace(static_cast<unsigned char>(field[first]))))
    ++first;
  if (first < field.size() && field[first] == '#')
    return FieldProblem{FieldFault::LeadingHash, first,
                        "beginnt mit „#“. Das CAD-System würde das Feld als Menübefehl "
                        "ausführen. Bitte entfernen Sie das „#“ am Anfang."};
  return std::nullopt;
}

}  // namespace

// True for an empty name as well, so emptiness has to be tested separately.
bool IsPlainName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), IsPlainNameCharacter);
}

// Strips spaces only, not tabs, and returns a view into the argument's bytes, which must outlive
// it.
std::string_view TrimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  // Without this return an all-blank text would pass npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::optional<FieldProblem> CheckValue(std::string_view value) {
  const auto& page = text::ActiveCodePage();
  // A character fault outranks the "#": "#a;b" is reported as a semicolon at 2.
  if (auto problem = CheckCharacters(value, page)) return problem;
  return CheckLeadingHash(value, page);
}

std::optional<FieldProblem> CheckName(std::string_view name) {
  // Needed here because CheckValue accepts an empty field.
  if (name.empty())
    return FieldProblem{FieldFault::EmptyName, 0,
                        "fehlt. Das CAD-System würde einen Parameter ohne Namen anlegen wollen "
                        "und die Wiedergabe abbrechen. Bitte geben Sie in der Definitionsdatei "
                        "einen Namen an."};
  return CheckValue(name);
}

std::optional<FieldProblem> CheckType(std::string_view type) {
  // Run before the word list, so that "REAL;" is reported as a semicolon and not as an unknown
  // type. A leading "#" needs no test of its own, since "#STRING" matches no word.
  if (auto problem = CheckCharacters(type, text::ActiveCodePage())) return problem;
  static constexpr std::array<std::string_view, 4> kTypes{"STRING", "INTEGER", "REAL NUMBER",
                                                          "YES NO"};
  const std::string_view word = TrimBlanks(type);
  for (std::string_view known : kTypes)
    if (text::SameIgnoringCase(word, known)) return std::nullopt;
  // The whole word is at fault, hence position 0. The message quotes the type untrimmed, with its
  // blanks.
  return FieldProblem{
      FieldFault::UnknownType, 0,
      (word.empty() ? std::string("ist leer") : "ist " + text::Quoted(text::FileText(type))) +
          ", keiner der Typen STRING, INTEGER, REAL NUMBER und YES NO. Das "
          "CAD-System würde ihn als Menübefehl ausführen. Bitte tragen Sie in "
          "der Definitionsdatei einen dieser Typen ein."};
}

}  // namespace paramkey::output
