/*
 * Checks how the bytes of a definition file become the tables of main and additional parameters,
 * and which files are refused. The input goes through ReadDefinitions, which takes a path, or
 * ReadDefinitionBytes, which takes the bytes and a name for messages; both fill a ParamTables.
 * Defs and Names copy its rows into plain values that can be compared as whole lists. The first
 * line is a header and gives no row, the first empty line after it ends the main section and the
 * next one the additional section. Errors are checked by the text of their message.
 */
#include "data/definitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "test_support.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;
using test::Fixture;
using test::TempDir;
using test::UserErrorMessage;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The five fields a definition line fills, for comparing whole tables.
struct Def {
  // Strings of their own, so that expected rows can be written as literals and compared whatever
  // type the table uses for its fields.
  std::string name, caption, type, defaultValue;
  bool designate = false;
  // Compares all members, so one added later is included without a change here. The matchers below
  // rely on it.
  bool operator==(const Def&) const = default;
};

// GoogleTest finds this function through the namespace of Def and uses it in failure messages, so
// it must stay beside the struct. The fields hold bytes of the file's code page and are converted,
// because an umlaut would otherwise be unreadable in the output.
void PrintTo(const Def& d, std::ostream* os) {
  *os << "{" << text::BytesToUtf8(d.name) << "|" << text::BytesToUtf8(d.caption) << "|"
      << text::BytesToUtf8(d.type) << "|" << text::BytesToUtf8(d.defaultValue) << "|"
      << (d.designate ? "J" : "-") << "}";
}

// Keeps the order of the table, which the matchers compare as well: the same rows in another order
// fail.
std::vector<Def> Defs(const std::vector<data::Definition>& table) {
  std::vector<Def> defs;
  for (const data::Definition& r : table)
    defs.push_back({std::string(r.name), std::string(r.caption), std::string(r.type),
                    std::string(r.defaultValue), r.designate});
  return defs;
}

// No file is opened here; "param.dat" is only the name for messages. Some callers pass a temporary
// string and look at the fields afterwards, so the tables must hold their own copy of the bytes.
data::ParamTables Read(std::string_view bytes) {
  data::ParamTables tables;
  data::ReadDefinitionBytes(tables, bytes, "param.dat");
  return tables;
}

class DefinitionExample : public ::testing::TestWithParam<const char*> {};

// One expected result for all three fixtures, so a line end that leaked into a field or split a
// line would show as a difference.
TEST_P(DefinitionExample, GivesThreeMainAndThreeAdditionalRows) {
  data::ParamTables tables;
  data::ReadDefinitions(tables, Fixture(GetParam()));
  EXPECT_THAT(Defs(tables.MainDefinitions()),
              ElementsAre(Def{"BENENNUNG", "Benennung", "STRING", "", true},
                          Def{"WERKSTOFF", "Werkstoff", "STRING", "St 37", false},
                          Def{"MASSE", "Masse in kg", "REAL NUMBER", "0", false}));
  EXPECT_THAT(Defs(tables.AdditionalDefinitions()),
              ElementsAre(Def{"ZEICHNER", "Gezeichnet von", "STRING", "-", true},
                          Def{"GEPRUEFT", "Geprueft", "YES NO", "NO", false},
                          Def{"NORMTEIL", "Normteil", "INTEGER", "0", false}));
}

// CR LF, LF-only and CR-only line ends read alike.
INSTANTIATE_TEST_SUITE_P(LineEnds, DefinitionExample,
                         ::testing::Values("definitions_example.dat", "definitions_example_lf.dat",
                                           "definitions_example_cr.dat"));

struct LayoutRow {
  const char* name;
  // A std::string and not a const char*, since one row contains a NUL byte, at which a C string
  // would end.
  std::string bytes;
  std::vector<Def> main, additional;
};

class DefinitionLayout : public ::testing::TestWithParam<LayoutRow> {};

// Both tables are compared in every row, so a definition that lands in the wrong section fails
// twice: missing in one, surplus in the other.
TEST_P(DefinitionLayout, FillsBothTables) {
  const data::ParamTables tables = Read(GetParam().bytes);
  EXPECT_THAT(Defs(tables.MainDefinitions()), ElementsAreArray(GetParam().main));
  EXPECT_THAT(Defs(tables.AdditionalDefinitions()), ElementsAreArray(GetParam().additional));
}

const std::string kHeader = "Name|Beschriftung|Typ|Vorgabe|Kennzeichen\r\n";
const Def kA{"A", "a", "STRING", "", false};
const Def kB{"B", "b", "STRING", "", false};

// One LF anywhere makes LF the line end for the whole file. "Name|x|y|z|J\rA|a|..." without an LF
// gives rows; with a single LF at its end all of it is the header and both tables stay empty. In
// the row with two empty lines the last line has no bar and would be an error if it were read. The
// NUL row is written in two pieces because "\x00b" would be one escape sequence.
INSTANTIATE_TEST_SUITE_P(
    Table, DefinitionLayout,
    ::testing::Values(
        LayoutRow{"EmptyFile", "", {}, {}}, LayoutRow{"HeaderOnly", kHeader, {}, {}},
        LayoutRow{"HeaderWithoutLineEnd", "Name|x|y|z|J", {}, {}},
        LayoutRow{"HeaderThatLooksLikeADefinitionIsIgnored",
                  "A|a|STRING||\r\nB|b|STRING||\r\n",
                  {kB},
                  {}},
        LayoutRow{"EmptyHeaderLine", "\r\nA|a|STRING||\r\n", {kA}, {}},
        LayoutRow{"EmptySecondLineMeansNoMainRows", kHeader + "\r\nA|a|STRING||\r\n", {}, {kA}},
        LayoutRow{"TwoEmptyLinesEndBothSectionsAndTheRestIsNeverRead",
                  kHeader + "A|a|STRING||\r\n\r\n\r\nB|b|STRING||\r\nkein Trennstrich\r\n",
                  {kA},
                  {}},
        LayoutRow{"AdditionalSectionRunsToTheEndWithFinalLineEnd",
                  kHeader + "A|a|STRING||\r\n\r\nB|b|STRING||J\r\n",
                  {kA},
                  {{"B", "b", "STRING", "", true}}},
        LayoutRow{"LastLineWithoutLineEndKeepsItsLastCharacter",
                  kHeader + "A|a|STRING||\r\n\r\nB|b|STRING||J",
                  {kA},
                  {{"B", "b", "STRING", "", true}}},
        LayoutRow{"MainSectionCutOffByTheEnd", kHeader + "A|a|STRING||", {kA}, {}},
        LayoutRow{"WithoutAnyLfEachCrEndsALine",
                  "Name|x|y|z|J\rA|a|STRING||J\r\rB|b|STRING||J\r",
                  {{"A", "a", "STRING", "", true}},
                  {{"B", "b", "STRING", "", true}}},
        LayoutRow{"OneLfAnywhereKeepsCrInsideTheLine",
                  "Name|x|y|z|J\rA|a|STRING||J\r\rB|b|STRING||J\r\n",
                  {},
                  {}},
        LayoutRow{"CrInsideAFieldIsDropped",
                  kHeader + "A\rB|a|STRING||\r\n",
                  {{"AB", "a", "STRING", "", false}},
                  {}},
        LayoutRow{"BlanksAroundFieldsStay",
                  kHeader + " A | a | STRING | 0 |J\r\n",
                  {{" A ", " a ", " STRING ", " 0 ", true}},
                  {}},
        LayoutRow{"LineBeginningWithABar",
                  kHeader + "|a|STRING|x|J\r\n",
                  {{"", "a", "STRING", "x", true}},
                  {}},
        LayoutRow{"FourBarsAndJ", kHeader + "||||J\r\n", {{"", "", "", "", true}}, {}},
        LayoutRow{"AnyTypeTextIsKept",
                  kHeader + "A|a|Datum|heute|\r\n",
                  {{"A", "a", "Datum", "heute", false}},
                  {}},
        LayoutRow{
            "DuplicateNamesAreTwoRows", kHeader + "A|a|STRING||\r\nA|a|STRING||\r\n", {kA, kA}, {}},
        LayoutRow{"HighBytesGoThroughTheCodePage",
                  kHeader + "H\xD6HE|H\xF6he in \x80|STRING|\x81\x84|\r\n",
                  {{"H\xD6HE", "H\xF6he in \x80", "STRING", "\x81\x84", false}},
                  {}},
        LayoutRow{"NulByteStaysInTheField",
                  kHeader + "A|a\0b|STRING||\r\n"s,
                  {{"A",
                    std::string("a\x00"
                                "b",
                                3),
                    "STRING", "", false}},
                  {}}),
    test::RowName());

struct FlagRow {
  const char* name;
  std::string flag;
  bool designate;
};

class DesignationFlag : public ::testing::TestWithParam<FlagRow> {};

// The flag is everything between the fourth bar and the line end, compared after the CRs are
// dropped. "J\r" before CR LF is thus "J" and true, while "J|", "J " and "Ja" are other texts and
// false.
TEST_P(DesignationFlag, IsTrueOnlyForExactlyCapitalJ) {
  const data::ParamTables tables = Read(kHeader + "A|a|STRING||" + GetParam().flag + "\r\n");
  // Stops the test before the first row is accessed in a table that may be empty.
  ASSERT_EQ(tables.MainCount(), 1);
  EXPECT_EQ(tables.MainDefinitions()[0].designate, GetParam().designate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesignationFlag,
    ::testing::Values(FlagRow{"CapitalJ", "J", true}, FlagRow{"SmallJ", "j", false},
                      FlagRow{"JAndBlank", "J ", false}, FlagRow{"BlankAndJ", " J", false},
                      FlagRow{"Ja", "Ja", false}, FlagRow{"JAndBar", "J|", false},
                      FlagRow{"JBarJ", "J|J", false}, FlagRow{"Empty", "", false},
                      FlagRow{"CrBetweenJAndLf", "J\r", true}),
    test::RowName());

TEST(DefinitionFields, LongerThan32765CharactersAreTakenWhole) {
  // Both lengths lie above 32765, the caption by just one character. The flag behind them shows
  // that the bars after the long fields are still found.
  const std::string name(40000, 'N'), caption(32766, 'c');
  // The sizes are compared instead of the texts, which keeps 40000 characters out of a failure
  // message.
  const data::ParamTables tables = Read(kHeader + name + "|" + caption + "|STRING||J\r\n");
  ASSERT_EQ(tables.MainCount(), 1);
  EXPECT_EQ(tables.MainDefinitions()[0].name.size(), 40000u);
  EXPECT_EQ(tables.MainDefinitions()[0].caption.size(), 32766u);
  EXPECT_TRUE(tables.MainDefinitions()[0].designate);
}

struct BadLineRow {
  const char* name;
  std::string bytes;
  const char* line;  // "Zeile N"
  // A piece of the cause, not the whole sentence.
  const char* what;
};

class BadDefinitionLine : public ::testing::TestWithParam<BadLineRow> {};

// The message must lead the administrator to the line: file, line number (header = 1), cause.
TEST_P(BadDefinitionLine, StopsWithAMessageNamingFileAndLine) {
  // The tables live inside the lambda because only the message counts here; what was read before
  // the error is not looked at.
  const std::string message = UserErrorMessage([&] {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, GetParam().bytes, "/srv/cad/param.dat");
  });
  EXPECT_THAT(message, AllOf(HasSubstr("/srv/cad/param.dat"), HasSubstr(GetParam().line),
                             HasSubstr(GetParam().what)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDefinitionLine,
    ::testing::Values(
        BadLineRow{"ThreeBars", kHeader + "A|a|STRING\r\n", "Zeile 2", "Trennstriche"},
        BadLineRow{"NoBar", kHeader + "A|a|STRING||\r\nWERKSTOFF\r\n", "Zeile 3",
                   "hat 0 Trennstriche"},
        BadLineRow{"BlanksMeantAsSectionEnd", kHeader + "A|a|STRING||\r\n   \r\nB|b|STRING||\r\n",
                   "Zeile 3", "nur Leerzeichen"},
        BadLineRow{"TabOnlyLine", kHeader + "A|a|STRING||\r\n\t\r\n", "Zeile 3", "nur Leerzeichen"},
        BadLineRow{"InTheAdditionalSectionCountingTheEmptyLine",
                   kHeader + "A|a|STRING||\r\n\r\nB|b|STRING||\r\nC|c|STRING|\r\n", "Zeile 5",
                   "hat 3 Trennstriche"},
        BadLineRow{"LfOnlyFile", "Kopf\nA|a|STRING||\nB|b\n", "Zeile 3", "hat 1 Trennstriche"},
        BadLineRow{"LastLineWithoutLineEnd", kHeader + "A|a|STRING|x", "Zeile 2",
                   "hat 3 Trennstriche"}),
    test::RowName());

// Goes through a real file, so the path in the message is the one that was opened, here together
// with the quotation marks around it.
TEST(DefinitionFile, BlankLineFixtureNamesItsPathAndLine) {
  const fs::path file = Fixture("definitions_blank_line.dat");
  const std::string message = UserErrorMessage([&] {
    data::ParamTables tables;
    data::ReadDefinitions(tables, file);
  });
  EXPECT_THAT(message, AllOf(HasSubstr("Fehler in der Definitionsdatei „" + file.string() + "“"),
                             HasSubstr("Zeile 3"), HasSubstr("nur Leerzeichen")));
}

// Numbers the rows from 1, so the last name tells how many there are: Section(3, "M") ends with
// M3. The rows have no empty line after them; the caller adds it.
std::string Section(int rows, const std::string& prefix) {
  std::string s;
  for (int i = 1; i <= rows; ++i) s += prefix + std::to_string(i) + "|c|STRING||\r\n";
  return s;
}

// The limit applies to each section and not to the file, which holds 65534 definitions here. The
// last name shows that the additional rows arrived in order up to the end.
TEST(DefinitionFile, Holds32767RowsInEachSection) {
  const data::ParamTables tables =
      Read(kHeader + Section(data::kMaxRows, "M") + "\r\n" + Section(data::kMaxRows, "Z"));
  EXPECT_EQ(tables.MainCount(), data::kMaxRows);
  EXPECT_EQ(tables.AdditionalCount(), data::kMaxRows);
  EXPECT_EQ(tables.AdditionalDefinitions().back().name, "Z32767");
}

TEST(DefinitionFile, MoreThan32767RowsInASectionStopWithTheFileNamed) {
  for (const bool inMain : {true, false}) {
    // One row above the limit, 32768. For the additional section an empty line follows the header
    // at once, so the main section is empty and cannot cause the error.
    const std::string bytes = inMain ? kHeader + Section(data::kMaxRows + 1, "M")
                                     : kHeader + "\r\n" + Section(data::kMaxRows + 1, "Z");
    const std::string message = UserErrorMessage([&] {
      data::ParamTables tables;
      data::ReadDefinitionBytes(tables, bytes, "/srv/cad/param.dat");
    });
    // The message must also say which of the two sections is too long.
    EXPECT_THAT(message, AllOf(HasSubstr("/srv/cad/param.dat"), HasSubstr("mehr als 32767"),
                               HasSubstr(inMain ? "Hauptparameter" : "Zusatzparameter")));
  }
}

// The line ends the reader meets: each line of a section is a definition, every CR is dropped
// from its fields, and an empty line ends the section.
struct LineRow {
  const char* name;
  std::string bytes;  // after the header line
  // Each entry is "name=default value", as Names writes it.
  std::vector<std::string> main, additional;
};

class DefinitionLines : public ::testing::TestWithParam<LineRow> {};

// The default value is included because a CR that was not dropped would show there: "a\r" must
// come out as "A=a".
std::vector<std::string> Names(const std::vector<data::Definition>& definitions) {
  std::vector<std::string> names;
  for (const data::Definition& d : definitions)
    names.push_back(std::string(d.name) + "=" + std::string(d.defaultValue));
  return names;
}

// Reads the tables by their group, where the layout tests use the accessors for main and
// additional rows.
TEST_P(DefinitionLines, EndWhereTheFileSaysWithEveryCrDropped) {
  data::ParamTables tables;
  data::ReadDefinitionBytes(tables, GetParam().bytes, "param.dat");
  EXPECT_EQ(Names(tables.Definitions(data::ParamGroup::Main)), GetParam().main);
  EXPECT_EQ(Names(tables.Definitions(data::ParamGroup::Additional)), GetParam().additional);
}

// In DoubleCr the line ends at the LF, and both CRs before it are dropped, as is the one inside
// the field. No empty line arises, so B stays in the main section. In EmptyLineBetween the second
// CR LF stands alone and B moves to the additional one.
INSTANTIATE_TEST_SUITE_P(
    Table, DefinitionLines,
    ::testing::Values(
        LineRow{"Empty", "", {}, {}},
        LineRow{"CrLf", "H\r\nA|a|STRING|ab|\r\nB|b|STRING|cd|\r\n", {"A=ab", "B=cd"}, {}},
        LineRow{"Lf", "H\nA|a|STRING|ab|\nB|b|STRING|cd|\n", {"A=ab", "B=cd"}, {}},
        LineRow{"NoFinalLf", "H\nA|a|STRING|ab|\nB|b|STRING|cd|", {"A=ab", "B=cd"}, {}},
        // A file with CR line ends only is read line by line, as Notepad shows it.
        LineRow{"CrOnly", "H\rA|a|STRING|ab|\rB|b|STRING|cd|\r", {"A=ab", "B=cd"}, {}},
        LineRow{"EmptyLineBetween", "H\r\nA|a|STRING|a|\r\n\r\nB|b|STRING|b|", {"A=a"}, {"B=b"}},
        LineRow{"DoubleCr", "H\r\nA|a|STRING|a\r|\r\r\nB|b|STRING|b|", {"A=a", "B=b"}, {}}),
    test::RowName());

TEST(DefinitionFields, SplitAtTheBarsWithTheFlagTakingTheRest) {
  data::ParamTables tables;
  // " a ||b||" has exactly four bars: the name is " a " with its blanks, the caption is empty, the
  // type is "b", and default value and flag are empty. In the second line the rest after the
  // fourth bar is "J|K".
  data::ReadDefinitionBytes(tables, "H\r\n a ||b||\r\nA|a|STRING|x|J|K\r\n", "param.dat");
  const std::vector<data::Definition>& main = tables.Definitions(data::ParamGroup::Main);
  // Both rows are indexed below, so a missing one must end the test here.
  ASSERT_EQ(main.size(), 2u);
  EXPECT_EQ(main[0].name, " a ");
  EXPECT_EQ(main[0].caption, "");
  EXPECT_EQ(main[0].type, "b");
  EXPECT_EQ(main[0].defaultValue, "");
  EXPECT_FALSE(main[0].designate);
  EXPECT_FALSE(main[1].designate);  // "J|K" is not "J"
}

// Five different values, so two fields exchanged by mistake cannot pass.
TEST(DefinitionFields, FillTheFiveFields) {
  data::ParamTables tables;
  data::ReadDefinitionBytes(tables, "H\r\nA|a|STRING|x|J\r\n", "param.dat");
  ASSERT_EQ(tables.Definitions(data::ParamGroup::Main).size(), 1u);
  const data::Definition& d = tables.Definitions(data::ParamGroup::Main)[0];
  EXPECT_EQ(d.name, "A");
  EXPECT_EQ(d.caption, "a");
  EXPECT_EQ(d.type, "STRING");
  EXPECT_EQ(d.defaultValue, "x");
  EXPECT_TRUE(d.designate);
}

// What --batch reads: the definitions as start-up reads them, and nothing after the
// sections. Files of every line end, with a rules section larger than a piece of the
// reading (64 kB) and the sections' end beyond it, and files whose first bytes alone would
// read otherwise.
TEST(ReadDefinitions, WithoutTheRulesReadsTheDefinitionsAlike) {
  TempDir dir;
  std::string rules;
  // Two rules a round, 8000 lines of about 142 kB in all, which is more than two pieces of the
  // reading.
  for (int i = 0; i < 4000; ++i)
    rules += "N" + std::to_string(i) + "|Liste|a|b\r\nN" + std::to_string(i) + "|Bereich|x|1\r\n";
  std::string longSection;
  for (int i = 0; i < 3000; ++i) longSection += "L" + std::to_string(i) + "|Lang|STRING|v|\r\n";
  const std::string files[] = {
      "Kopf\r\nA|a|STRING|1|J\r\n\r\nB|b|INTEGER|2|\r\n\r\n[Regeln]\r\n" + rules,
      "Kopf\nA|a|STRING|1|J\n\nB|b|INTEGER|2|\n\n[Regeln]\nA|Pflicht\nB|Liste|2|3\n",
      "Kopf\rA|a|STRING|1|J\r\rB|b|INTEGER|2|\r\r[Regeln]\rA|Pflicht\rB|Liste|2|3\r",
      "Kopf\r\n" + longSection + "\r\nB|b|INTEGER|2|\r\n\r\n[Regeln]\r\nB|Liste|2|3\r\n",
      "Kopf\r\nA|a|STRING|1|J\r\n",  // no section ends before the file does
      // CR line ends but an LF at the end: the whole file is its first line
      "Kopf\rA|a|STRING|1|J\r\rB|b|INTEGER|2|\r\r[Regeln]\rB|Hilfe|h\n",
      "\xFF\xFE\nA\0\n\0\n\0"s,  // UTF-16 with its mark
      "K\0\r\0\n\0\r\0\n\0"s,    // and without
  };
  for (const std::string& bytes : files) {
    test::WriteBytes(dir / "param.dat", bytes);
    // Turns an error into its message and success into an empty string. Both ways of reading can
    // then be compared even for files that are refused: they must fail with the same words.
    const auto read = [&](data::RuleSection section, data::ParamTables& tables) {
      try {
        data::ReadDefinitions(tables, dir / "param.dat", section);
      } catch (const error::UserError& e) {
        return std::string(e.what());
      }
      return std::string();
    };
    // New tables for each file, so no row of the file before can remain in them.
    data::ParamTables whole, skipped;
    // The beginning of the file, to tell in a failure which one it was. For a file shorter than 12
    // bytes substr takes what there is.
    const std::string shown = bytes.substr(0, 12);
    // These two calls fill the tables, so they must come before the comparisons below.
    EXPECT_EQ(read(data::RuleSection::Skip, skipped), read(data::RuleSection::Keep, whole))
        << shown;
    EXPECT_EQ(Defs(skipped.MainDefinitions()), Defs(whole.MainDefinitions())) << shown;
    EXPECT_EQ(Defs(skipped.AdditionalDefinitions()), Defs(whole.AdditionalDefinitions())) << shown;
    // The comparisons above look only at definitions; this one shows that Skip really kept no
    // rule.
    EXPECT_TRUE(skipped.RuleLines().empty()) << shown;
  }
}

TEST(ReadDefinitions, CreatesAMissingDefinitionFileEmpty) {
  TempDir program;
  data::ParamTables tables;
  // The directory is new and has no param.dat. The call must not fail but create the file, and
  // then finds no definitions in it.
  data::ReadDefinitions(tables, program / "param.dat");
  EXPECT_EQ(tables.MainCount(), 0);
  EXPECT_EQ(tables.AdditionalCount(), 0);
  // The whole content of the directory: no other file may be left beside the new one.
  EXPECT_THAT(program.Names(), ElementsAre("param.dat"));
  EXPECT_EQ(fs::file_size(program / "param.dat"), 0u);
}

}  // namespace
}  // namespace paramkey
