#include "rules/site_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/definitions.h"
#include "data/reader_events.h"
#include "rules/read_rules.h"
#include "test_support.h"

namespace paramkey {
namespace {
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A definition file with one main and one additional parameter, then `after` after the
// additional section's empty line; the head ends its lines as `after` does (CR LF, LF or CR).
std::string File(std::string_view after) {
  const std::string eol = after.empty() || after.find("\r\n") != std::string_view::npos ? "\r\n"
                          : after.find('\n') != std::string_view::npos                  ? "\n"
                                                                                        : "\r";
  return "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen" + eol + "MASSE|Masse|REAL NUMBER|0|" +
         eol + eol + "WERKSTOFF|Werkstoff|STRING||" + eol + eol + std::string(after);
}

// What the readers tell the check about what follows the sections.
class Heard : public data::ReaderEvents, public rules::RuleEvents {
 public:
  bool OnFault(data::ReadFault, int, int, const std::string&) override { return true; }
  void OnUnreadLines(int first, int last) override {
    heard.push_back("unread " + std::to_string(first) + "-" + std::to_string(last));
  }
  void OnRulesStart(int line) override { heard.push_back("start " + std::to_string(line)); }
  void OnRule(const rules::RuleLine& rule, bool kept) override {
    std::string s = (kept ? "kept " : "left ") + std::to_string(rule.line) + " " +
                    std::string(rule.name.text) + "/" + std::string(rule.kind.text);
    for (const rules::RuleField& f : rule.fields)
      s += "|" + std::string(f.text) + "@" + std::to_string(f.column);
    heard.push_back(s);
  }
  void OnRuleFault(const rules::RuleLine& rule, rules::RuleFault fault, int column,
                   const std::string& what) override {
    heard.push_back("fault " + std::to_string(rule.line) + ":" + std::to_string(column) + " " +
                    std::to_string(static_cast<int>(fault)));
    messages.push_back(what);
  }
  std::vector<std::string> heard;
  std::vector<std::string> messages;
};

// A definition file's tables and the rules read from them, which view the tables' bytes.
struct Read {
  data::ParamTables tables;
  rules::SiteRules rules;
};
Read ReadFile(const std::string& bytes, Heard* heard = nullptr) {
  Read read;
  data::ReadDefinitionBytes(read.tables, bytes, "param.dat", heard);
  read.rules = rules::ReadRules(read.tables, heard);
  return read;
}

// One name's rules as text, to compare whole rule sets in a table.
std::string Describe(const rules::SiteRules& rules) {
  std::string out;
  for (const auto& [name, r] : rules.All()) {
    out += std::string(name) + ":";
    if (!r.allowed.empty()) {
      out += " Liste";
      for (const auto& v : r.allowed) out += "[" + std::string(v) + "]";
    }
    if (!r.offered.empty()) {
      out += " Vorschlag";
      for (const auto& v : r.offered) out += "[" + std::string(v) + "]";
    }
    if (r.hasRange) out += " Bereich[" + std::string(r.lower) + "][" + std::string(r.upper) + "]";
    if (r.pattern) out += " Muster[" + std::string(*r.pattern) + "]";
    if (r.required) out += " Pflicht";
    if (r.help) out += " Hilfe[" + std::string(*r.help) + "]";
    out += ";";
  }
  return out;
}

struct ReaderRow {
  const char* name;
  std::string after;        // the bytes after the additional section
  std::string rules;        // Describe() of what start-up keeps
  std::vector<int> faults;  // the lines the check hears a fault for
};

class RulesReader : public ::testing::TestWithParam<ReaderRow> {};

TEST_P(RulesReader, KeepsTheUsableLinesAndTellsTheCheckOfTheOthers) {
  EXPECT_EQ(Describe(ReadFile(File(GetParam().after)).rules), GetParam().rules);

  Heard events;
  EXPECT_EQ(Describe(ReadFile(File(GetParam().after), &events).rules), GetParam().rules)
      << "the check reads as start-up does";
  std::vector<int> faultLines;
  for (const std::string& h : events.heard)
    if (h.rfind("fault ", 0) == 0) faultLines.push_back(std::stoi(h.substr(6)));
  EXPECT_THAT(faultLines, ElementsAreArray(GetParam().faults));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RulesReader,
    ::testing::Values(
        ReaderRow{"NoMarker", "WERKSTOFF|Liste|A\r\n", "", {}},
        ReaderRow{"MarkerNotExact", " [Regeln]\r\nWERKSTOFF|Liste|A\r\n", "", {}},
        ReaderRow{"MarkerInLowerCase", "[regeln]\r\nWERKSTOFF|Liste|A\r\n", "", {}},
        ReaderRow{"EachKind",
                  "[Regeln]\r\n"
                  "WERKSTOFF|Liste|S235JR|S355J2|1.4301|EN-GJL-250\r\n"
                  "OBERFLAECHE|Vorschlag|roh|verzinkt\r\n"
                  "MASSE|Bereich|0|5000\r\n"
                  "STUECKZAHL|Bereich|1|\r\n"
                  "ZEICHNUNGSNUMMER|Muster|####-####-##\r\n"
                  "BENENNUNG|Pflicht\r\n"
                  "WERKSTOFF|Hilfe|Kurzname nach DIN EN 10027-1, zum Beispiel S235JR\r\n",
                  "WERKSTOFF: Liste[S235JR][S355J2][1.4301][EN-GJL-250]"
                  " Hilfe[Kurzname nach DIN EN 10027-1, zum Beispiel S235JR];"
                  "OBERFLAECHE: Vorschlag[roh][verzinkt];MASSE: Bereich[0][5000];"
                  "STUECKZAHL: Bereich[1][];ZEICHNUNGSNUMMER: Muster[####-####-##];"
                  "BENENNUNG: Pflicht;",
                  {}},
        ReaderRow{"LfAndEmptyLinesSkipped",
                  "[Regeln]\n\nA|Pflicht\n\n\nB|Pflicht\n",
                  "A: Pflicht;B: Pflicht;",
                  {}},
        ReaderRow{"CrOnly", "[Regeln]\rA|Liste|x|y\r", "A: Liste[x][y];", {}},
        ReaderRow{"InnerCrDropped", "[Regeln]\r\nA|Li\rste|x\r\n", "A: Liste[x];", {}},
        ReaderRow{"FieldsVerbatim", "[Regeln]\r\nA|Liste| x |y \r\n", "A: Liste[ x ][y ];", {}},
        ReaderRow{"NameExact",
                  "[Regeln]\r\nmasse|Pflicht\r\n MASSE|Pflicht\r\n",
                  "masse: Pflicht; MASSE: Pflicht;",
                  {}},
        ReaderRow{"HelpKeepsItsBars", "[Regeln]\r\nA|Hilfe|a|b||c\r\n", "A: Hilfe[a|b||c];", {}},
        ReaderRow{"EmptyValueAmongOthers", "[Regeln]\r\nA|Liste||x\r\n", "A: Liste[][x];", {}},
        ReaderRow{"CommaBoundIsRead", "[Regeln]\r\nA|Bereich|0,5|\r\n", "A: Bereich[0,5][];", {}},
        ReaderRow{"BothBoundsOpen", "[Regeln]\r\nA|Bereich||\r\n", "A: Bereich[][];", {}},
        ReaderRow{"UnknownKind", "[Regeln]\r\nA|liste|x\r\nA|Pflicht\r\n", "A: Pflicht;", {7}},
        ReaderRow{"NoBar", "[Regeln]\r\nWERKSTOFF\r\n", "", {7}},
        ReaderRow{"NoName", "[Regeln]\r\n|Pflicht\r\n", "", {7}},
        ReaderRow{
            "EmptyList", "[Regeln]\r\nA|Liste\r\nB|Vorschlag||\r\nC|Muster|\r\n", "", {7, 8, 9}},
        ReaderRow{"FieldCounts",
                  "[Regeln]\r\nA|Bereich|1\r\nA|Bereich|1|2|3\r\nA|Muster|#|#\r\n"
                  "A|Pflicht|\r\nA|Hilfe\r\n",
                  "",
                  {7, 8, 9, 10, 11}},
        ReaderRow{"BoundNotANumber",
                  "[Regeln]\r\nA|Bereich|zehn|\r\nB|Bereich|1|2 \r\nC|Bereich|&H10|\r\n"
                  "D|Bereich|1,5,0|\r\n",
                  "",
                  {7, 8, 9, 10}},
        ReaderRow{"LowerAboveUpper",
                  "[Regeln]\r\nA|Bereich|10|5\r\nB|Bereich|5|5\r\n",
                  "B: Bereich[5][5];",
                  {7}},
        ReaderRow{"KindTwiceFirstHolds",
                  "[Regeln]\r\nA|Liste|x\r\nA|Pflicht\r\nA|Liste|y\r\n",
                  "A: Liste[x] Pflicht;",
                  {9}},
        ReaderRow{"LeftOutLineDoesNotCountAsFirst",
                  "[Regeln]\r\nA|Bereich|9|1\r\nA|Bereich|1|9\r\n",
                  "A: Bereich[1][9];",
                  {7}}),
    test::RowName());

TEST(RulesReader, NotesOnlyTheLinesBeforeTheMarkerAsUnread) {
  Heard events;
  ReadFile(File("Notiz der Firma\r\n\r\nnoch eine\r\n[Regeln]\r\n\r\nA|Liste|x|y\r\nA|Oops\r\n"),
           &events);
  EXPECT_THAT(events.heard, ElementsAre("unread 6-8", "start 9", "kept 11 A/Liste|x@9|y@11",
                                        "fault 12:3 1", "left 12 A/Oops"));
  EXPECT_THAT(events.messages, ElementsAre(HasSubstr("„Oops“ ist keine Art von Regel")));
}

// A line without a bar says what it holds instead.
TEST(RulesReader, SaysWhyALineWithoutABarIsNoRule) {
  Heard events;
  const Read read = ReadFile(File("[Regeln]\r\n   \r\nA\tListe\tx\r\nA\r\n"), &events);
  EXPECT_THAT(events.messages,
              ElementsAre(HasSubstr("enthält nur Leerzeichen"),
                          AllOf(HasSubstr("keinen Trennstrich"), HasSubstr("Tabulatoren")),
                          AllOf(HasSubstr("keinen Trennstrich"), Not(HasSubstr("Tabulatoren")))));
  EXPECT_TRUE(read.rules.Empty());
}

TEST(RulesReader, NamesTheLineOfTheRuleThatHolds) {
  Heard events;
  ReadFile(File("[Regeln]\nA|Pflicht\nA|Pflicht\n"), &events);
  EXPECT_THAT(events.messages, ElementsAre(HasSubstr("(Zeile 7)")));
}

TEST(RulesReader, LeavesTheDefinitionsAsWithoutRules) {
  const Read with = ReadFile(File("[Regeln]\r\nMASSE|Bereich|0|1\r\n"));
  const Read without = ReadFile(File(""));
  ASSERT_EQ(with.tables.MainCount(), 1);
  ASSERT_EQ(with.tables.AdditionalCount(), 1);
  EXPECT_EQ(with.tables.MainDefinitions()[0].name, without.tables.MainDefinitions()[0].name);
  EXPECT_TRUE(without.rules.Empty());
  EXPECT_FALSE(with.rules.Empty());
}

TEST(SiteRules, FindsEachOfManyNamesByItsExactBytes) {
  rules::SiteRules rules;
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("P" + std::to_string(i));
  for (const std::string& name : names) rules.Of(name).required = true;
  rules.Of(names[42]).help = data::Field("h");
  ASSERT_EQ(rules.All().size(), names.size());
  for (const std::string& name : names) {
    const rules::NameRules* found = rules.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found, &rules.All()[static_cast<size_t>(std::stoi(name.substr(1)))].second);
  }
  EXPECT_TRUE(rules.Find(names[42])->help.has_value());
  EXPECT_EQ(rules.Find("p1"), nullptr);
  EXPECT_EQ(rules.Find("P"), nullptr);
  EXPECT_EQ(rules::SiteRules().Find("P1"), nullptr);
}

// Rules of one name, read from their lines as the file holds them.
Read WithRules(std::string_view lines) {
  return ReadFile(File("[Regeln]\r\n" + std::string(lines)));
}

struct MatchRow {
  const char* name;
  std::string rules;  // lines for the name X
  std::string type;
  std::string value;
  std::string reason;  // UTF-8; empty when every rule is kept
};

class RuleMatcher : public ::testing::TestWithParam<MatchRow> {};

TEST_P(RuleMatcher, GivesTheFirstBrokenRule) {
  const Read read = WithRules(GetParam().rules);
  EXPECT_EQ(rules::BrokenRule(read.rules.Find("X"), GetParam().type, GetParam().value),
            GetParam().reason);
}

const char kList4[] = "X|Liste|S235JR|S355J2|1.4301|EN-GJL-250\r\n";
const char kTooBig[] = "Zwischen 0 und 5000";

INSTANTIATE_TEST_SUITE_P(
    Table, RuleMatcher,
    ::testing::Values(
        MatchRow{"NoRules", "", "STRING", "x", ""},
        MatchRow{"ListHolds", kList4, "STRING", "1.4301", ""},
        MatchRow{"ListNamesFourValues", kList4, "STRING", "S235",
                 "Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)"},
        MatchRow{"ListCaseCounts", kList4, "STRING", "s235jr",
                 "Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)"},
        MatchRow{"ListBlanksCount", kList4, "STRING", "S235JR ",
                 "Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)"},
        MatchRow{"ListOfThreeNamesAll", "X|Liste|a|b|c\r\n", "STRING", "d", "Erlaubt: a, b, c"},
        MatchRow{"ListUmlautBytes", "X|Liste|gr\xFCn\r\n", "STRING", "gr\xFCn", ""},
        MatchRow{"ListShownInUtf8", "X|Liste|gr\xFCn|(leer)\r\n", "STRING", "rot",
                 "Erlaubt: grün, (leer)"},
        MatchRow{"SuggestionNeverMarks", "X|Vorschlag|roh|verzinkt\r\n", "STRING", "blau", ""},
        MatchRow{"EmptyPassesWithoutPflicht", kList4, "STRING", "", ""},
        MatchRow{"PflichtFirst", std::string("X|Pflicht\r\n") + kList4, "STRING", "",
                 "Muss ausgefüllt sein"},
        MatchRow{"PflichtHolds", "X|Pflicht\r\n", "STRING", " ", ""},
        MatchRow{"RangeInside", "X|Bereich|0|5000\r\n", "REAL NUMBER", "12.5", ""},
        MatchRow{"RangeBoundsIncluded", "X|Bereich|0|5000\r\n", "INTEGER", "5000", ""},
        MatchRow{"RangeLowerIncluded", "X|Bereich|0|5000\r\n", "INTEGER", "-0", ""},
        MatchRow{"RangeAbove", "X|Bereich|0|5000\r\n", "REAL NUMBER", "5000.001", kTooBig},
        MatchRow{"RangeBelow", "X|Bereich|0|5000\r\n", "INTEGER", "-1", kTooBig},
        MatchRow{"RangeExponent", "X|Bereich|0|5000\r\n", "REAL NUMBER", "5e3", ""},
        MatchRow{"RangeExponentAbove", "X|Bereich|0|5000\r\n", "REAL NUMBER", "5.1E3", kTooBig},
        MatchRow{"RangeHugeAbove", "X|Bereich|0|5000\r\n", "REAL NUMBER", "1e999", kTooBig},
        MatchRow{"RangeTinyInside", "X|Bereich|0|5000\r\n", "REAL NUMBER", "1e-999", ""},
        MatchRow{"RangeTypeInAnyCase", "X|Bereich|0|5000\r\n", " real number ", "6000", kTooBig},
        MatchRow{"RangeCommaValueRead", "X|Bereich|0|10\r\n", "REAL NUMBER", "12,5",
                 "Zwischen 0 und 10"},
        MatchRow{"RangeCommaValueInside", "X|Bereich|0|10\r\n", "REAL NUMBER", "2,5", ""},
        MatchRow{"RangeCommaBound", "X|Bereich|0,5|2,5\r\n", "REAL NUMBER", "0.4",
                 "Zwischen 0,5 und 2,5"},
        MatchRow{"RangeCommaBoundInside", "X|Bereich|0,5|2,5\r\n", "REAL NUMBER", "2.5", ""},
        MatchRow{"RangeNotANumberIsTheTypeMarks", "X|Bereich|0|10\r\n", "INTEGER", "zehn", ""},
        MatchRow{"RangeOnlyForNumbers", "X|Bereich|0|10\r\n", "STRING", "20", ""},
        MatchRow{"RangeOpenAbove", "X|Bereich|1|\r\n", "INTEGER", "1000000", ""},
        MatchRow{"RangeOpenAboveBelow", "X|Bereich|1|\r\n", "INTEGER", "0", "Mindestens 1"},
        MatchRow{"RangeOpenBelow", "X|Bereich||-2.5\r\n", "REAL NUMBER", "-2", "Höchstens -2.5"},
        MatchRow{"RangeBothOpen", "X|Bereich||\r\n", "REAL NUMBER", "-2", ""},
        MatchRow{"PatternHolds", "X|Muster|####-####-##\r\n", "STRING", "4711-0815-02", ""},
        MatchRow{"PatternBroken", "X|Muster|####-####-##\r\n", "STRING", "4711-815-02",
                 "Form ####-####-##, zum Beispiel 4711-0815-02"},
        MatchRow{"PatternExampleOfEachElement", "X|Muster|@@-?*\\#\xFC\r\n", "STRING", "1",
                 "Form @@-?*\\#ü, zum Beispiel AB-xxyz#ü"},
        MatchRow{"ListBeforeRangeBeforePattern", "X|Muster|#\r\nX|Bereich|0|5\r\nX|Liste|7|77\r\n",
                 "INTEGER", "77", "Zwischen 0 und 5"},
        MatchRow{"HelpIsNoMark", "X|Hilfe|Nur Großbuchstaben\r\n", "STRING", "klein", ""}),
    test::RowName());

struct PatternRow {
  const char* name;
  std::string pattern;
  std::string value;
  bool matches;
};

class PatternMatch : public ::testing::TestWithParam<PatternRow> {};

TEST_P(PatternMatch, TakesTheWholeValue) {
  EXPECT_EQ(rules::MatchesPattern(GetParam().pattern, GetParam().value), GetParam().matches);
  // Every example shows a value the pattern takes.
  EXPECT_TRUE(rules::MatchesPattern(GetParam().pattern, rules::PatternExample(GetParam().pattern)))
      << rules::PatternExample(GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternMatch,
    ::testing::Values(
        PatternRow{"Digits", "###", "123", true}, PatternRow{"DigitsTooShort", "###", "12", false},
        PatternRow{"DigitsTooLong", "###", "1234", false},
        PatternRow{"DigitNotLetter", "#", "a", false}, PatternRow{"LetterAscii", "@@", "aZ", true},
        PatternRow{"LetterUmlauts", "@@@@", "\xE4\xF6\xFC\xDF", true},
        PatternRow{"LetterCapitalUmlauts", "@@@", "\xC4\xD6\xDC", true},
        PatternRow{"LetterAccented", "@@", "\xE9\xC7", true},
        PatternRow{"LetterWindowsExtras", "@@@", "\x8A\x9E\x9F", true},
        PatternRow{"LetterNotDigit", "@", "1", false},
        PatternRow{"LetterNotTimesSign", "@", "\xD7", false},
        PatternRow{"LetterNotMicroSign", "@", "\xB5", false},
        PatternRow{"LetterNotOrdinal", "@", "\xAA", false},
        PatternRow{"LetterNotBlank", "@", " ", false},
        PatternRow{"LetterNotNoBreakSpace", "@", "\xA0", false},
        PatternRow{"AnyOne", "a?c",
                   "a\xFC"
                   "c",
                   true},
        PatternRow{"AnyNotNone", "a?c", "ac", false}, PatternRow{"RunEmpty", "a*c", "ac", true},
        PatternRow{"RunLong", "a*c", "abcbcbc", true},
        PatternRow{"RunMustEnd", "a*c", "abcb", false}, PatternRow{"RunAlone", "*", "", true},
        PatternRow{"RunsTwice", "*-*-*", "a-b-", true},
        PatternRow{"RunThenDigits", "*##", "x12", true},
        PatternRow{"RunThenDigitsFails", "*##", "x1a", false},
        PatternRow{"RunsAdjacent", "a**b", "ab", true}, PatternRow{"EscapedHash", "\\#", "#", true},
        PatternRow{"EscapedHashNotDigit", "\\#", "1", false},
        PatternRow{"EscapedStar", "a\\*", "a*", true},
        PatternRow{"EscapedStarNotRun", "a\\*", "abc", false},
        PatternRow{"EscapedBackslash", "\\\\", "\\", true},
        PatternRow{"EscapedLetter", "\\@", "@", true},
        PatternRow{"TrailingBackslashIsItself", "a\\", "a\\", true},
        PatternRow{"UmlautLiteral",
                   "Gr\xFC\xDF"
                   "e",
                   "Gr\xFC\xDF"
                   "e",
                   true},
        PatternRow{"UmlautLiteralCaseCounts", "\xFC", "\xDC", false},
        PatternRow{"LiteralCaseCounts", "ZN-#", "zn-1", false},
        PatternRow{"EmptyValue", "#", "", false},
        PatternRow{"LongRunsStayLinear", "*a*a*a*a*a*a*a*b", std::string(5000, 'a'), false}),
    test::RowName());

TEST(ChoicesFor, ClosedForListeOpenForVorschlagAndYesNo) {
  const Read read =
      WithRules("L|Liste|a|b\r\nL|Vorschlag|c\r\nV|Vorschlag|c\r\nY|Liste|JA|NEIN\r\n");
  const rules::SiteRules& site = read.rules;
  const auto values = [](const rules::Choices& c) {
    return std::vector<std::string>(c.values.begin(), c.values.end());
  };
  EXPECT_EQ(rules::ChoicesFor(site.Find("L"), "STRING").kind, rules::Choices::Kind::Closed);
  EXPECT_THAT(values(rules::ChoicesFor(site.Find("L"), "STRING")), ElementsAre("a", "b"));
  EXPECT_EQ(rules::ChoicesFor(site.Find("V"), "STRING").kind, rules::Choices::Kind::Open);
  EXPECT_THAT(values(rules::ChoicesFor(site.Find("V"), "STRING")), ElementsAre("c"));
  EXPECT_EQ(rules::ChoicesFor(nullptr, "YES NO").kind, rules::Choices::Kind::Open);
  EXPECT_THAT(values(rules::ChoicesFor(nullptr, "yes no")), ElementsAre("YES", "NO"));
  EXPECT_THAT(values(rules::ChoicesFor(site.Find("Y"), "YES NO")), ElementsAre("JA", "NEIN"));
  EXPECT_EQ(rules::ChoicesFor(site.Find("none"), "STRING").kind, rules::Choices::Kind::None);
  EXPECT_THAT(rules::ChoicesFor(nullptr, "INTEGER").values, IsEmpty());
}

}  // namespace
}  // namespace paramkey
