// The site's rule findings as whole texts: each names its parameter and says how to mend it,
// shows a control character escaped, and judges list values by the parameter's type, by the
// rule the windows mark by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "check/check.h"

namespace paramkey::check {
namespace {
using ::testing::ElementsAreArray;

// One finding reduced to what these tests compare. The defaulted operator== lets ElementsAreArray
// match whole rows, so a message has to agree to the last character and not just in part.
struct Said {
  int line;
  std::string code;
  std::string message;
  bool operator==(const Said&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a match fails. Without it the failure
// would not show the finding as readable line, code and text.
void PrintTo(const Said& s, std::ostream* out) {
  *out << s.line << " " << s.code << " " << s.message;
}

// Runs the check on definitions alone: std::nullopt means there is no listing, so values from a
// model add no findings. The count of groups is dropped because it sums up the files and judges no
// rule.
std::vector<Said> RuleFindings(const std::string& definitions) {
  const Report report = CheckFiles({"param.dat", definitions}, std::nullopt);
  std::vector<Said> said;
  for (const Finding& f : report.findings)
    if (f.code != Code::GroupCounts) said.push_back({f.line, Info(f.code).number, f.message});
  return said;
}

constexpr char kHead[] =
    "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\n"
    "MASSE|Masse|REAL NUMBER|1|\n"
    "DICHTE|Dichte|REAL NUMBER|7.85|\n"
    "FREIGABE|Freigabe|YES NO|YES|\n"
    "GEWICHT |Gewicht|REAL NUMBER||\n"
    "ANZAHL|Anzahl|INTEGER||\n"
    "\n\n[Regeln]\n";

TEST(RuleMessages, NameTheParameterAndTheMend) {
  const std::vector<Said> want = {
      // True as long as the list holds 7,85: the window marks the default.
      {3, "PK512",
       "Die Vorgabe des Parameters „DICHTE“ ist „7.85“ und hält ihre Regel (Zeile 14) nicht "
       "ein: Erlaubt: 7,85, 2,7. Der Konstrukteur sieht den Wert markiert, solange das Modell "
       "keinen anderen gibt."},
      {10, "PK502",
       "Die Regel „Bereich“ für „MASSE“ hat 1 Feld nach der Art; sie lautet Name|Bereich|untere "
       "Grenze|obere Grenze (leer: offen). Bitte geben Sie genau zwei Grenzen an; eine leere "
       "Grenze lässt den Bereich nach dieser Seite offen. Bis dahin lässt der Start die Regel "
       "weg."},
      {11, "PK504",
       "Die Liste für „DICHTE“ nennt keinen Wert. Bitte tragen Sie die Werte ein "
       "(DICHTE|Liste|Wert|Wert|…), oder entfernen Sie die Zeile. Bis dahin lässt der Start die "
       "Regel weg."},
      {12, "PK507",
       "Die obere Grenze „0[U+0009]“ der Regel „Bereich“ für „ANZAHL“ ist keine Zahl, wie das "
       "CAD-System sie liest. Bitte schreiben Sie sie als Zahl, zum Beispiel 12.5 oder -3, oder "
       "lassen Sie sie leer, dann ist der Bereich nach dieser Seite offen. Bis dahin lässt der "
       "Start die Regel weg."},
      {13, "PK508",
       "Die untere Grenze „5000“ der Regel „Bereich“ für „DICHTE“ liegt über der oberen „0“: "
       "kein Wert hält diesen Bereich ein. Bitte vertauschen Sie die beiden Grenzen "
       "(DICHTE|Bereich|0|5000). Bis dahin lässt der Start die Regel weg."},
      {14, "PK519",
       "Der Wert „7,85“ der Regel „Liste“ für „DICHTE“ passt nicht zum Typ REAL NUMBER des "
       "Parameters, der eine Zahl mit Punkt als Dezimalzeichen verlangt; wählt ein Konstrukteur "
       "ihn, nimmt das CAD-System ihn nicht an. Bitte schreiben Sie „7.85“."},
      {14, "PK519",
       "Der Wert „2,7“ der Regel „Liste“ für „DICHTE“ passt nicht zum Typ REAL NUMBER des "
       "Parameters, der eine Zahl mit Punkt als Dezimalzeichen verlangt; wählt ein Konstrukteur "
       "ihn, nimmt das CAD-System ihn nicht an. Bitte schreiben Sie „2.7“."},
      {15, "PK519",
       "Der Wert „JA“ der Regel „Vorschlag“ für „FREIGABE“ passt nicht zum Typ YES NO des "
       "Parameters, der YES oder NO (in Großbuchstaben) verlangt; wählt ein Konstrukteur ihn, "
       "nimmt das CAD-System ihn nicht an. Bitte schreiben Sie YES oder NO."},
      {15, "PK519",
       "Der Wert „NEIN“ der Regel „Vorschlag“ für „FREIGABE“ passt nicht zum Typ YES NO des "
       "Parameters, der YES oder NO (in Großbuchstaben) verlangt; wählt ein Konstrukteur ihn, "
       "nimmt das CAD-System ihn nicht an. Bitte schreiben Sie YES oder NO."},
      {16, "PK514",
       "Keine Definition heißt „GEWICHT“; die Regel wirkt nur, wenn ein Modell einen "
       "Spezialparameter dieses Namens mitbringt. Die Definition „GEWICHT “ in Zeile 5 "
       "unterscheidet sich nur in Leerzeichen oder Schreibweise: ist sie gemeint, schreiben Sie "
       "den Namen hier und dort genau gleich."},
  };
  std::vector<Said> got = RuleFindings(std::string(kHead) +
                                       "MASSE|Bereich|0\n"
                                       "DICHTE|Liste\n"
                                       "ANZAHL|Bereich|1|0\t\n"
                                       "DICHTE|Bereich|5000|0\n"
                                       "DICHTE|Liste|7,85|2,7\n"
                                       "FREIGABE|Vorschlag|JA|NEIN\n"
                                       "GEWICHT|Bereich|0|\n");
  // The name's trailing blank has its own warning (PK207); the rules' findings are the point.
  std::erase_if(got, [](const Said& s) { return s.code == "PK207"; });
  // ElementsAreArray also compares count and order, so an additional finding fails the test just
  // as a missing one does.
  EXPECT_THAT(got, ElementsAreArray(want));
}

// An empty INTEGER default passes as the window lets it pass; the one rule for YES NO is
// the window's: exactly YES or NO.
TEST(RuleMessages, TypesJudgeDefaultsAsTheWindowsDo) {
  const std::vector<Said> got = RuleFindings(
      "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\n"
      "ANZAHL|Anzahl|INTEGER||\n"
      "MASSE|Masse|REAL NUMBER||\n"
      "FREIGABE|Freigabe|YES NO|no|\n");
  EXPECT_THAT(got, ElementsAreArray(std::vector<Said>{
                       {4, "PK201",
                        "Die Vorgabe des Parameters „FREIGABE“ ist „no“, der Typ YES NO verlangt "
                        "YES oder NO (in Großbuchstaben). Das CAD-System wird den Wert nicht "
                        "annehmen."}}));
}

}  // namespace
}  // namespace paramkey::check
