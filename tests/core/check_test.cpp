/*
 * Runs CheckFiles over definition files and parameter listings and compares the findings with
 * tables that give severity, code, place and a telling part of the message. Fixtures are read as
 * raw bytes, passed on under the names param.dat and param.inf, and the resulting report is
 * matched in order. A second group of tests sends the same bytes through the readers,
 * classification and the mapkey writer, and requires the check to report an error exactly where
 * those throw. The last group feeds reports to the text, gnu, JSON and SARIF formatters; the JSON
 * is read back by a small parser defined here. The count of groups closes a report, so the tables
 * filter it out and separate tests look at it.
 */
#include "check/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <variant>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "output/mapkey_writer.h"
#include "rules/read_rules.h"
#include "test_support.h"

namespace paramkey::check {

// Stands in the namespace of Finding, outside the unnamed one, so that GoogleTest finds it by
// argument-dependent lookup. A failed match then prints the finding in one line with file, place,
// severity and code.
void PrintTo(const Finding& f, std::ostream* os) {
  *os << f.file << ":" << f.line << ":" << f.column << " " << SeverityWord(Info(f.code).severity)
      << " " << Info(f.code).number << " [" << f.parameter << "] " << f.message;
}

namespace {
namespace fs = std::filesystem;
using test::Fixture;
using test::ReadBytes;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::Not;
using ::testing::ResultOf;
using ::testing::StartsWith;

// Short names that keep each row of the tables below readable.
constexpr Severity kE = Severity::Error, kW = Severity::Warning, kN = Severity::Note;
// FormatSarif takes its links as an argument, so the tests pass fixed ones and compare nothing
// that depends on them.
constexpr ToolLinks kLinks{"https://paramkey.invalid/", "https://paramkey.invalid/"};

// A finding as the table states it: the message by a part that only it holds.
struct Want {
  // Both count from 1. Both are 0 for a finding that concerns a file as a whole, such as PK110 for
  // a UTF-16 file or PK405 for the count of groups.
  int line, column;
  Severity severity;
  const char* code;
  // Empty when the finding belongs to no single parameter, for example a line whose fields cannot
  // be told apart.
  const char* parameter;
  const char* message;
};

// Turns a row of a table into a matcher for one finding. The fields are matched one by one, so a
// failure names the field that differs. The file is not compared here; tests with two files add
// that themselves.
Matcher<const Finding&> Is(const Want& w) {
  return AllOf(Field("line", &Finding::line, w.line), Field("column", &Finding::column, w.column),
               ResultOf([](const Finding& f) { return Info(f.code).severity; }, w.severity),
               ResultOf([](const Finding& f) { return std::string(Info(f.code).number); }, w.code),
               Field("parameter", &Finding::parameter, w.parameter),
               Field("message", &Finding::message, HasSubstr(w.message)));
}

struct Case {
  const char* name;
  const char* definitions;     // under fixtures/check
  // With true, every such row is checked against the same listing. A row that needs a listing of
  // its own belongs in the table of pairs further down.
  bool withListing;            // fixtures/check/model/param.inf
  // An empty vector is a statement too: the file must give no finding but the count.
  std::vector<Want> findings;  // in order, without the count of groups (PK405)
};

// Keeps the bytes next to the report made from them, so that a test can send the same bytes
// through the readers afterwards.
struct Checked {
  std::string definitionBytes, listingBytes;
  Report report;
};

// The object is filled in place on the heap and only its pointer is returned. The byte strings
// therefore keep their address, and whatever views them stays valid as long as the caller holds
// the result.
std::unique_ptr<Checked> CheckFixture(const char* definitions, bool withListing) {
  auto c = std::make_unique<Checked>();
  c->definitionBytes = ReadBytes(Fixture("check") / definitions);
  // Left without a value, this tells the check that there is no listing at all, which is a
  // different input from a listing with no bytes.
  std::optional<Source> listing;
  if (withListing) {
    c->listingBytes = ReadBytes(Fixture("check/model/param.inf"));
    listing = Source{"param.inf", c->listingBytes};
  }
  // The sources are named param.dat and param.inf whatever the fixture is called. The expected
  // messages quote these names.
  c->report = CheckFiles({"param.dat", c->definitionBytes}, listing);
  return c;
}

// Copies the findings in their order and leaves out only the count of groups, which would
// otherwise have to close every row of the tables.
std::vector<Finding> WithoutCounts(const Report& report) {
  std::vector<Finding> out;
  for (const Finding& f : report.findings)
    if (f.code != Code::GroupCounts) out.push_back(f);
  return out;
}

class CheckFinds : public ::testing::TestWithParam<Case> {};

TEST_P(CheckFinds, EachFindingWithLineColumnCodeAndMessage) {
  // The result is held in a variable, so bytes and report outlive the comparison below.
  const auto checked = CheckFixture(GetParam().definitions, GetParam().withListing);
  std::vector<Matcher<const Finding&>> want;
  for (const Want& w : GetParam().findings) want.push_back(Is(w));
  // The match covers number and order: a finding that no row expects fails the test, and so does
  // one that comes too early.
  EXPECT_THAT(WithoutCounts(checked->report), ::testing::ElementsAreArray(want));
}

// Columns point at the cause, not just at the field. In NOTIZ;X the semicolon is the 6th
// character, hence column 6; the name of 33 characters is marked at column 32, the first one past
// 31. The Ö of GRÖSSE counts as one column, although the expected parameter, which is UTF-8,
// spells it with two bytes.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CheckFinds,
    ::testing::Values(
        Case{"TooFewBars",
             "too_few_bars.dat",
             false,
             {{3, 27, kE, "PK101", "",
               "Die Zeile hat 2 Trennstriche „|“, eine Definition braucht vier"}}},
        Case{"LineOfBlanks",
             "blank_line.dat",
             false,
             {{3, 1, kE, "PK102", "", "Die Zeile enthält nur Leerzeichen"}}},
        Case{
            "EmptyName",
            "empty_name.dat",
            false,
            {{3, 1, kE, "PK104", "", "Der Name fehlt. Das CAD-System würde einen Parameter ohne"}}},
        Case{"SemicolonInNameDefaultAndType",
             "semicolon.dat",
             false,
             {{2, 6, kE, "PK105", "NOTIZ;X",
               "Der Name des Parameters „NOTIZ;X“ enthält ein Semikolon"},
              {3, 32, kE, "PK105", "WERKSTOFF",
               "Die Vorgabe des Parameters „WERKSTOFF“ enthält ein"},
              {4, 17, kE, "PK105", "MASSE",
               "Der Typ des Parameters „MASSE“ enthält ein Semikolon"}}},
        Case{"ControlCharacters",
             "control_character.dat",
             false,
             {{2, 33, kE, "PK106", "BENENNUNG",
               "Vorgabe des Parameters „BENENNUNG“ enthält das "
               "Steuerzeichen U+0001"},
              {3, 5, kE, "PK106", "WERK\x1bSTOFF",
               "„WERK[U+001B]STOFF“ enthält das Steuerzeichen "
               "U+001B"}}},
        // DEL and the C1 characters that Windows-1252's undefined bytes stand for.
        Case{"DelAndC1ControlCharacters",
             "control_c1.dat",
             false,
             {{2, 3, kE, "PK106", "MA\x7FSSE",
               "Der Name des Parameters „MA[U+007F]SSE“ enthält das Steuerzeichen U+007F"},
              {3, 21, kE, "PK106", "NOTIZ", "enthält das Steuerzeichen U+009D"},
              {4, 6, kW, "PK209", "DCS",
               "Die Beschriftung des Parameters „DCS“ enthält das Steuerzeichen U+0090"},
              {5, 12, kE, "PK106", "TYP",
               "Der Typ des Parameters „TYP“ enthält das Steuerzeichen U+0081"},
              {6, 12, kE, "PK106", "K", "enthält das Steuerzeichen U+008D"}}},
        Case{"LeadingHashInNameAndAfterBlanksInDefault",
             "leading_hash.dat",
             false,
             {{2, 1, kE, "PK107", "#SETUP", "Der Name des Parameters „#SETUP“ beginnt mit „#“"},
              {3, 22, kE, "PK107", "NOTIZ", "Die Vorgabe des Parameters „NOTIZ“ beginnt mit „#“"}}},
        Case{"TypeThatIsNoTypeWord",
             "unknown_type.dat",
             false,
             {{2, 21, kE, "PK108", "BENENNUNG", "ist „TEXT“, keiner der Typen STRING, INTEGER"},
              {4, 13, kE, "PK108", "NOTIZ", "Der Typ des Parameters „NOTIZ“ ist leer, keiner"}}},
        Case{"DefaultThatDoesNotFitItsType",
             "default_type.dat",
             false,
             {{2, 30, kW, "PK201", "STUECKZAHL", "ist „1.5“, der Typ INTEGER verlangt eine ganze"},
              {3, 25, kW, "PK201", "MASSE", "ist „1,25“, der Typ REAL NUMBER verlangt eine Zahl"},
              {4, 25, kW, "PK201", "GEPRUEFT", "ist „JA“, der Typ YES NO verlangt YES oder NO"},
              // As the windows mark it: exactly YES or NO, in capitals.
              {7, 26, kW, "PK201", "NORMTEIL",
               "ist „no“, der Typ YES NO verlangt YES oder NO "
               "(in Großbuchstaben)"}}},
        Case{"NamesTheCadSystemWillNotTake",
             "cad_name.dat",
             false,
             {{2, 32, kW, "PK202", "BENENNUNG_DER_BAUGRUPPE_IM_MODELL", "ist 33 Zeichen lang"},
              {3, 6, kW, "PK203", "MASSE-KG", "enthält das Zeichen „-“ (U+002D)"},
              {4, 1, kW, "PK204", "1TEIL", "„1TEIL“ beginnt nicht mit einem Buchstaben"},
              {5, 3, kW, "PK203", "GR\xc3\x96SSE", "enthält das Zeichen „Ö“ (U+00D6)"}}},
        Case{"NameTwiceInASectionAndInBoth",
             "duplicate.dat",
             false,
             {{4, 1, kW, "PK205", "MASSE",
               "steht mehrmals unter den Hauptparametern (Zeilen 2 und "
               "4). paramkey zeigt ihn einmal, als Hauptparameter nach Zeile 2; die Definition "
               "in Zeile 4 fügt nichts hinzu, weder Vorgabe noch Kennzeichen."},
              {7, 1, kN, "PK301", "WERKSTOFF",
               "steht auch unter den Hauptparametern (Zeile 3). paramkey zeigt ihn einmal, als "
               "Hauptparameter nach Zeile 3; die Definition in Zeile 7 fügt nichts hinzu"}}},
        Case{
            "NamesThatDifferOnlyInCase",
            "case.dat",
            false,
            {{4, 1, kW, "PK206", "MASSE", "„MASSE“ unterscheidet sich von „Masse“ (Zeile 2) nur"}}},
        Case{"BlanksAroundNameOrType",
             "blanks.dat",
             false,
             {{2, 1, kW, "PK207", " BENENNUNG",
               "beginnt mit einem Leerzeichen. paramkey vergleicht"},
              {3, 6, kW, "PK207", "MASSE ", "„MASSE “ endet mit einem Leerzeichen"},
              {4, 13, kW, "PK207", "NOTIZ", "Der Typ des Parameters „NOTIZ“ beginnt mit einem"}}},
        Case{"FlagsThatLookMeant",
             "flag.dat",
             false,
             {{2, 13, kW, "PK208", "A", "ist „j“, nicht genau „J“: der Parameter wird nicht"},
              {3, 13, kW, "PK208", "B", "ist „Ja“, nicht genau „J“"},
              {4, 13, kW, "PK208", "C", "ist „J “, nicht genau „J“"},
              {5, 13, kW, "PK208", "D", "ist „X“, nicht genau „J“"},
              {6, 13, kW, "PK208", "E", "ist „1“, nicht genau „J“"},
              {7, 13, kW, "PK208", "F", "ist „J|x“, nicht genau „J“"}}},
        // A semicolon and a "#" in a caption are harmless: it never reaches the mapkey file.
        Case{"ControlCharacterInACaption",
             "caption_control.dat",
             false,
             {{2, 16, kW, "PK209", "BENENNUNG",
               "Die Beschriftung des Parameters „BENENNUNG“ "
               "enthält das Steuerzeichen U+0007"}}},
        // The empty lines at the end hold nothing and are not part of the block.
        Case{"LinesAfterTheSecondEmptyLine",
             "unread.dat",
             false,
             {{6, 1, kN, "PK302", "", "Die Zeilen 6 bis 7 stehen nach der zweiten leeren Zeile"}}},
        Case{"ListingAgainstItsDefinitions",
             "listing.dat",
             true,
             {{6, 22, kW, "PK403", "MASSE",
               "hat in der Liste den Typ „INTEGER“, in „param.dat“ "
               "(Zeile 3) den Typ „REAL NUMBER“"},
              {7, 1, kW, "PK404", "stueckzahl",
               "„stueckzahl“ unterscheidet sich von „STUECKZAHL“ "
               "(„param.dat“, Zeile 4) nur in Groß- und Klein"},
              {8, 39, kN, "PK402", "ZEICHNER",
               "Der Wert des Parameters „ZEICHNER“ ist leer (zwei "
               "Anführungszeichen)"},
              {9, 28, kN, "PK402", "KUNDE", "Der Wert des Parameters „KUNDE“ fehlt nach dem Typ"},
              {10, 1, kW, "PK401", "", "Nach dem ersten Wort steht kein Leerzeichen (Tabulatoren"},
              {11, 1, kW, "PK401", "PROJEKT",
               "nach dem Namen „PROJEKT“ keinen Typ und keinen Wert"}}},
        // The same definitions alone: nothing is wrong with them.
        Case{"DefinitionsOfTheListingAlone", "listing.dat", false, {}}),
    test::RowName());

// A pair of files, each finding at its line of the file it concerns.
struct PairCase {
  // Names the row in the table, so it has to be unique there: GoogleTest refuses two tests of one
  // name in a suite.
  const char* name;
  const char* definitions;                             // under fixtures/check
  // With nullptr the definitions are checked alone. Several definition files appear in two rows,
  // once alone and once with a listing, to show what the listing changes.
  const char* listing;                                 // under fixtures/check, or nullptr
  std::vector<std::pair<const char*, Want>> findings;  // file, finding; without PK405
};

class CheckFindsInPair : public ::testing::TestWithParam<PairCase> {};

// The caller supplies the two strings and so decides how long the bytes live. Each call overwrites
// them, and infBytes keeps its old content when there is no listing.
Report CheckPair(const char* definitions, const char* listing, std::string& datBytes,
                 std::string& infBytes) {
  datBytes = ReadBytes(Fixture("check") / definitions);
  std::optional<Source> inf;
  if (listing) {
    infBytes = ReadBytes(Fixture("check") / listing);
    // Set only after infBytes has been filled, so that the source is made from the bytes of this
    // call.
    inf = Source{"param.inf", infBytes};
  }
  return CheckFiles({"param.dat", datBytes}, inf);
}

TEST_P(CheckFindsInPair, EachFindingInItsFileAtItsPlace) {
  // Declared before the report, so they are destroyed after it.
  std::string dat, inf;
  const Report report = CheckPair(GetParam().definitions, GetParam().listing, dat, inf);
  std::vector<Matcher<const Finding&>> want;
  // Adds the file to the fields that Is compares. It is turned into a std::string, which makes
  // this a comparison of text.
  for (const auto& [file, w] : GetParam().findings)
    want.push_back(AllOf(Field("file", &Finding::file, std::string(file)), Is(w)));
  EXPECT_THAT(WithoutCounts(report), ::testing::ElementsAreArray(want));
}

// The same definitions can give a different severity with and without a listing. The semicolon in
// the default of WERKSTOFF in refused.dat is the error PK105 when the default would be written,
// but only the warning PK210 when the listing supplies the value. In site_values.dat the templates
// 4711-##### and 4711-1#### collide because both can give 4711-10000. In rules_model.dat the rules
// judge defaults as PK512 and listed values as PK513, each in its own file.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckFindsInPair,
    ::testing::Values(
        // What the writer refuses of the listing is an error at its place there; a default
        // that the listing's value replaces is only a warning, one that is written an error.
        PairCase{
            "WhatTheWriterRefuses",
            "refused.dat",
            "refused/param.inf",
            {{"param.dat",
              {3, 32, kW, "PK210", "WERKSTOFF",
               "enthält ein Semikolon („;“). Das CAD-System liest es als Feldende und würde "
               "den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon. Für dieses "
               "Modell schreibt paramkey trotzdem, denn die Parameterliste gibt den Wert "
               "(Zeile 6)"}},
             {"param.dat",
              {4, 20, kE, "PK107", "NOTIZ",
               "Die Vorgabe des Parameters „NOTIZ“ "
               "beginnt mit „#“"}},
             {"param.inf",
              {5, 28, kE, "PK105", "BENENNUNG",
               "Der Wert des Parameters „BENENNUNG“ enthält ein Semikolon"}},
             {"param.inf",
              {7, 24, kE, "PK107", "KOMMENTAR",
               "Der Wert des Parameters „KOMMENTAR“ beginnt mit „#“"}},
             {"param.inf",
              {8, 2, kE, "PK105", "A;B", "Der Name des Parameters „A;B“ enthält ein Semikolon"}}}},
        PairCase{"WrittenDefaultsAlone",
                 "refused.dat",
                 nullptr,
                 {{"param.dat", {3, 32, kE, "PK105", "WERKSTOFF", "enthält ein Semikolon"}},
                  {"param.dat", {4, 20, kE, "PK107", "NOTIZ", "beginnt mit „#“"}}}},
        // The rules that give values: a circle, an unknown name, a template that cannot be
        // read, a counter out of reach, two Nummer rules that can meet, a Nummer without
        // "#", and a Formel whose value differs from the model's.
        PairCase{"SiteValues",
                 "site_values.dat",
                 "site_values/param.inf",
                 {{"param.dat", {14, 1, kE, "PK521", "A", "Die Formeln von „A“, „B“ nennen sich"}},
                  {"param.dat", {15, 1, kW, "PK527", "B", "nennt den Parameter „INDX“"}},
                  {"param.dat", {16, 10, kE, "PK520", "X", "wird nicht geschlossen"}},
                  {"param.dat", {17, 1, kW, "PK523", "ZEICHNUNGSNUMMER", "nummern.txt“"}},
                  {"param.dat",
                   {18, 1, kE, "PK525", "ZN2",
                    "„4711-#####“ und „4711-1####“ können denselben Wert ergeben"}},
                  {"param.dat", {19, 1, kE, "PK522", "X", "Die Vorlage „ohne“ hat kein „#“"}},
                  {"param.dat", {19, 1, kW, "PK523", "X", "zwei.txt“"}},
                  {"param.dat",
                   {20, 1, kE, "PK509", "ZN2", "Ihr Ergebnis „Welle;x“ enthält ein Semikolon"}},
                  {"param.inf",
                   {6, 1, kN, "PK526", "BEZEICHNUNG_VOLL",
                    "Im Modell steht „Welle“, die Formel „{BENENNUNG} {WERKSTOFF}“ ergibt „Welle "
                    "S235JR“"}}}},
        // The site's rules: what start-up leaves out, each at its place.
        PairCase{
            "RuleLinesStartUpLeavesOut",
            "rules_lines.dat",
            nullptr,
            {{"param.dat", {8, 11, kE, "PK501", "WERKSTOFF", "„liste“ ist keine Art von Regel"}},
             {"param.dat", {9, 10, kE, "PK501", "WERKSTOFF", "keinen Trennstrich"}},
             {"param.dat",
              {10, 16, kE, "PK502", "MASSE",
               "Die Regel „Bereich“ für „MASSE“ hat 1 Feld nach der Art; sie lautet "
               "Name|Bereich|untere Grenze|obere"}},
             {"param.dat", {11, 1, kE, "PK503", "", "Der Regel fehlt der Name"}},
             {"param.dat",
              {12, 16, kE, "PK504", "WERKSTOFF", "Die Liste für „WERKSTOFF“ nennt keinen Wert"}},
             {"param.dat",
              {14, 11, kE, "PK505", "WERKSTOFF",
               "gibt es schon eine Regel „Liste“ (Zeile 13); es gilt die erste"}},
             {"param.dat", {15, 19, kE, "PK502", "ZEICHNER", "Name|Pflicht, ohne weiteres"}}}},
        PairCase{"RangeRules",
                 "rules_range.dat",
                 nullptr,
                 {{"param.dat",
                   {9, 11, kE, "PK506", "BENENNUNG",
                    "hat den Typ „STRING“ (Zeile 2); ein Bereich gilt nur für INTEGER und REAL"}},
                  {"param.dat",
                   {10, 15, kE, "PK507", "MASSE",
                    "Die untere Grenze „null“ der Regel „Bereich“ für „MASSE“ ist keine Zahl"}},
                  {"param.dat",
                   {11, 20, kE, "PK508", "STUECKZAHL",
                    "Die untere Grenze „10“ der Regel „Bereich“ für „STUECKZAHL“ liegt über der "
                    "oberen „1“"}},
                  {"param.dat",
                   {12, 17, kW, "PK510", "LAENGE", "paramkey liest sie als „0.5“, das CAD-System"}},
                  {"param.dat", {12, 24, kW, "PK510", "LAENGE", "bitte schreiben Sie „2500.0“"}}}},
        PairCase{"RuleValuesTheWriterRefusesOrThatHaveBlanks",
                 "rules_values.dat",
                 nullptr,
                 {{"param.dat", {8, 23, kW, "PK511", "WERKSTOFF", "„S235JR “ der Regel „Liste“"}},
                  {"param.dat",
                   {8, 32, kW, "PK511", "WERKSTOFF",
                    "„ 1.4301“ der Regel „Liste“ für „WERKSTOFF“ beginnt"}},
                  {"param.dat",
                   {9, 18, kE, "PK509", "NOTIZ",
                    "Der Wert „a;b“ der Regel „Vorschlag“ für „NOTIZ“ enthält ein Semikolon"}},
                  {"param.dat",
                   {9, 21, kE, "PK509", "NOTIZ",
                    "„#DONE“ der Regel „Vorschlag“ für „NOTIZ“ beginnt mit „#“"}},
                  {"param.dat", {9, 28, kE, "PK509", "NOTIZ", "Steuerzeichen U+0001"}},
                  {"param.dat",
                   {10, 11, kE, "PK509", "ZN",
                    "Jeder Wert, der zum Muster „\\#*“ für „ZN“ passt, beginnt mit „#“"}}}},
        // Only the lines before the marker are unread; a default and a listed value that
        // break a rule are warnings, each at its place.
        PairCase{"RulesAgainstDefaults",
                 "rules_model.dat",
                 nullptr,
                 {{"param.dat",
                   {3, 28, kW, "PK512", "WERKSTOFF",
                    "ist „St 37“ und hält ihre Regel (Zeile 12) nicht ein: Erlaubt: S235JR, "
                    "S355J2."}},
                  {"param.dat",
                   {7, 30, kW, "PK512", "STUECKZAHL", "(Zeile 16) nicht ein: Mindestens 1."}},
                  {"param.dat",
                   {9, 1, kN, "PK302", "",
                    "Zeile 9 steht nach der zweiten leeren Zeile und wird nie gelesen."}},
                  {"param.dat",
                   {18, 1, kN, "PK514", "FARBE",
                    "Keine Definition heißt „FARBE“; die Regel wirkt nur, wenn ein Modell"}}}},
        PairCase{"RulesAgainstTheListing",
                 "rules_model.dat",
                 "rules_model/param.inf",
                 {{"param.dat", {3, 28, kW, "PK512", "WERKSTOFF", "Erlaubt: S235JR, S355J2."}},
                  {"param.dat", {7, 30, kW, "PK512", "STUECKZAHL", "Mindestens 1."}},
                  {"param.dat", {9, 1, kN, "PK302", "", "Zeile 9 steht"}},
                  {"param.dat", {18, 1, kN, "PK514", "FARBE", "Keine Definition heißt „FARBE“"}},
                  {"param.inf", {5, 22, kN, "PK402", "BENENNUNG", "ist leer (zwei"}},
                  {"param.inf",
                   {5, 23, kW, "PK513", "BENENNUNG",
                    "ist leer und hält die Regel aus „param.dat“ (Zeile 11) nicht ein: Muss "
                    "ausgefüllt sein. paramkey schreibt ihn, wie er ist"}},
                  {"param.inf",
                   {6, 23, kW, "PK513", "WERKSTOFF",
                    "ist „S235“ und hält die Regel aus „param.dat“ (Zeile 12) nicht ein: Erlaubt: "
                    "S235JR, S355J2."}},
                  {"param.inf",
                   {7, 27, kW, "PK513", "MASSE", "(Zeile 13) nicht ein: Zwischen 0 und 5000."}},
                  {"param.inf",
                   {8, 23, kW, "PK513", "ZN",
                    "(Zeile 15) nicht ein: Form ####-####-##, zum Beispiel 4711-0815-02."}},
                  {"param.inf",
                   {10, 23, kW, "PK513", "FARBE",
                    "„rot“ und hält die Regel aus „param.dat“ (Zeile 18) nicht ein: Erlaubt: blau, "
                    "grün."}}}},
        // Conditions and locks: what a condition asks can be wrong, and every value is judged
        // by the rules that hold for the listed and default values together.
        PairCase{
            "ConditionsAndLocks",
            "rules_conditions.dat",
            nullptr,
            {{"param.dat",
              {2, 28, kW, "PK512", "WERKSTOFF",
               "ist „S235JR“ und hält ihre Regel (Zeile 27) nicht ein: Form #*, zum Beispiel "
               "4xyz. Die Zeile ist gesperrt (Zeile 26): der Konstrukteur kann den Wert "
               "nicht ändern."}},
             {"param.dat",
              {15, 41, kW, "PK517", "OBERFLAECHE",
               "Die Bedingung der Regel „Liste wenn WERKSTOFF=1.4301;1.4310“ für "
               "„OBERFLAECHE“ nennt den Wert „1.4310“, den die Liste von „WERKSTOFF“ (Zeile "
               "13) nicht enthält: mit ihm gilt die Bedingung nie."}},
             {"param.dat",
              {19, 9, kW, "PK518", "PRUEFER",
               "Die Regel „Gesperrt wenn GEPRUEFT=NO;YES“ sperrt „PRUEFER“, die Regel "
               "„Pflicht“ (Zeile 16) verlangt einen Wert, und die Vorgabe ist leer"}},
             {"param.dat",
              {20, 18, kE, "PK502", "MASSE", "sie lautet Name|Einmalig, ohne weiteres Feld."}},
             {"param.dat",
              {21, 20, kN, "PK516", "MASSE",
               "Keine Definition heißt „STOFF“; die Bedingung „wenn STOFF=1“ gilt nur, wenn"}},
             {"param.dat",
              {22, 33, kE, "PK515", "OBERFLAECHE",
               "Die Bedingung „wenn WERKSTOFF“ vergleicht nichts: ihr fehlt „=“ oder „<>“."}}}},
        PairCase{"ConditionsAndLocksWithTheListing",
                 "rules_conditions.dat",
                 "rules_conditions/param.inf",
                 {{"param.dat", {2, 28, kW, "PK512", "WERKSTOFF", "Die Zeile ist gesperrt"}},
                  {"param.dat", {15, 41, kW, "PK517", "OBERFLAECHE", "„1.4310“"}},
                  {"param.dat", {19, 9, kW, "PK518", "PRUEFER", "nie ausfüllen"}},
                  {"param.dat", {20, 18, kE, "PK502", "MASSE", "Name|Einmalig"}},
                  {"param.dat", {21, 20, kN, "PK516", "MASSE", "„STOFF“"}},
                  {"param.dat", {22, 33, kE, "PK515", "OBERFLAECHE", "vergleicht nichts"}},
                  {"param.inf",
                   {6, 23, kW, "PK513", "OBERFLAECHE",
                    "ist „roh“ und hält die Regel aus „param.dat“ (Zeile 15) nicht ein: Erlaubt: "
                    "blank, gebeizt. paramkey schreibt ihn, wie er ist; der Konstrukteur sieht ihn "
                    "markiert."}},
                  {"param.inf",
                   {8, 26, kW, "PK513", "ZEICHNUNGSNUMMER",
                    "(Zeile 18) nicht ein: Form ####-####-##, zum Beispiel 4711-0815-02. paramkey "
                    "schreibt ihn, wie er ist; die Zeile ist gesperrt (Zeile 17), der Konstrukteur "
                    "kann ihn nicht ändern."}}}},
        PairCase{"Utf8",
                 "utf8.dat",
                 nullptr,
                 {{"param.dat",
                   {2, 11, kW, "PK211", "",
                    "Die Datei sieht nach UTF-8 aus: die Bytes C3 B6 sind in UTF-8 „ö“, paramkey "
                    "liest sie aber als „Ã¶“ (Windows-1252) und zeigt das jedem Konstrukteur so. "
                    "Bitte speichern Sie die Datei als Windows-1252 (ANSI)"}}}},
        PairCase{"Utf8ByteOrderMark",
                 "utf8_bom.dat",
                 nullptr,
                 {{"param.dat",
                   {1, 1, kW, "PK211", "", "beginnt mit der Byte-Reihenfolge-Marke von UTF-8"}}}},
        // One error for the whole file, not a control character for every other byte.
        PairCase{"Utf16Definitions",
                 "utf16.dat",
                 nullptr,
                 {{"param.dat",
                   {0, 0, kE, "PK110", "",
                    "Die Definitionsdatei ist in UTF-16 (Little Endian) mit der "
                    "Byte-Reihenfolge-Marke FF FE gespeichert, im Editor von Windows „Unicode“ "
                    "genannt."}}}},
        PairCase{"Utf16ListingWithoutByteOrderMark",
                 "listing.dat",
                 "utf16/param.inf",
                 {{"param.inf",
                   {0, 0, kE, "PK110", "",
                    "Die Parameterliste ist in UTF-16 (Little Endian) ohne "
                    "Byte-Reihenfolge-Marke (jedes zweite Byte ist 0)"}}}},
        PairCase{"HeaderThatHoldsADefinition",
                 "header_definition.dat",
                 nullptr,
                 {{"param.dat",
                   {1, 1, kW, "PK212", "BENENNUNG",
                    "Zeile 1 sieht wie eine Definition aus („BENENNUNG“ mit dem Typ „STRING“), "
                    "ist aber die Überschrift"}}}},
        PairCase{"TabsWhereTheBarsBelong",
                 "tabs.dat",
                 nullptr,
                 {{"param.dat",
                   {3, 29, kE, "PK101", "",
                    "Die Zeile hat 0 Trennstriche „|“, eine Definition braucht vier: "
                    "Name|Beschriftung|Typ|Vorgabe|Kennzeichen. Die Zeile enthält Tabulatoren: "
                    "die Felder trennt der Strich „|“, nicht der Tabulator."}}}},
        PairCase{"CrLineEndsWithOneLf",
                 "cr_mixed.dat",
                 nullptr,
                 {{"param.dat",
                   {1, 46, kW, "PK213", "",
                    "Die Zeilen der Datei enden 3-mal mit CR allein, aber 1-mal mit LF."}}}}),
    test::RowName());

// The count note says what start-up makes of the files.
TEST(Check, CountNoteSaysWhenStartUpStopsOrTheWriterRefuses) {
  // Both strings are reused by the four calls below. That works because each report is used up
  // within its own statement, before the next call overwrites the bytes.
  std::string dat, inf;
  // The count is the last finding, hence back(). This pair can be shown at start-up, and only
  // writing is refused, so the note has to speak of the mapkey file.
  EXPECT_THAT(CheckPair("refused.dat", "refused/param.inf", dat, inf).findings.back().message,
              HasSubstr("PARAMETER SETZEN und --batch schreiben aber keine Mapkey-Datei"));
  // A file that cannot be read has no groups to count. The note then says that start-up stops
  // instead of giving numbers.
  EXPECT_THAT(CheckPair("utf16.dat", nullptr, dat, inf).findings.back().message,
              StartsWith("Beim Start bricht paramkey mit dem ersten Fehler oben ab"));
  EXPECT_THAT(CheckPair("too_few_bars.dat", nullptr, dat, inf).findings.back().message,
              StartsWith("Beim Start bricht paramkey"));
  // Warnings alone stop nothing: the note gives the number of main parameters and must not claim
  // that writing is refused.
  EXPECT_THAT(CheckPair("flag.dat", nullptr, dat, inf).findings.back().message,
              AllOf(StartsWith("Beim Start zeigt paramkey 9 Hauptparameter"),
                    Not(HasSubstr("PARAMETER SETZEN"))));
}

// Whether start-up or --batch refuses the pair for its content: the readers, classification
// and the writer, as --batch runs them.
bool RoadRefuses(std::string_view dat, std::string_view inf) {
  // The order is that of a real run, since each step works on the tables the one before has
  // filled. A refusal at any of them counts alike.
  try {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, dat, "param.dat");
    data::ReadListingBytes(tables, inf, "param.inf");
    data::ClassifyEntries(tables, "param.inf", "param.dat");
    // The result is not needed. What matters is whether building it throws.
    output::BuildMapkeyFile(tables);
  } catch (const error::UserError&) {
    // Only UserError counts as a refusal. Another exception leaves this function and fails the
    // test, so a crash cannot pass for a refused file.
    return true;
  }
  return false;
}

// Searches the fixture directory with all its subdirectories, so a new fixture joins the tests
// over all files without being listed anywhere.
std::vector<fs::path> FixturesEndingIn(std::string_view ending) {
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator(Fixture("")))
    if (e.is_regular_file() && e.path().string().ends_with(ending)) found.push_back(e.path());
  // A directory iterator gives no fixed order. Sorting makes every run go through the files, and
  // report failures, in the same order.
  std::sort(found.begin(), found.end());
  return found;
}

// The errors that say the road refuses: all but those about the site's rules, which never
// refuse a pair.
int RefusingErrors(const Report& report) {
  // std::count_if returns a signed difference type; the cast brings it to the int the tests
  // compare with 0.
  return static_cast<int>(
      std::count_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        // Both conditions are needed. An error such as PK501 about a rule line has the severity
        // Error, yet start-up only leaves that rule out and the writer goes on.
        return Info(f.code).severity == Severity::Error && !AboutSiteRules(f.code);
      }));
}

// Every pair of fixture files: at least one error exactly when the road refuses the pair, and
// no error when it writes. Without a listing, start-up reads an empty one.
TEST(Check, AgreesWithTheRoadOnEveryPairOfFixtures) {
  std::vector<fs::path> listings = FixturesEndingIn(".inf");
  // The empty path stands for a run without a listing, so every definition file is also tried
  // alone.
  listings.push_back({});
  int refused = 0, written = 0;
  for (const fs::path& datPath : FixturesEndingIn(".dat")) {
    const std::string dat = ReadBytes(datPath);
    for (const fs::path& infPath : listings) {
      // The readers get an empty string where the check gets no source. Both describe a start
      // without a listing and must lead to the same answer.
      const std::string inf = infPath.empty() ? std::string() : ReadBytes(infPath);
      const std::optional<Source> listing =
          infPath.empty() ? std::nullopt : std::optional<Source>(Source{"param.inf", inf});
      // Determined without the check, so the two sides of the comparison below come from separate
      // calls.
      const bool refuses = RoadRefuses(dat, inf);
      (refuses ? refused : written)++;
      // Compares two truth values. How many errors the check finds is left open, because the
      // readers and the writer stop at the first while the check can go on.
      EXPECT_EQ(RefusingErrors(CheckFiles({"param.dat", dat}, listing)) > 0, refuses)
          << datPath.filename() << " with " << (infPath.empty() ? "no listing" : infPath.string());
    }
  }
  // These two guard the loop itself: if the fixtures were not found, or all of them fell on one
  // side, the comparison above would pass without having tested both outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_GT(written, 0);
}

// A caller that gives up its buffers (as `paramkey --check` does) gets the report of one that
// keeps them: every name, flag and type word the findings quote still reads as in the file.
TEST(Check, BuffersGivenUpReadAsTheBytesTheyHeld) {
  // One listing serves all definition files, read once outside the loop.
  const std::string inf = ReadBytes(Fixture("check/model/param.inf"));
  for (const fs::path& datPath : FixturesEndingIn(".dat")) {
    const std::string dat = ReadBytes(datPath);
    // The reference run passes no pointer to a buffer, so it keeps what it was given.
    const Report kept = CheckFiles({"param.dat", dat}, Source{"param.inf", inf});
    // Separate copies, because the second run hands its buffers over. The originals in dat and inf
    // stay as they are for the first report, which is formatted only afterwards.
    std::string datGiven = dat, infGiven = inf;
    const Report given =
        CheckFiles({"param.dat", datGiven, &datGiven}, Source{"param.inf", infGiven, &infGiven});
    // Comparing the formatted text covers place, severity, code and message of every finding at
    // once, and with them the names and type words quoted there.
    EXPECT_EQ(FormatText(given), FormatText(kept)) << datPath.filename();
  }
}

// Start-up refuses a UTF-16 file in the words of the check, after the file's name.
TEST(Check, Utf16IsRefusedAtStartUpInTheSameWords) {
  // The bytes are read once and go both to the reader and to the check, so that a difference can
  // only come from the wording.
  const std::string dat = ReadBytes(Fixture("check/utf16.dat"));
  const std::string startUp = test::UserErrorMessage([&] {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, dat, "param.dat");
  });
  const Report report = CheckFiles({"param.dat", dat}, std::nullopt);
  // Exactly one error: the zero bytes of UTF-16 must not bring a control character finding for
  // each of them. The assertion also makes front() below valid.
  ASSERT_EQ(report.Count(Severity::Error), 1);
  const std::string finding = report.findings.front().message;
  // The finding starts with „Die Definitionsdatei “ and goes on with what is wrong; start-up puts
  // the file's name in between. The 21 characters of that opening are cut off the finding and the
  // opening with the name is put in front, after which both texts must be equal.
  EXPECT_EQ(startUp, "Die Definitionsdatei „param.dat“ " +
                         finding.substr(std::string("Die Definitionsdatei ").size()));
  // U+0000 in the text would mean that the reader had taken the file for Windows-1252 and stumbled
  // over its zero bytes.
  EXPECT_THAT(startUp, Not(HasSubstr("U+0000")));
}

// Findings are grouped by file and not mixed by line number. The count of groups is not filtered
// out here; with a listing it belongs to param.inf, so it is one of the six entries for that file.
TEST(Check, FindingsOfTheListingFollowThoseOfTheDefinitionsAndNameTheirFile) {
  const auto checked = CheckFixture("duplicate.dat", true);
  // An assertion, since the list of files is what the order of the findings is measured against.
  ASSERT_THAT(checked->report.files, ElementsAre("param.dat", "param.inf"));
  std::vector<std::string> files;
  for (const Finding& f : checked->report.findings) files.push_back(f.file);
  EXPECT_THAT(files, ElementsAre("param.dat", "param.dat", "param.inf", "param.inf", "param.inf",
                                 "param.inf", "param.inf", "param.inf"));
}

TEST(Check, CountsTheGroupsThatStartUpWouldShow) {
  const auto checked = CheckFixture("listing.dat", true);
  // Line and column are 0 because the count comes from both files together and not from a line.
  EXPECT_THAT(checked->report.findings.back(),
              Is({0, 0, kN, "PK405", "",
                  "Beim Start zeigt paramkey 3 Hauptparameter, 1 Zusatzparameter und 2 "
                  "Spezialparameter."}));
  // With a listing present the count is filed under the listing, after the findings about its
  // lines.
  EXPECT_EQ(checked->report.findings.back().file, "param.inf");
}

// A name defined more than once is shown once, at its first row, a main row before an
// additional one; each later row is said to add nothing, and the counts are of rows shown.
TEST(Check, SaysWhereANameDefinedTwiceIsShown) {
  const auto checked = CheckFixture("shown_once.dat", false);
  EXPECT_THAT(
      WithoutCounts(checked->report),
      ElementsAre(Is({6, 1, kN, "PK301", "WERKSTOFF",
                      "(Zeile 3). paramkey zeigt ihn einmal, als Hauptparameter nach Zeile 3; "
                      "die Definition in Zeile 6 fügt nichts hinzu"}),
                  Is({7, 1, kW, "PK205", "WERKSTOFF",
                      "unter den Zusatzparametern (Zeilen 6 und 7). paramkey zeigt ihn einmal, "
                      "als Hauptparameter nach Zeile 3; die Definition in Zeile 7 fügt nichts"}),
                  Is({8, 1, kW, "PK205", "ZEICHNER",
                      "(Zeilen 5 und 8). paramkey zeigt ihn einmal, als Zusatzparameter nach "
                      "Zeile 5; die Definition in Zeile 8 fügt nichts hinzu"})));
  EXPECT_THAT(checked->report.findings.back().message,
              HasSubstr("2 Hauptparameter, 1 Zusatzparameter und 0 Spezialparameter"));
}

// A later row of a name already defined is never shown or written: what the writer would
// refuse in it stops nothing, so the check, like --batch, lets the pair pass.
TEST(Check, WhatALaterRowOfADefinedNameHoldsStopsNothing) {
  const std::string dat = "Kopf\r\nMASSE|Masse|REAL NUMBER|0|J\r\nMASSE|Masse|TEXT\x1F|a;b|J\r\n";
  const Report report = CheckFiles({"param.dat", dat}, std::nullopt);
  EXPECT_EQ(report.Count(Severity::Error), 0);
  EXPECT_THAT(report.findings, Contains(Field(&Finding::code, Code::NameTwiceInSection)));
}

// A rule meets its name's definition through the row start-up shows: a Bereich is judged by
// that row's type, not a later one's, and a name's rules may stand apart in the file.
TEST(Check, RulesMeetTheRowThatStartUpShows) {
  const std::string dat =
      "Kopf\r\nMASSE|Masse|REAL NUMBER|0|\r\nNOTIZ|Notiz|STRING||\r\n\r\n"
      "MASSE|Masse|STRING|x|\r\nNOTIZ|Notiz|INTEGER|1|\r\n\r\n[Regeln]\r\n"
      "MASSE|Bereich|0|10\r\nNOTIZ|Pflicht\r\nMASSE|Liste|0|1\r\nNOTIZ|Bereich|0|10\r\n"
      "FARBE|Hilfe|h\r\nFARBE|Pflicht\r\n";
  const Report report = CheckFiles({"param.dat", dat}, std::nullopt);
  std::vector<std::pair<int, std::string>> rules;
  for (const Finding& f : report.findings)
    if (AboutSiteRules(f.code)) rules.emplace_back(f.line, Info(f.code).number);
  EXPECT_THAT(
      rules, ElementsAre(std::pair(12, std::string("PK506")), std::pair(13, std::string("PK514"))));
}

// The rules' errors neither stop start-up nor keep PARAMETER SETZEN from writing, and the
// count of groups says so.
TEST(Check, RuleErrorsLeaveStartUpAndTheWriterAlone) {
  for (const char* name : {"rules_lines.dat", "rules_range.dat"}) {
    const auto checked = CheckFixture(name, false);
    // Makes sure that the fixture does contain errors. Without them the expectations below would
    // hold for any file.
    EXPECT_GT(checked->report.Count(Severity::Error), 0) << name;
    EXPECT_EQ(RefusingErrors(checked->report), 0) << name;
    // The empty listing is the input that start-up reads when there is none. The bytes are those
    // the report was made from, kept in the same object.
    EXPECT_FALSE(RoadRefuses(checked->definitionBytes, "")) << name;
    // The note gives the numbers of a normal start and has no sentence about a refused file,
    // although errors stand above it.
    EXPECT_THAT(checked->report.findings.back().message,
                AllOf(StartsWith("Beim Start zeigt paramkey"), Not(HasSubstr("PARAMETER SETZEN"))))
        << name;
  }
}

// The example is what a new site copies from, so it has to stay free of errors and warnings. Notes
// are allowed. Adding or removing a main or additional parameter in the example changes the
// numbers expected at the end.
TEST(Check, BundledExampleHasNoErrorAndNoWarning) {
  const std::string dat = ReadBytes(fs::path(PARAMKEY_EXAMPLES) / "param.dat");
  const std::string inf = ReadBytes(fs::path(PARAMKEY_EXAMPLES) / "param.inf");
  const Report report = CheckFiles({"param.dat", dat}, Source{"param.inf", inf});
  EXPECT_EQ(report.Count(Severity::Error), 0);
  EXPECT_EQ(report.Count(Severity::Warning), 0);
  EXPECT_THAT(report.findings.back().message, HasSubstr("8 Hauptparameter, 7 Zusatzparameter"));
}

// What start-up stops on, the check reports with the very message start-up gives after the
// file and line: both come from the reader.
struct StopRow {
  const char* name;
  // These are the contents of the files and not their names, so a row can hold a fixture or a
  // generated text.
  std::string definitions, listing;  // a listing of "" is not read
  // The line in the file that stops the reading: the listing if there is one, otherwise the
  // definitions.
  int line;
  const char* code;
};

class SameAsStartUp : public ::testing::TestWithParam<StopRow> {};

// Definition i stands in line i + 1, after the header. With one definition more than kMaxRows, the
// one too many is number kMaxRows + 1 and stands in line kMaxRows + 2. The names are numbered so
// that none repeats another.
std::string ManyDefinitions(int count) {
  std::string s = "Kopf\r\n";
  for (int i = 1; i <= count; ++i) s += "P" + std::to_string(i) + "|p|STRING||\r\n";
  return s;
}

// The head takes four lines, so entry i stands in line i + 4, and the first one past the limit,
// number kMaxRows + 1, in line kMaxRows + 5. The names begin with L and so never meet those of
// ManyDefinitions, which begin with P.
std::string ManyListed(int count) {
  std::string s = "Liste\r\n----\r\nName Typ Wert\r\n----\r\n";
  for (int i = 1; i <= count; ++i) s += "L" + std::to_string(i) + " STRING \"w\"\r\n";
  return s;
}

TEST_P(SameAsStartUp, MessageAndLine) {
  const StopRow& row = GetParam();
  // Decides both what is read and which file the finding must name.
  const bool inListing = !row.listing.empty();
  // Takes the message of the exception that the readers throw. For a row with a listing the
  // definitions have to pass, or the message would come from the wrong file.
  const std::string startUp = test::UserErrorMessage([&] {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, row.definitions, "param.dat");
    if (inListing) data::ReadListingBytes(tables, row.listing, "param.inf");
  });
  const std::optional<Source> listing =
      inListing ? std::optional<Source>(Source{"param.inf", row.listing}) : std::nullopt;
  const Report report = CheckFiles({"param.dat", row.definitions}, listing);
  // Where start-up stops, the check must find this one error and no further ones. The front()
  // below relies on there being a finding.
  ASSERT_EQ(report.Count(Severity::Error), 1);
  const Finding& f = report.findings.front();
  EXPECT_STREQ(Info(f.code).number, row.code);
  EXPECT_EQ(f.line, row.line);
  EXPECT_EQ(f.file, inListing ? "param.inf" : "param.dat");
  const std::string where = ", Zeile " + std::to_string(row.line) + ": ";
  // Has to be an assertion: if the text were absent, find would return npos, and adding the length
  // to it would wrap round to a small offset, so the next line would compare the wrong part.
  ASSERT_THAT(startUp, HasSubstr(where));
  // Everything after the line number has to equal the finding in full, so a change of wording in
  // only one of the two places is noticed.
  EXPECT_EQ(startUp.substr(startUp.find(where) + where.size()), f.message);
}

// The rows at the limit use kMaxRows for content and expected line alike, so they follow the
// constant. The listing row has a definition file with nothing but its header, which leaves the
// listing as the only possible cause.
INSTANTIATE_TEST_SUITE_P(
    Table, SameAsStartUp,
    ::testing::Values(
        StopRow{"TooFewBars", ReadBytes(Fixture("check/too_few_bars.dat")), "", 3, "PK101"},
        StopRow{"LineOfBlanks", ReadBytes(Fixture("check/blank_line.dat")), "", 3, "PK102"},
        StopRow{"MoreThan32767Definitions", ManyDefinitions(data::kMaxRows + 1), "",
                data::kMaxRows + 2, "PK103"},
        StopRow{"MoreThan32767Listed", "Kopf\r\n", ManyListed(data::kMaxRows + 1),
                data::kMaxRows + 5, "PK103"}),
    test::RowName());

// Neither file passes the limit alone: 10 definitions and 32767 listed parameters. No name occurs
// in both, so together they make 32777, and only joining them shows the error.
TEST(Check, ListingAndDefinitionsTogetherPastTheLimitIsAnError) {
  const std::string dat = ManyDefinitions(10);
  const std::string inf = ManyListed(data::kMaxRows);
  const Report report = CheckFiles({"param.dat", dat}, Source{"param.inf", inf});
  ASSERT_EQ(report.Count(Severity::Error), 1);
  // Line and column are 0, as no single line is to blame for the sum.
  EXPECT_THAT(report.findings.front(),
              Is({0, 0, kE, "PK103", "", "ergibt die Liste mehr als 32767 Parameter"}));
}

// The check reads with a listener; the tables it reads are those that start-up reads.
TEST(Check, ListeningChangesNothingTheReadersRead) {
  // The files differ in what the readers have to report: plain rows, repeated names, odd flags,
  // lines never read, and rules.
  for (const char* name :
       {"listing.dat", "duplicate.dat", "flag.dat", "unread.dat", "rules_model.dat"}) {
    // A listener that takes the events and does nothing with them. What OnFault returns plays no
    // part as long as no fault comes up, and the plain reading of the same bytes just below would
    // throw on one.
    struct Quiet : data::ReaderEvents {
      bool OnFault(data::ReadFault, int, int, const std::string&) override { return false; }
    } quiet;
    const std::string dat = ReadBytes(Fixture("check") / name);
    const std::string inf = ReadBytes(Fixture("check/model/param.inf"));
    data::ParamTables plain, listened;
    // Both pairs of calls read the definitions before the listing. Another order in one of them
    // would be a second difference beside the listener.
    data::ReadDefinitionBytes(plain, dat, "param.dat");
    data::ReadListingBytes(plain, inf, "param.inf");
    data::ReadDefinitionBytes(listened, dat, "param.dat", &quiet);
    data::ReadListingBytes(listened, inf, "param.inf", &quiet);
    // The counts are asserted before the rows are compared, because the loop takes its end from
    // one table and indexes both.
    ASSERT_EQ(plain.EntryCount(), listened.EntryCount()) << name;
    // Entries are numbered from 1, hence the start at 1 and the comparison with <=.
    for (int row = 1; row <= plain.EntryCount(); ++row) {
      EXPECT_EQ(plain.Entry(row).name, listened.Entry(row).name) << name;
      EXPECT_EQ(plain.Entry(row).value, listened.Entry(row).value) << name;
    }
    // Asserted for the same reason: the loop over the definitions runs to the size of the plain
    // table and reads the other at the same index.
    ASSERT_EQ(plain.MainCount(), listened.MainCount()) << name;
    ASSERT_EQ(plain.AdditionalCount(), listened.AdditionalCount()) << name;
    for (data::ParamGroup g : {data::ParamGroup::Main, data::ParamGroup::Additional})
      for (size_t i = 0; i < plain.Definitions(g).size(); ++i) {
        const data::Definition &a = plain.Definitions(g)[i], &b = listened.Definitions(g)[i];
        // All five fields of a definition in one condition. A failure gives the name of the
        // fixture, not the field.
        EXPECT_TRUE(a.name == b.name && a.caption == b.caption && a.type == b.type &&
                    a.defaultValue == b.defaultValue && a.designate == b.designate)
            << name;
      }
    rules::RuleEvents quietRules;
    // The rules are read from the tables filled above and not from the bytes again, so this also
    // compares the rule lines that the two readings left there.
    const rules::SiteRules plainRules = rules::ReadRules(plain);
    const rules::SiteRules listenedRules = rules::ReadRules(listened, &quietRules);
    ASSERT_EQ(plainRules.All().size(), listenedRules.All().size()) << name;
    for (size_t i = 0; i < plainRules.All().size(); ++i) {
      // Each element is a pair: first is compared as a whole, second holds the rules that are
      // compared one by one below.
      const auto &a = plainRules.All()[i], &b = listenedRules.All()[i];
      EXPECT_EQ(a.first, b.first) << name;
      ASSERT_EQ(a.second.rules.size(), b.second.rules.size()) << name;
      for (size_t r = 0; r < a.second.rules.size(); ++r) {
        const rules::Rule &x = a.second.rules[r], &y = b.second.rules[r];
        // For the condition only its presence is compared. The two readings are separate, so the
        // pointers may differ although the rules are the same.
        EXPECT_TRUE(x.kind == y.kind && x.line == y.line && x.values == y.values &&
                    x.text == y.text && x.lower == y.lower && x.upper == y.upper &&
                    (x.condition == nullptr) == (y.condition == nullptr))
            << name;
      }
    }
  }
}

TEST(CheckText, OneFindingALineThenTheSummary) {
  Report report;
  report.files = {"defs/param.dat", "param.inf"};
  // The fields are file, line, column, code, parameter and message. Severity is not among them: it
  // follows from the code.
  report.findings = {{"defs/param.dat", 12, 7, Code::Semicolon, "A", "Eins."},
                     {"defs/param.dat", 30, 1, Code::FlagNotExactlyJ, "B", "Zwei."},
                     {"param.inf", 0, 0, Code::GroupCounts, "", "Drei."}};
  EXPECT_EQ(FormatText(report),
            "defs/param.dat:12:7: Fehler: Eins. [PK105]\n"
            "defs/param.dat:30:1: Warnung: Zwei. [PK208]\n"
            "param.inf: Hinweis: Drei. [PK405]\n"
            "1 Fehler, 1 Warnung, 1 Hinweis in defs/param.dat und param.inf\n");
  // Doubles the warning and the note to bring out the plural forms, Warnungen and Hinweise; Fehler
  // is the same in both. Passing an element of the vector to its own push_back is allowed, even
  // when the vector has to grow.
  report.findings.push_back(report.findings[1]);
  report.findings.push_back(report.findings[2]);
  // With one file left the summary drops „und“. It names the entries of files, although findings
  // about param.inf are still in the report.
  report.files.pop_back();
  EXPECT_THAT(FormatText(report), ::testing::EndsWith("\n1 Fehler, 2 Warnungen, 2 Hinweise in "
                                                      "defs/param.dat\n"));
}

// The gnu lines: the severity in English where editors read it, the whole file at 1:1.
TEST(CheckGnu, EnglishSeverityAndTheCodeNoSummary) {
  Report report;
  report.files = {"defs/param.dat", "param.inf"};
  report.findings = {{"defs/param.dat", 12, 7, Code::Semicolon, "A", "Eins."},
                     {"defs/param.dat", 30, 1, Code::FlagNotExactlyJ, "B", "Zwei."},
                     {"param.inf", 0, 0, Code::GroupCounts, "", "Drei."}};
  // Where the text output leaves out the place, this format writes 1:1, so that each line has the
  // same shape for an editor to parse.
  EXPECT_EQ(FormatGnu(report),
            "defs/param.dat:12:7: error: Eins. [PK105]\n"
            "defs/param.dat:30:1: warning: Zwei. [PK208]\n"
            "param.inf:1:1: note: Drei. [PK405]\n");
}

// A finding about the site's rules goes out in every format as any other does, with its
// code, its severity and its place.
TEST(CheckFormats, CarryTheRulesFindingsAsAnyOther) {
  // This fixture gives errors as well as warnings, all of them about rules, so one report serves
  // all formats.
  const auto checked = CheckFixture("rules_range.dat", false);
  EXPECT_THAT(FormatText(checked->report),
              HasSubstr("param.dat:9:11: Fehler: Der Parameter „BENENNUNG“ hat den Typ"));
  EXPECT_THAT(FormatGnu(checked->report),
              AllOf(HasSubstr("param.dat:9:11: error: Der Parameter „BENENNUNG“"),
                    HasSubstr("param.dat:12:17: warning: Die untere Grenze „0,5“")));
  // JSON carries the severity twice: the German word under severity and the English one under
  // level. Matching from the opening brace also fixes the order of the fields.
  EXPECT_THAT(FormatJson(checked->report, "1"),
              HasSubstr("{\"file\": \"param.dat\", \"line\": 10, \"column\": 15, \"severity\": "
                        "\"Fehler\", \"level\": \"error\", \"code\": \"PK507\", \"parameter\": "
                        "\"MASSE\""));
  const std::string sarif = FormatSarif(checked->report, "1", kLinks);
  // The ruleIndex is the numeric value of the Code, which works only if the list of rules is
  // written in the order of that enumeration. PK514 has no finding in this fixture, so its id
  // shows that the list also holds codes that did not occur.
  EXPECT_THAT(sarif, AllOf(HasSubstr("{\"ruleId\": \"PK510\", \"ruleIndex\": " +
                                     std::to_string(static_cast<int>(Code::BoundWithComma)) +
                                     ", \"level\": \"warning\""),
                           HasSubstr("\"id\": \"PK514\"")));
}

// SARIF names files by URI references: a relative path stays relative, an absolute one is a
// file URI, and what a URI cannot hold is percent-encoded.
TEST(CheckSarif, FilesAsUriReferences) {
  struct Row {
    const char* path;
    // Includes the quotation marks, so the whole value has to match. Without them param.dat would
    // also be found at the end of a longer path.
    const char* uri;
  };
  for (const Row& row :
       {Row{"param.dat", "\"param.dat\""}, Row{"modell/param.inf", "\"modell/param.inf\""},
        Row{"/etc/paramkey/param.dat", "\"file:///etc/paramkey/param.dat\""},
        Row{"C:\\CAD\\param neu.dat", "\"file:///C:/CAD/param%20neu.dat\""},
        Row{"\\\\server\\cad\\param.dat", "\"file://server/cad/param.dat\""},
        Row{"Größe.dat", "\"Gr%C3%B6%C3%9Fe.dat\""}}) {
    Report report;
    report.files = {row.path};
    // One finding is enough to have the path written as a location.
    report.findings = {{row.path, 3, 1, Code::TooFewBars, "", "x"}};
    EXPECT_THAT(FormatSarif(report, "1.2.3", kLinks), HasSubstr("\"uri\": " + std::string(row.uri)))
        << row.path;
  }
}

// Just enough JSON to read back what FormatJson writes: objects, arrays, strings, integers,
// booleans, null.
struct Json {
  // Exactly one alternative is held at a time, and the accessors below ask for a particular one.
  // std::get throws if the value is of another type, so a number written as a string fails the
  // test instead of being converted.
  std::variant<std::nullptr_t, bool, long, std::string, std::vector<Json>,
               std::map<std::string, Json>>
      value;
  // at() throws for an absent key, so a field that FormatJson no longer writes shows up as a
  // failure.
  const Json& operator[](const std::string& key) const {
    return std::get<std::map<std::string, Json>>(value).at(key);
  }
  const Json& operator[](size_t i) const { return std::get<std::vector<Json>>(value).at(i); }
  size_t Size() const { return std::get<std::vector<Json>>(value).size(); }
  const std::string& Str() const { return std::get<std::string>(value); }
  long Num() const { return std::get<long>(value); }
  bool Bool() const { return std::get<bool>(value); }
  // The only accessor that asks for the type without throwing, since a field such as line may be a
  // number or null.
  bool Null() const { return std::holds_alternative<std::nullptr_t>(value); }
};

// A recursive descent reader with one position that moves only forwards. Value looks at the next
// character, calls String or itself for what is nested, and each method leaves the position just
// behind what it has read. Input it does not understand ends in an exception, which GoogleTest
// reports as a failure.
class JsonReader {
 public:
  // Keeps only a view, so the text must live until Document returns. A temporary from FormatJson
  // does, as the calls below stand in one expression, and the Json returned holds copies of its
  // strings.
  explicit JsonReader(std::string_view s) : s_(s) {}
  Json Document() {
    Json j = Value();
    Blanks();
    // Anything but blanks and line feeds after the value is an error. Without this test a second
    // object, or a bracket too many, would go unnoticed.
    if (i_ != s_.size()) throw std::runtime_error("text after the value");
    return j;
  }

 private:
  // Skips only the two kinds of white space listed. A tab or a carriage return between values
  // would make the reader throw.
  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n')) ++i_;
  }
  void Expect(char c) {
    Blanks();
    if (i_ >= s_.size() || s_[i_] != c) throw std::runtime_error(std::string("want ") + c);
    ++i_;
  }
  // Moves on only when the character is there, so it serves both as a question and as a step.
  // Expect is the counterpart for characters that must follow.
  bool Next(char c) {
    Blanks();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  // The first character decides: brackets, the three words and the quotation mark are tried in
  // turn, and the rest is taken for a number.
  Json Value() {
    Blanks();
    if (Next('{')) {
      std::map<std::string, Json> object;
      // An empty object has to be caught before the loop, which expects at least one key.
      if (!Next('}')) {
        do {
          std::string key = String();
          Expect(':');
          // Reads the value, nested to any depth, before the entry is stored. For a key that
          // occurs twice emplace keeps the first value.
          object.emplace(std::move(key), Value());
        } while (Next(','));
        Expect('}');
      }
      return {std::move(object)};
    }
    if (Next('[')) {
      std::vector<Json> array;
      if (!Next(']')) {
        // After each comma another value has to follow. In [1,] the call meets the closing
        // bracket, takes it for a number, and std::stol throws.
        do array.push_back(Value());
        while (Next(','));
        Expect(']');
      }
      return {std::move(array)};
    }
    // substr shortens the piece at the end of the text, so the comparison is valid there and
    // simply fails. The comma operator moves the position before the value is returned.
    if (s_.substr(i_, 4) == "null") return i_ += 4, Json{nullptr};
    if (s_.substr(i_, 4) == "true") return i_ += 4, Json{true};
    if (s_.substr(i_, 5) == "false") return i_ += 5, Json{false};
    if (i_ < s_.size() && s_[i_] == '"') return {String()};
    size_t used = 0;
    // std::stol stops at the first character that is not part of an integer and gives the length
    // read in used. From 12, it takes two characters and leaves the comma to the caller. For 1.5
    // it would take the 1, and the point would then be an error.
    const long n = std::stol(std::string(s_.substr(i_)), &used);
    i_ += used;
    return {n};
  }
  // Returns the string with its escapes resolved, as UTF-8 bytes. Blanks before the opening
  // quotation mark are skipped by Expect, those inside are kept.
  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      // Checked before each character, so a string without its closing mark ends in an exception
      // and not in a read past the end.
      if (i_ >= s_.size()) throw std::runtime_error("open string");
      const char c = s_[i_++];
      if (c == '"') return out;
      // JSON allows no raw character below 0x20 in a string. The test is made on unsigned char,
      // because the bytes of an umlaut can be negative as plain char and would then count as
      // control characters.
      if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("raw control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = s_[i_++];
      if (e == 'u') {
        // Four hexadecimal digits become one byte: 001b gives 27, the ESC character. One byte is
        // the whole UTF-8 form only up to 007f.
        out += static_cast<char>(std::stoi(std::string(s_.substr(i_, 4)), nullptr, 16));
        i_ += 4;
      } else {
        // Covers the three short escapes. Another character stands for itself, which is right for
        // the quotation mark and the backslash.
        out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      }
    }
  }
  std::string_view s_;
  size_t i_ = 0;
};

TEST(CheckJson, ParsesBackToTheReportFieldByField) {
  // The definitions hold an ESC inside a name and U+0001 in a default, so the strings that are
  // compared need escaping. The listing adds the second file.
  const auto checked = CheckFixture("control_character.dat", true);
  const Report& report = checked->report;
  // Json owns all it holds, so it can be used after the text and the reader are gone.
  const Json doc = JsonReader(FormatJson(report, "1.2.3")).Document();
  ASSERT_EQ(doc["files"].Size(), 2u);
  EXPECT_EQ(doc["files"][0].Str(), "param.dat");
  EXPECT_EQ(doc["files"][1].Str(), "param.inf");
  EXPECT_EQ(doc["errors"].Num(), report.Count(kE));
  EXPECT_EQ(doc["warnings"].Num(), report.Count(kW));
  EXPECT_EQ(doc["notes"].Num(), report.Count(kN));
  // Asserted so that the loop can use one index for both sides.
  ASSERT_EQ(doc["findings"].Size(), report.findings.size());
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    const Json& j = doc["findings"][i];
    EXPECT_EQ(j["file"].Str(), f.file);
    if (f.line == 0) {
      // Both have to be null together: a whole file has neither a line nor a column, and a 0 would
      // look like a place.
      EXPECT_TRUE(j["line"].Null() && j["column"].Null());
    } else {
      EXPECT_EQ(j["line"].Num(), f.line);
      EXPECT_EQ(j["column"].Num(), f.column);
    }
    EXPECT_EQ(j["severity"].Str(), SeverityWord(Info(f.code).severity));
    EXPECT_EQ(j["code"].Str(), Info(f.code).number);
    // An empty name is written as null, so a reader of the JSON can tell findings without a
    // parameter by type alone.
    if (f.parameter.empty())
      EXPECT_TRUE(j["parameter"].Null());
    else
      EXPECT_EQ(j["parameter"].Str(), f.parameter);  // the ESC in WERK\x1bSTOFF survives
    EXPECT_EQ(j["message"].Str(), f.message);
    EXPECT_EQ(j["fingerprint"].Str(), f.fingerprint);
  }
  // Worked out from the report again and compared with what the JSON says, so the two cannot drift
  // apart.
  const Verdict verdict = VerdictOf(report);
  const Json& v = doc["verdict"];
  EXPECT_EQ(v["outcome"].Str(), OutcomeWord(verdict));
  EXPECT_EQ(v["startupStops"].Bool(), verdict.startupStops);
  EXPECT_EQ(v["batchWrites"].Bool(), verdict.batchWrites);
  EXPECT_EQ(v["ruleErrors"].Num(), verdict.ruleErrors);
  // Asserted before the entries are compared by index.
  ASSERT_EQ(v["decidedBy"].Size(), verdict.decidedBy.size());
  for (size_t i = 0; i < verdict.decidedBy.size(); ++i)
    EXPECT_EQ(v["decidedBy"][i].Num(), static_cast<long>(verdict.decidedBy[i]));
}

TEST(CheckJson, EmptyReportIsStillOneObject) {
  // The report names one file and has no findings. The lists must then appear as empty arrays and
  // the counters as 0, not be left out; an absent key would throw in operator[].
  const Json doc = JsonReader(FormatJson(Report{{"param.dat"}, {}}, "1.2.3")).Document();
  EXPECT_EQ(doc["findings"].Size(), 0u);
  EXPECT_EQ(doc["errors"].Num(), 0);
}

TEST(CheckJson, StringsEscapeQuotesBackslashesAndControlCharacters) {
  // The raw literal shows the JSON text as it is written, with its outer quotation marks:
  // JsonString adds these itself.
  EXPECT_EQ(JsonString("a\"b\\c"), R"("a\"b\\c")");
  // Line feed, carriage return and tab have short forms; the others get four hexadecimal digits in
  // small letters. DEL is escaped as well, although JSON would allow it raw.
  EXPECT_EQ(JsonString("\n\r\t\x01\x1b\x7f"), R"("\n\r\t\u0001\u001b\u007f")");
  // Printable text beyond ASCII passes through as UTF-8, and the German quotation marks need no
  // backslash.
  EXPECT_EQ(JsonString("Größe „x“"), "\"Größe „x“\"");
  EXPECT_EQ(JsonString("a\u0090b\u009Dc\u0080"), R"("a\u0090b\u009dc\u0080")");
}

// A path as given on the command line goes into the text output's file column and summary:
// its control characters are escaped there as in the messages.
TEST(CheckText, FileColumnShowsControlCharactersAsCodes) {
  // ESC followed by [31m is a colour command for a terminal. Printed raw, it would change the
  // display of everything after it.
  const Report report{{"dir\x1B[31m\u009D/param.inf"},
                      {{"dir\x1B[31m\u009D/param.inf", 0, 0, Code::GroupCounts, "", "x"}}};
  // Only the control character is replaced. The bracket after [U+001B] belongs to the path itself,
  // which explains the two brackets in a row. The same form has to appear in the summary, where
  // the path is printed a second time.
  EXPECT_EQ(
      FormatText(report),
      "dir[U+001B][31m[U+009D]/param.inf: Hinweis: x [PK405]\n0 Fehler, 0 Warnungen, 1 Hinweis in "
      "dir[U+001B][31m[U+009D]/param.inf\n");
}

}  // namespace
}  // namespace paramkey::check
