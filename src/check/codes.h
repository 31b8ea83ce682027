// The check's codes: what each finding is, its stable number (PK101 …), its severity and a
// short German title. Rules add a finding by its Code alone, and every output takes the
// number and the severity from here, so that a code cannot have two severities. README.md's
// table of codes is checked against this one (tests/core/check_codes_test.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace paramkey::check {

enum class Severity { Error, Warning, Note };

// "Fehler", "Warnung", "Hinweis".
constexpr const char* SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "Fehler";
    case Severity::Warning:
      return "Warnung";
    case Severity::Note:
      return "Hinweis";
  }
  return "";
}

// What was found. The enumerators are this program's own; the numbers are what scripts
// filter on, so a new code takes a number never used before, and its row in kCodes stands
// where its enumerator stands.
enum class Code : std::uint8_t {
  // start-up stops on these
  TooFewBars,
  BlankLine,
  TooManyRows,
  // a field the writer refuses
  EmptyName,
  Semicolon,
  ControlCharacter,
  LeadingHash,
  UnknownType,
  NotInCodePage,  // never given now: every byte read round-trips; the number stays taken
  Utf16,          // start-up stops on it too
  // a definition that is read, but not as meant
  DefaultNotOfType,
  NameTooLong,
  CharacterInName,
  NameWithoutLeadingLetter,
  NameTwiceInSection,
  NamesDifferInCaseOnly,
  BlankAroundField,
  FlagNotExactlyJ,
  ControlCharacterInCaption,
  RefusedDefaultGivenByListing,
  // a file as a whole, read otherwise than it was meant
  LooksLikeUtf8,
  HeaderLikeDefinition,
  MixedLineEnds,
  // worth knowing
  NameInBothSections,
  UnreadLines,
  // the listing
  SkippedListingLine,
  EmptyListedValue,
  ListedTypeDiffers,
  ListedNameDiffersInCaseOnly,
  GroupCounts,
  // the site's rules: start-up leaves out a line with an error, and never stops for one
  UnknownRuleKind,
  RuleFieldCount,
  RuleWithoutName,
  RuleWithoutValue,
  RuleKindTwice,
  RangeOnNonNumber,
  BoundNotNumber,
  LowerAboveUpper,
  RuleValueRefused,
  BoundWithComma,
  BlankAroundRuleValue,
  DefaultBreaksRule,
  ListedValueBreaksRule,
  RuleForUnknownName,
  ConditionWrong,
  ConditionForUnknownName,
  ConditionValueNotInList,
  LockedRequiredEmpty,
  RuleValueNotOfType,
  // the rules that give values (Vorbelegung, Formel, Nummer)
  TemplateInvalid,
  FormelCircle,
  NumberWithoutHash,
  CounterUnreadable,
  CounterWithoutNumber,
  NumbersMayCollide,
  FormelDiffersFromModel,
  TemplateNamesUnknown,
};

struct CodeInfo {
  Code code;
  const char* number;  // what the outputs print
  Severity severity;
  const char* title;  // German, UTF-8
};

inline constexpr std::array<CodeInfo, 57> kCodes{{
    {Code::TooFewBars, "PK101", Severity::Error, "Zu wenige Trennstriche"},
    {Code::BlankLine, "PK102", Severity::Error, "Zeile nur aus Leerzeichen"},
    {Code::TooManyRows, "PK103", Severity::Error, "Mehr als 32767 Zeilen"},
    {Code::EmptyName, "PK104", Severity::Error, "Name fehlt"},
    {Code::Semicolon, "PK105", Severity::Error, "Semikolon im Feld"},
    {Code::ControlCharacter, "PK106", Severity::Error, "Steuerzeichen im Feld"},
    {Code::LeadingHash, "PK107", Severity::Error, "„#“ am Feldanfang"},
    {Code::UnknownType, "PK108", Severity::Error, "Unbekannter Typ"},
    {Code::NotInCodePage, "PK109", Severity::Error, "Zeichen nicht in der Codepage"},
    {Code::Utf16, "PK110", Severity::Error, "Datei in UTF-16 gespeichert"},
    {Code::DefaultNotOfType, "PK201", Severity::Warning, "Vorgabe passt nicht zum Typ"},
    {Code::NameTooLong, "PK202", Severity::Warning, "Name zu lang"},
    {Code::CharacterInName, "PK203", Severity::Warning, "Unzulässiges Zeichen im Namen"},
    {Code::NameWithoutLeadingLetter, "PK204", Severity::Warning,
     "Name beginnt nicht mit Buchstabe"},
    {Code::NameTwiceInSection, "PK205", Severity::Warning, "Name doppelt im Abschnitt"},
    {Code::NamesDifferInCaseOnly, "PK206", Severity::Warning,
     "Namen nur in Schreibweise verschieden"},
    {Code::BlankAroundField, "PK207", Severity::Warning, "Leerzeichen am Feldrand"},
    {Code::FlagNotExactlyJ, "PK208", Severity::Warning, "Kennzeichen nicht genau „J“"},
    {Code::ControlCharacterInCaption, "PK209", Severity::Warning,
     "Steuerzeichen in der Beschriftung"},
    {Code::RefusedDefaultGivenByListing, "PK210", Severity::Warning,
     "Vorgabe, die nur die Parameterliste ersetzt"},
    {Code::LooksLikeUtf8, "PK211", Severity::Warning, "Datei sieht nach UTF-8 aus"},
    {Code::HeaderLikeDefinition, "PK212", Severity::Warning,
     "Überschrift sieht wie eine Definition aus"},
    {Code::MixedLineEnds, "PK213", Severity::Warning, "Gemischte Zeilenenden"},
    {Code::NameInBothSections, "PK301", Severity::Note, "Name in beiden Abschnitten"},
    {Code::UnreadLines, "PK302", Severity::Note, "Ungelesene Zeilen"},
    {Code::SkippedListingLine, "PK401", Severity::Warning, "Listenzeile übergangen"},
    {Code::EmptyListedValue, "PK402", Severity::Note, "Leerer Wert in der Liste"},
    {Code::ListedTypeDiffers, "PK403", Severity::Warning, "Typ weicht von der Definition ab"},
    {Code::ListedNameDiffersInCaseOnly, "PK404", Severity::Warning,
     "Name weicht nur in Schreibweise ab"},
    {Code::GroupCounts, "PK405", Severity::Note, "Anzahl der Parameter"},
    {Code::UnknownRuleKind, "PK501", Severity::Error, "Unbekannte Art von Regel"},
    {Code::RuleFieldCount, "PK502", Severity::Error, "Falsche Zahl von Feldern in der Regel"},
    {Code::RuleWithoutName, "PK503", Severity::Error, "Regel ohne Namen"},
    {Code::RuleWithoutValue, "PK504", Severity::Error, "Liste, Vorschlag oder Muster leer"},
    {Code::RuleKindTwice, "PK505", Severity::Error, "Dieselbe Art von Regel zweimal"},
    {Code::RangeOnNonNumber, "PK506", Severity::Error, "Bereich für einen Typ ohne Zahl"},
    {Code::BoundNotNumber, "PK507", Severity::Error, "Grenze ist keine Zahl"},
    {Code::LowerAboveUpper, "PK508", Severity::Error, "Untere Grenze über der oberen"},
    {Code::RuleValueRefused, "PK509", Severity::Error,
     "Wert der Regel, den paramkey nicht schreibt"},
    {Code::BoundWithComma, "PK510", Severity::Warning, "Grenze mit Dezimalkomma"},
    {Code::BlankAroundRuleValue, "PK511", Severity::Warning, "Leerzeichen am Rand eines Werts"},
    {Code::DefaultBreaksRule, "PK512", Severity::Warning, "Vorgabe hält ihre Regel nicht ein"},
    {Code::ListedValueBreaksRule, "PK513", Severity::Warning,
     "Wert der Liste hält eine Regel nicht ein"},
    {Code::RuleForUnknownName, "PK514", Severity::Note, "Regel für einen nicht definierten Namen"},
    {Code::ConditionWrong, "PK515", Severity::Error, "Bedingung falsch geschrieben"},
    {Code::ConditionForUnknownName, "PK516", Severity::Note,
     "Bedingung nennt einen nicht definierten Namen"},
    {Code::ConditionValueNotInList, "PK517", Severity::Warning,
     "Wert der Bedingung fehlt in der Liste"},
    {Code::LockedRequiredEmpty, "PK518", Severity::Warning,
     "Gesperrt und Pflicht bei leerer Vorgabe"},
    {Code::RuleValueNotOfType, "PK519", Severity::Warning, "Wert der Regel passt nicht zum Typ"},
    {Code::TemplateInvalid, "PK520", Severity::Error, "Vorlage fehlerhaft"},
    {Code::FormelCircle, "PK521", Severity::Error, "Formeln im Kreis"},
    {Code::NumberWithoutHash, "PK522", Severity::Error, "Nummer ohne „#“"},
    {Code::CounterUnreadable, "PK523", Severity::Warning, "Zählerdatei nicht lesbar"},
    {Code::CounterWithoutNumber, "PK524", Severity::Warning, "Zählerdatei ohne Zahl"},
    {Code::NumbersMayCollide, "PK525", Severity::Error,
     "Zwei Nummern aus einem Zähler können gleich ausfallen"},
    {Code::FormelDiffersFromModel, "PK526", Severity::Note, "Formel weicht vom Modell ab"},
    {Code::TemplateNamesUnknown, "PK527", Severity::Warning,
     "Vorlage nennt einen nicht definierten Parameter"},
}};

constexpr const CodeInfo& Info(Code code) {
  return kCodes[static_cast<std::size_t>(code)];
}

// A finding about the site's rules: they guide the designer and never stop start-up or
// refuse a value, so they never change what start-up does with the files.
constexpr bool AboutSiteRules(Code code) {
  return code >= Code::UnknownRuleKind && code <= Code::TemplateNamesUnknown;
}

// A Fehler that stops start-up itself; every other Fehler outside the site's rules makes the
// writer refuse.
constexpr bool StopsStartup(Code code) {
  return code == Code::TooFewBars || code == Code::BlankLine || code == Code::TooManyRows ||
         code == Code::Utf16;
}

namespace codes_detail {
// Info() finds a row by its place, and the numbers stay unique.
constexpr bool InOrderAndUnique() {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (static_cast<std::size_t>(kCodes[i].code) != i) return false;
    if (i > 0 && !(std::string_view(kCodes[i - 1].number) < std::string_view(kCodes[i].number)))
      return false;
  }
  return true;
}
}  // namespace codes_detail
static_assert(codes_detail::InOrderAndUnique(),
              "kCodes holds one row per Code, in the enum's order, with rising numbers");

}  // namespace paramkey::check
