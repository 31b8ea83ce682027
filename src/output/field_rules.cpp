#include "output/field_rules.h"

#include <array>

#include "error/user_error.h"
#include "text/case_fold.h"
#include "text/code_page.h"

namespace paramkey::output {
namespace {

std::optional<FieldProblem> CheckCharacters(std::u16string_view field) {
  const auto& page = text::ActiveCodePage();
  for (size_t i = 0; i < field.size(); ++i) {
    const char16_t c = field[i];
    if (c == u';')
      return FieldProblem{
          FieldFault::Semicolon, i,
          "enthält ein Semikolon („;“). Das CAD-System liest es als Feldende und "
          "würde den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon."};
    if (c == u'\r' || c == u'\n')
      return FieldProblem{FieldFault::LineBreak, i,
                          "enthält einen Zeilenumbruch, der die Mapkey-Datei zerstören würde. "
                          "Bitte entfernen Sie ihn."};
    if (c < 0x20 && c != u'\t')
      return FieldProblem{FieldFault::ControlCharacter, i,
                          "enthält das Steuerzeichen " + text::CharacterName(field, i) +
                              ", das die Mapkey-Datei zerstören würde. Bitte entfernen Sie es."};
    if (!page.Encode(c))
      return FieldProblem{
          FieldFault::NotInCodePage, i,
          "enthält das Zeichen " +
              error::Quoted(text::ToUtf8(field.substr(i, c >= 0xD800 && c < 0xDC00 ? 2 : 1))) +
              " (" + text::CharacterName(field, i) +
              "), das die Mapkey-Datei nicht darstellen kann. Bitte ersetzen Sie es."};
  }
  return std::nullopt;
}

// A no-break space looks like a blank to whoever reads the file, and the CAD system skips it
// like one before a "#".
std::optional<FieldProblem> CheckLeadingHash(std::u16string_view field) {
  const size_t first = field.find_first_not_of(u" \t\u00A0");
  if (first != std::u16string_view::npos && field[first] == u'#')
    return FieldProblem{FieldFault::LeadingHash, first,
                        "beginnt mit „#“. Das CAD-System würde das Feld als Menübefehl "
                        "ausführen. Bitte entfernen Sie das „#“ am Anfang."};
  return std::nullopt;
}

}  // namespace

std::u16string_view TrimBlanks(std::u16string_view s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(u' ') - first + 1);
}

std::optional<FieldProblem> CheckValue(std::u16string_view value) {
  if (auto problem = CheckCharacters(value)) return problem;
  return CheckLeadingHash(value);
}

std::optional<FieldProblem> CheckName(std::u16string_view name) {
  if (name.empty())
    return FieldProblem{FieldFault::EmptyName, 0,
                        "fehlt. Das CAD-System würde einen Parameter ohne Namen anlegen wollen "
                        "und die Wiedergabe abbrechen. Bitte geben Sie in der Definitionsdatei "
                        "einen Namen an."};
  return CheckValue(name);
}

std::optional<FieldProblem> CheckType(std::u16string_view type) {
  if (auto problem = CheckCharacters(type)) return problem;
  static constexpr std::array<std::u16string_view, 4> kTypes{u"STRING", u"INTEGER", u"REAL NUMBER",
                                                             u"YES NO"};
  const std::u16string_view word = TrimBlanks(type);
  for (std::u16string_view known : kTypes)
    if (text::SameIgnoringCase(word, known)) return std::nullopt;
  return FieldProblem{
      FieldFault::UnknownType, 0,
      (word.empty() ? std::string("ist leer") : "ist " + error::Quoted(text::ToUtf8(type))) +
          ", keiner der Typen STRING, INTEGER, REAL NUMBER und YES NO. Das "
          "CAD-System würde ihn als Menübefehl ausführen. Bitte tragen Sie in "
          "der Definitionsdatei einen dieser Typen ein."};
}

}  // namespace paramkey::output
