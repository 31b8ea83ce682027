/*
 * Follows the site's rules from the bytes of a definition file to the texts shown for a value.
 * ReadFile reads the definitions into tables first and then the rules from those tables, while a
 * Heard object can listen to both steps. The reader tests compare the rules that are kept and the
 * lines reported as faulty. The later tests choose the rules that hold for given current values
 * and pass that choice to BrokenRule, LockText and ChoicesFor. Rules view bytes that the tables
 * own, so both travel together in one Read.
 */
#include "rules/site_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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
  // CR LF is looked for first because it contains an LF. With nothing after the sections the head
  // uses CR LF.
  const std::string eol = after.empty() || after.find("\r\n") != std::string_view::npos ? "\r\n"
                          : after.find('\n') != std::string_view::npos                  ? "\n"
                                                                                        : "\r";
  return "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen" + eol + "MASSE|Masse|REAL NUMBER|0|" +
         eol + eol + "WERKSTOFF|Werkstoff|STRING||" + eol + eol + std::string(after);
}

// What the readers tell the check about what follows the sections.
class Heard : public data::ReaderEvents, public rules::RuleEvents {
 public:
  // Faults inside the two sections are not recorded, so `heard` holds only what concerns the lines
  // after them.
  bool OnFault(data::ReadFault, int, int, const std::string&) override { return true; }
  void OnUnreadLines(int first, int last) override {
    heard.push_back("unread " + std::to_string(first) + "-" + std::to_string(last));
  }
  void OnRulesStart(int line) override { heard.push_back("start " + std::to_string(line)); }
  void OnRule(const rules::RuleLine& rule, bool kept) override {
    // One text per event lets a test compare the whole sequence at once. A rule reads like "kept
    // 11 A/Liste|x@9|y@11": line, name and kind, then each field with the column it starts in.
    std::string s = (kept ? "kept " : "left ") + std::to_string(rule.line) + " " +
                    std::string(rule.name.text) + "/" + std::string(rule.kind.text);
    for (const rules::RuleField& f : rule.fields)
      s += "|" + std::string(f.text) + "@" + std::to_string(f.column);
    heard.push_back(s);
  }
  void OnRuleFault(const rules::RuleLine& rule, rules::RuleFault fault, int column,
                   const std::string& what) override {
    // The fault is written as line, colon, column and the number of the RuleFault value, so
    // inserting a value into that enum changes the expected texts.
    heard.push_back("fault " + std::to_string(rule.line) + ":" + std::to_string(column) + " " +
                    std::to_string(static_cast<int>(fault)));
    // The messages are kept apart from the events, so a test can check the wording without the
    // sequence and the other way round.
    messages.push_back(what);
  }
  std::vector<std::string> heard;
  std::vector<std::string> messages;
};

// A definition file's tables and the rules read from them, which view the tables' bytes.
struct Read {
  // The rules are valid only as long as these tables live; do not hand on the rules alone.
  data::ParamTables tables;
  rules::SiteRules rules;
};
Read ReadFile(const std::string& bytes, Heard* heard = nullptr) {
  Read read;
  // The definitions come first because the rules are read from what this call leaves in the
  // tables. The rules view the tables' bytes and not the parameter, so a caller may pass a
  // temporary string.
  data::ReadDefinitionBytes(read.tables, bytes, "param.dat", heard);
  read.rules = rules::ReadRules(read.tables, heard);
  return read;
}

// Every name's rules as text, in file order, to compare whole rule sets in a table.
std::string Describe(const rules::SiteRules& rules) {
  // The format is "name: Kind(condition)[value][value];" with further kinds of the same name
  // before the semicolon. A|Liste|x followed by A|Pflicht gives "A: Liste[x] Pflicht;".
  std::string out;
  for (const auto& [name, r] : rules.All()) {
    out += std::string(name) + ":";
    for (const rules::Rule& rule : r.rules) {
      out += " " + std::string(rules::KindWord(rule.kind));
      if (rule.condition) out += "(" + rules::ConditionText(*rule.condition) + ")";
      for (const auto& v : rule.values) out += "[" + std::string(v) + "]";
      // A range shows both bounds even when one is open, so Bereich|1| becomes [1][] and cannot be
      // confused with a range whose bounds are swapped.
      if (rule.kind == rules::RuleKind::Bereich)
        out += "[" + std::string(rule.lower) + "][" + std::string(rule.upper) + "]";
      // The text of a pattern or a help line; kinds without such text add nothing.
      if (!rule.text.empty()) out += "[" + std::string(rule.text) + "]";
    }
    out += ";";
  }
  return out;
}

// Values by name, as the window or the tables would give them; a name not set is empty.
class Values : public rules::CurrentValues {
 public:
  Values(std::initializer_list<std::pair<const std::string, std::string>> values)
      : values_(values) {}
  // The view returned points into this object's map, so it is valid as long as the object lives
  // and its map is not changed.
  std::string_view ValueOf(std::string_view name) const override {
    // The map has plain std::string keys and no transparent comparison, so the view must be copied
    // for the search.
    const auto it = values_.find(std::string(name));
    return it == values_.end() ? std::string_view() : std::string_view(it->second);
  }

 private:
  std::map<std::string, std::string> values_;
};

struct ReaderRow {
  const char* name;
  std::string after;        // the bytes after the additional section
  // Describe() writes names in the order they first appear, so the expected text depends on the
  // order of the lines as well.
  std::string rules;        // Describe() of what start-up keeps
  std::vector<int> faults;  // the lines the check hears a fault for
};

class RulesReader : public ::testing::TestWithParam<ReaderRow> {};

TEST_P(RulesReader, KeepsTheUsableLinesAndTellsTheCheckOfTheOthers) {
  EXPECT_EQ(Describe(ReadFile(File(GetParam().after)).rules), GetParam().rules);

  // The same bytes are read again with a listener. Listening must not change which rules are kept,
  // otherwise the check would judge a file differently from the start-up.
  Heard events;
  EXPECT_EQ(Describe(ReadFile(File(GetParam().after), &events).rules), GetParam().rules)
      << "the check reads as start-up does";
  // Each fault text starts with "fault " and the line number. stoi stops at the colon, so "fault
  // 12:3 1" gives 12.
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
        ReaderRow{"Conditions",
                  "[Regeln]\r\nO|Liste|roh|lackiert\r\nO|Liste wenn W=1.4301|blank\r\n"
                  "O|Liste wenn W=EN-GJL-250;|roh\r\nP|Pflicht wenn G=YES\r\n"
                  "Z|Gesperrt wenn F<>\r\nE|Einmalig\r\nE|Hilfe wenn F=YES|a|b\r\n",
                  "O: Liste[roh][lackiert] Liste(W ist „1.4301“)[blank]"
                  " Liste(W ist „EN-GJL-250“ oder leer)[roh];P: Pflicht(G ist „YES“);"
                  "Z: Gesperrt(F ist nicht leer);E: Einmalig Hilfe(F ist „YES“)[a|b];",
                  {}},
        ReaderRow{"SameConditionTwiceFirstHolds",
                  "[Regeln]\r\nO|Liste wenn W=a|x\r\nO|Liste wenn W=b|y\r\n"
                  "O|Liste wenn W=a|z\r\nO|Liste|u\r\nO|Liste|v\r\n",
                  "O: Liste(W ist „a“)[x] Liste(W ist „b“)[y] Liste[u];",
                  {9, 11}},
        ReaderRow{"ConditionWrong",
                  "[Regeln]\r\nO|Liste wenn W|x\r\nO|Liste falls W=1|x\r\nO|Liste wenn =1|x\r\n"
                  "O|Pflicht wenn\r\nO|Muster wenn W=1|\r\n",
                  "",
                  {7, 8, 9, 10, 11}},
        ReaderRow{"LocksTakeNoFields",
                  "[Regeln]\r\nZ|Gesperrt|ja\r\nZ|Einmalig|\r\nZ|Gesperrt wenn F=1|\r\n",
                  "",
                  {7, 8, 9}},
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
  // The same head without anything after it. The marker and the rules must not be taken for
  // further definitions, so the counts stay at one and one.
  const Read without = ReadFile(File(""));
  ASSERT_EQ(with.tables.MainCount(), 1);
  ASSERT_EQ(with.tables.AdditionalCount(), 1);
  EXPECT_EQ(with.tables.MainDefinitions()[0].name, without.tables.MainDefinitions()[0].name);
  EXPECT_TRUE(without.rules.Empty());
  EXPECT_FALSE(with.rules.Empty());
}

TEST(SiteRules, FindsEachOfManyNamesByItsExactBytes) {
  rules::SiteRules site;
  std::vector<std::string> names;
  // All names are made before the first Add, so the strings do not move any more while the rules
  // may view them. The vector has to outlive the lookups for the same reason.
  for (int i = 0; i < 5000; ++i) names.push_back("P" + std::to_string(i));
  rules::Rule required, help;
  required.kind = rules::RuleKind::Pflicht;
  help.kind = rules::RuleKind::Hilfe;
  for (const std::string& name : names) site.Add(name, required);
  // A further rule for a known name joins the rules already there, so the number of names stays
  // 5000 and P42 then has both kinds.
  site.Add(names[42], help);
  ASSERT_EQ(site.All().size(), names.size());
  for (const std::string& name : names) {
    const rules::NameRules* found = site.Find(name);
    ASSERT_NE(found, nullptr) << name;
    // Find points into All(), which keeps the order of the first Add: P17 must be element 17. The
    // pointers are compared only after the last Add.
    EXPECT_EQ(found, &site.All()[static_cast<size_t>(std::stoi(name.substr(1)))].second);
  }
  EXPECT_TRUE(site.Find(names[42])->Has(rules::RuleKind::Hilfe));
  // Names differing in case or matching just the beginning do not count as found.
  EXPECT_EQ(site.Find("p1"), nullptr);
  EXPECT_EQ(site.Find("P"), nullptr);
  // A rule set nothing was added to answers null as well.
  EXPECT_EQ(rules::SiteRules().Find("P1"), nullptr);
}

TEST(RulesReader, SaysWhatIsWrongWithACondition) {
  Heard events;
  ReadFile(File("[Regeln]\nA|Pflicht wenn GEPRUEFT\nA|Liste wenn X=1|v\nA|Liste wenn X=1|w\n"),
           &events);
  // "A|Pflicht wenn GEPRUEFT" has 23 characters, so column 24 is just past its end, the place
  // where a comparison would have to follow.
  EXPECT_THAT(events.heard, ::testing::Contains("fault 7:24 2"));
  EXPECT_THAT(events.messages,
              ElementsAre(::testing::StartsWith("Die Bedingung „wenn GEPRUEFT“ vergleicht nichts"),
                          "Für „A“ gibt es schon eine Regel „Liste wenn X=1“ (Zeile 8); es gilt "
                          "die erste, diese Zeile bleibt unbeachtet."));
}

// Rules of one name, read from their lines as the file holds them.
Read WithRules(std::string_view lines) {
  return ReadFile(File("[Regeln]\r\n" + std::string(lines)));
}

struct MatchRow {
  const char* name;
  // The lines are read as a file would be, so these rows test reading and matching together. An
  // empty text means that X has no rules.
  std::string rules;  // lines for the name X
  std::string type;
  std::string value;
  std::string reason;  // UTF-8; empty when every rule is kept
};

class RuleMatcher : public ::testing::TestWithParam<MatchRow> {};

TEST_P(RuleMatcher, GivesTheFirstBrokenRule) {
  const Read read = WithRules(GetParam().rules);
  // For the row NoRules Find gives null, and RulesThatHold has to take that as "nothing holds". No
  // current value is set, and none of these rules has a condition.
  const rules::HeldRules held = rules::RulesThatHold(read.rules.Find("X"), Values{});
  EXPECT_EQ(rules::BrokenRule(held, GetParam().type, GetParam().value), GetParam().reason);
}

// Four values, one more than a message names: it lists three and then gives the count. The list of
// exactly three in ListOfThreeNamesAll is shown in full.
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
  // The pattern has to cover the value from its first byte to its last; finding it somewhere
  // inside is not enough.
  EXPECT_EQ(rules::MatchesPattern(GetParam().pattern, GetParam().value), GetParam().matches);
  // Every example shows a value the pattern takes.
  EXPECT_TRUE(rules::MatchesPattern(GetParam().pattern, rules::PatternExample(GetParam().pattern)))
      << rules::PatternExample(GetParam().pattern);
}

// # takes a digit, @ a letter, ? exactly one byte and * any run, also an empty one. A backslash
// makes the next sign stand for itself, and at the end of the pattern it is itself. Letters
// include the accented ones of Windows-1252 but not the signs among them, such as D7 or B5.
// RunThenDigits needs a run that gives back what it took: for *## and x12 it may keep just the x.
// LongRunsStayLinear has many runs and no final b, where trying each combination would take
// practically forever.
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

// Which rule of a kind holds: the first conditional one that holds, in file order, else the
// one without a condition.
struct HoldingRow {
  const char* name;
  std::string p, q;  // the values of P and Q
  // Line numbers identify the rules, since several rules of one kind differ only in condition and
  // values.
  int liste;         // the line of the Liste that holds, 0 for none
  int pflicht;       // of the Pflicht
};

class RuleThatHolds : public ::testing::TestWithParam<HoldingRow> {};

TEST_P(RuleThatHolds, TakesTheFirstThatHoldsElseTheOneWithoutCondition) {
  // Lines 7 to 12; the one without a condition stands between the conditional ones.
  const Read read = WithRules(
      "X|Liste wenn P=1|c\r\nX|Liste|a|b\r\nX|Liste wenn P=1;2|d\r\n"
      "X|Liste wenn Q<>|e\r\nX|Pflicht wenn P=\r\nX|Pflicht wenn Q<>x;y\r\n");
  // P and Q are the only names the conditions ask about. A row with an empty text behaves like a
  // value that is not set.
  const Values values{{"P", GetParam().p}, {"Q", GetParam().q}};
  const rules::NameRules* own = read.rules.Find("X");
  // Rule lines start at 7 in this file, so 0 is free to stand for no rule.
  const auto line = [](const rules::Rule* r) { return r ? r->line : 0; };
  EXPECT_EQ(line(rules::RuleThatHolds(own, rules::RuleKind::Liste, values)), GetParam().liste);
  EXPECT_EQ(line(rules::RuleThatHolds(own, rules::RuleKind::Pflicht, values)), GetParam().pflicht);
  // Choosing the rules of all kinds in one go has to agree with asking for one kind at a time,
  // including the fallback and the order.
  const rules::HeldRules held = rules::RulesThatHold(own, values);
  EXPECT_EQ(line(held[rules::RuleKind::Liste]), GetParam().liste) << "one walk, the same answer";
  EXPECT_EQ(line(held[rules::RuleKind::Pflicht]), GetParam().pflicht);
  // X has no rule of this kind, so its place stays null; callers must expect that.
  EXPECT_EQ(held[rules::RuleKind::Muster], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RuleThatHolds,
    ::testing::Values(HoldingRow{"FirstOfTwoThatHold", "1", "x", 7, 0},
                      HoldingRow{"SecondValueOfALaterRule", "2", "x", 9, 0},
                      HoldingRow{"UnequalEmptyHoldsForAnyValue", "3", "z", 10, 12},
                      HoldingRow{"NoneHoldsFallsBackToTheOneWithout", "3", "", 8, 12},
                      HoldingRow{"EmptyAlternativeHoldsForEmpty", "", "x", 10, 11},
                      HoldingRow{"CaseCounts", "", "X", 10, 11}),
    test::RowName());

TEST(RuleThatHolds, NothingWithoutRules) {
  EXPECT_EQ(rules::RuleThatHolds(nullptr, rules::RuleKind::Liste, Values{}), nullptr);
  // The only Liste has a condition that an empty P does not meet. There is no rule without a
  // condition to fall back on, so the answer is null.
  const Read read = WithRules("X|Liste wenn P=1|c\r\n");
  EXPECT_EQ(rules::RuleThatHolds(read.rules.Find("X"), rules::RuleKind::Liste, Values{}), nullptr);
}

TEST(LockText, SaysWhyTheValueIsLocked) {
  const Read read =
      WithRules("Z|Gesperrt wenn F=YES\r\nE|Einmalig\r\nG|Gesperrt\r\nG|Einmalig\r\n");
  const auto lock = [&](const char* name, const Values& values,
                        std::optional<std::string_view> listed) {
    return rules::LockText(rules::RulesThatHold(read.rules.Find(name), values), listed);
  };
  EXPECT_EQ(lock("Z", Values{{"F", "YES"}}, std::nullopt), "Gesperrt (param.dat): F ist „YES“");
  // The condition fails, so the field stays open although the model has a value: Gesperrt does not
  // look at the listing.
  EXPECT_EQ(lock("Z", Values{{"F", "NO"}}, "4711"), std::nullopt);
  // Einmalig has no condition in the file here; it locks because the listing already brought a
  // value that is not empty.
  EXPECT_EQ(lock("E", Values{}, "4711"), "Gesperrt: im Modell bereits gesetzt");
  EXPECT_EQ(lock("E", Values{}, ""), std::nullopt) << "listed empty: it may be filled";
  EXPECT_EQ(lock("E", Values{}, std::nullopt), std::nullopt) << "the model lacks it";
  // Both locks apply to G with a listed value. The text is that of Gesperrt, so it comes before
  // Einmalig.
  EXPECT_EQ(lock("G", Values{}, "x"), "Gesperrt (param.dat)");
}

TEST(SiteRules, KnowsWhichNamesAConditionAsksAbout) {
  const Read read = WithRules(
      "A|Liste wenn W=1|x\r\nB|Pflicht wenn W=2\r\nA|Pflicht wenn W=3\r\n"
      "C|Liste|a\r\nC|Gesperrt wenn F=YES\r\n");
  // Copied into strings so that the matchers compare text and print it on failure.
  const auto names = [&](const char* name) {
    const auto& of = read.rules.DependantsOf(name);
    return std::vector<std::string>(of.begin(), of.end());
  };
  // Two rules of A ask about W, but A is named once. These are the names whose rules have to be
  // looked at again when W changes.
  EXPECT_THAT(names("W"), ElementsAre("A", "B"));
  EXPECT_THAT(names("F"), ElementsAre("C"));
  // A depends on W and not the other way round, so nothing is listed for A. An unknown or unasked
  // name gives an empty collection.
  EXPECT_THAT(names("A"), IsEmpty());
}

TEST(ChoicesFor, ClosedForListeOpenForVorschlagAndYesNo) {
  const Read read =
      WithRules("L|Liste|a|b\r\nL|Vorschlag|c\r\nV|Vorschlag|c\r\nY|Liste|JA|NEIN\r\n");
  const auto choices = [&](const char* name, std::string_view type) {
    // For a name without rules Find gives null, so the choices then depend on the type alone.
    return rules::ChoicesFor(rules::RulesThatHold(read.rules.Find(name), Values{}), type);
  };
  // The values are copied out because the Choices passed in are temporaries that end with the
  // statement.
  const auto values = [](const rules::Choices& c) {
    return std::vector<std::string>(c.values.begin(), c.values.end());
  };
  // L has both kinds. The Liste wins and closes the choice, and the suggestion c is not mixed into
  // its values.
  EXPECT_EQ(choices("L", "STRING").kind, rules::Choices::Kind::Closed);
  EXPECT_THAT(values(choices("L", "STRING")), ElementsAre("a", "b"));
  EXPECT_EQ(choices("V", "STRING").kind, rules::Choices::Kind::Open);
  EXPECT_THAT(values(choices("V", "STRING")), ElementsAre("c"));
  // The type YES NO brings its two values without a rule, in any case of letters. The choice stays
  // open, so other text is not ruled out.
  EXPECT_EQ(choices("none", "YES NO").kind, rules::Choices::Kind::Open);
  EXPECT_THAT(values(choices("none", "yes no")), ElementsAre("YES", "NO"));
  // A Liste replaces the values of the type and does not add to them.
  EXPECT_THAT(values(choices("Y", "YES NO")), ElementsAre("JA", "NEIN"));
  EXPECT_EQ(choices("none", "STRING").kind, rules::Choices::Kind::None);
  EXPECT_THAT(choices("none", "INTEGER").values, IsEmpty());
}

}  // namespace
}  // namespace paramkey
