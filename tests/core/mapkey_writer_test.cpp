/*
 * Checks the mapkey file made from parameter tables: its exact bytes and line layout, which fields
 * pass through or are refused, and how repeated names become one parameter. Most tests build
 * tables from Row entries through Table(), get the bytes from output::BuildMapkeyFile and cut them
 * up with Lines(), which also checks the line ends. Tests that concern the disk call
 * output::WriteMapkeyFile in a TempDir and look at the directory as well as the file. Where a
 * value's origin or a repeated name matters, the tables are filled from definition or listing
 * data, classified, and then edited by row number.
 */
#include "output/mapkey_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "test_support.h"

namespace paramkey {
namespace {
using test::Fixture;
using test::ReadBytes;
using test::TempDir;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the writer reads of an entry, owning its bytes until the tables keep them.
struct Row {
  // The strings hold raw Windows-1252 bytes, so a character above 7F is one byte, and a NUL may
  // stand inside. The order name, value, type is the one Entry() relies on for its brace
  // initialisation.
  std::string name, value, type;
  bool designate = false;
};

Row Entry(std::string name, std::string value, std::string type, bool designate) {
  return {std::move(name), std::move(value), std::move(type), designate};
}

// The writer reads only name, value, type and flag, in table order.
data::ParamTables Table(const std::vector<Row>& entries) {
  data::ParamTables t;
  for (const Row& e : entries) {
    // AddSpecial returns the row number that both setters need, so it has to come first. It takes
    // name and type, not the value, which follows through SetEntryValue and therefore counts as
    // typed in this run when a message names its origin.
    const int row = t.AddSpecial(e.name, e.type);
    t.SetEntryValue(row, e.value);
    t.SetEntryDesignate(row, e.designate);
  }
  return t;
}

// The file's lines; every line, the last one included, must end in CR LF and hold no other
// CR or LF.
std::vector<std::string> Lines(const std::string& bytes) {
  // Empty input gives an empty list and no failure, so callers check the number of lines before
  // they index into the result.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    // ADD_FAILURE marks the test as failed but lets it run on. The loop has to stop here, as there
    // is no line end to continue from; the unfinished rest is not added to the result.
    if (end == std::string::npos) {
      ADD_FAILURE() << "the file does not end in CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // The split takes out CR LF pairs, so what this can still find is a lone CR or a lone LF
    // inside a line.
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    start = end + 2;
  }
  return lines;
}

// One complete table with the fixture file it must reproduce. The byte count states the size a
// second time, apart from the fixture, so a fixture replaced together with the writer's output
// still has to agree with it.
struct ExampleRow {
  const char* name;
  std::vector<Row> entries;
  const char* expected;
  size_t bytes;
};

class MapkeyExample : public ::testing::TestWithParam<ExampleRow> {};

TEST_P(MapkeyExample, IsWrittenByteForByte) {
  TempDir work;
  output::WriteMapkeyFile(Table(GetParam().entries), work / "parameter_tmp.pro");
  const std::string written = ReadBytes(work / "parameter_tmp.pro");
  EXPECT_EQ(written.size(), GetParam().bytes);
  EXPECT_EQ(written, ReadBytes(Fixture(GetParam().expected)));
  // The target must be the one file in the directory; a temporary file left behind by the writer
  // would fail here.
  EXPECT_THAT(work.Names(), ElementsAre("parameter_tmp.pro"));
}

// The layout has six fixed lines, two per entry and one per full group of four designated names.
// The first example thus has 6 + 8 = 14 lines and the empty table 6. In the second, LENGTH, WIDTH,
// HEIGHT and COUNT fill a group, which gives 6 + 12 + 1 = 19 lines, and STORE goes on the last
// line. GoogleTest needs the names from the generator in the last argument to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MapkeyExample,
    ::testing::Values(
        ExampleRow{"FourEntriesOfAllGroups",
                   {Entry("PART_NAME", "Geh\xE4use", "STRING", true),
                    Entry("WEIGHT", "12.5", "REAL NUMBER", false),
                    Entry("MATERIAL", "St 37", "STRING", true), Entry("NOTE", "", "STRING", false)},
                   "mapkey_example1.pro",
                   675},
        ExampleRow{
            "FiveDesignatedOfSix",
            {Entry("LENGTH", "120", "REAL NUMBER", true), Entry("WIDTH", "80", "REAL NUMBER", true),
             Entry("POSITION", "3", "INTEGER", false), Entry("HEIGHT", "15", "REAL NUMBER", true),
             Entry("COUNT", "4", "INTEGER", true), Entry("STORE", "Lager 3", "STRING", true)},
            "mapkey_example2.pro",
            884},
        ExampleRow{"EmptyTable", {}, "mapkey_empty.pro", 291}),
    test::RowName());

// The tail holds one line per full group of four, ending in a backslash, and then the closing
// line. Names left over from the last group share the closing line with "#DONE SEL;#DONE;"; after
// an exact multiple of four it carries no name.
struct GroupingRow {
  const char* name;
  const char* flags;              // one letter per entry: J designated, - not
  std::vector<std::string> tail;  // the lines after the designation block's opening line
};

class DesignationGroups : public ::testing::TestWithParam<GroupingRow> {};

TEST_P(DesignationGroups, TakeFourDesignatedNamesALine) {
  std::vector<Row> entries;
  int designated = 0;
  for (const char* f = GetParam().flags; *f; ++f) {
    // The name is numbered by position among all entries, not among the designated ones, so a
    // skipped entry shows as a gap: "JJ-JJJ" designates P1, P2, P4, P5 and P6.
    entries.push_back(Entry("P" + std::to_string(entries.size() + 1), "w", "STRING", *f == 'J'));
    designated += *f == 'J';
  }
  const auto lines = Lines(output::BuildMapkeyFile(Table(entries)));
  const size_t n = entries.size();
  // For "JJ-JJJ", n is 6 and 5 are designated, so 6 + 12 + 5 / 4 = 19 lines are due; the integer
  // division counts full groups only. The block opens at index 16 and its tail is 17 and 18. This
  // is an ASSERT because the index and the iterator below would run past the end of a shorter
  // list.
  ASSERT_EQ(lines.size(), 6 + 2 * n + designated / 4);
  EXPECT_EQ(lines[4 + 2 * n],
            "mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;#DESIGNATE;#PARAMETERS;\\");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5 + 2 * n, lines.end()), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesignationGroups,
    ::testing::Values(
        GroupingRow{"NoneDesignated", "---", {"mapkey(continued) #DONE SEL;#DONE;"}},
        GroupingRow{"One", "-J-", {"mapkey(continued) #P2;#DONE SEL;#DONE;"}},
        GroupingRow{"Three", "JJJ", {"mapkey(continued) #P1;#P2;#P3;#DONE SEL;#DONE;"}},
        GroupingRow{"ExactlyFour",
                    "JJJJ",
                    {"mapkey(continued) #P1;#P2;#P3;#P4;\\", "mapkey(continued) #DONE SEL;#DONE;"}},
        GroupingRow{
            "FiveWithAGapNotBreakingTheGroup",
            "JJ-JJJ",
            {"mapkey(continued) #P1;#P2;#P4;#P5;\\", "mapkey(continued) #P6;#DONE SEL;#DONE;"}},
        GroupingRow{"ExactlyEight",
                    "JJJJ-JJJJ",
                    {"mapkey(continued) #P1;#P2;#P3;#P4;\\", "mapkey(continued) #P6;#P7;#P8;#P9;\\",
                     "mapkey(continued) #DONE SEL;#DONE;"}},
        GroupingRow{"Nine",
                    "JJJJJJJJJ",
                    {"mapkey(continued) #P1;#P2;#P3;#P4;\\", "mapkey(continued) #P5;#P6;#P7;#P8;\\",
                     "mapkey(continued) #P9;#DONE SEL;#DONE;"}}),
    test::RowName());

// One entry and the three lines its fields reach: the one that creates the parameter, the one that
// sets its value, and the last one, which names it if it is designated. The creation line leaves
// its value field empty, hence the two semicolons after the name.
struct FieldRow {
  const char* name;
  Row entry;
  std::string creation, value, lastLine;
};

class FieldsOnOutput : public ::testing::TestWithParam<FieldRow> {};

TEST_P(FieldsOnOutput, GoOutUnchangedButForTheTypesBlanks) {
  const auto lines = Lines(output::BuildMapkeyFile(Table({GetParam().entry})));
  // A single entry gives 6 + 2 = 8 lines, as one designated name fills no group. Creation is then
  // at index 1, the value at 4 and the closing line at 7.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], GetParam().creation);
  EXPECT_EQ(lines[4], GetParam().value);
  EXPECT_EQ(lines[7], GetParam().lastLine);
}

// The closing line when no entry is designated.
const std::string kNone = "mapkey(continued) #DONE SEL;#DONE;";

// Only the type is trimmed, and only of blanks at its ends; names and values keep theirs. A
// backslash, a tab in a value and a "#" past the start of a value are ordinary characters. The
// literal with \x84 is split because a hex escape takes in every hex digit that follows, and the
// "a" after it is one.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldsOnOutput,
    ::testing::Values(
        FieldRow{"EmptyValue", Entry("A", "", "STRING", false), "mapkey(continued) #STRING;A;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A;;\\", kNone},
        FieldRow{"ValueKeepsItsBlanks", Entry("A", " 12 ", "INTEGER", false),
                 "mapkey(continued) #INTEGER;A;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A; 12 ;\\", kNone},
        FieldRow{"TypeLosesLeadingAndTrailingBlanks", Entry("A", "1", "  INTEGER ", false),
                 "mapkey(continued) #INTEGER;A;;\\", "mapkey(continued) #MODIFY;#CONFIRM;#A;1;\\",
                 kNone},
        FieldRow{"BlankInsideTheTypeStays", Entry("A", "1", " REAL NUMBER ", false),
                 "mapkey(continued) #REAL NUMBER;A;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A;1;\\", kNone},
        // Files that work today may spell the type words in any case; they go out as given.
        FieldRow{"TypeInLowerCaseIsWrittenAsGiven", Entry("A", "1", " yes No", false),
                 "mapkey(continued) #yes No;A;;\\", "mapkey(continued) #MODIFY;#CONFIRM;#A;1;\\",
                 kNone},
        FieldRow{"NameKeepsItsBlanksInAllThreeBlocks", Entry(" A ", "1", "STRING", true),
                 "mapkey(continued) #STRING; A ;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;# A ;1;\\",
                 "mapkey(continued) # A ;#DONE SEL;#DONE;"},
        FieldRow{"BackslashAndInnerHashGoOutUnchanged", Entry("A\\B", "x#1\\", "STRING", true),
                 "mapkey(continued) #STRING;A\\B;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A\\B;x#1\\;\\",
                 "mapkey(continued) #A\\B;#DONE SEL;#DONE;"},
        FieldRow{"TabInAValue", Entry("A", "a\tb", "STRING", false),
                 "mapkey(continued) #STRING;A;;\\", "mapkey(continued) #MODIFY;#CONFIRM;#A;a\tb;\\",
                 kNone},
        FieldRow{"UmlautsAreOneByteEach", Entry("H\xD6HE", "\xE4\xF6\xFC\xDF", "STRING", false),
                 "mapkey(continued) #STRING;H\xD6HE;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#H\xD6HE;\xE4\xF6\xFC\xDF;\\", kNone},
        // Out through the code page it came in by: the euro sign is byte 80, not its low byte.
        FieldRow{"EuroSignIsItsWindows1252Byte", Entry("PREIS", "5 \x80", "STRING", false),
                 "mapkey(continued) #STRING;PREIS;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#PREIS;5 \x80;\\", kNone},
        FieldRow{"TypographicCharacters",
                 Entry("A",
                       "\x84"
                       "a\x93 \x96 b\x85",
                       "STRING", false),
                 "mapkey(continued) #STRING;A;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A;\x84"
                 "a\x93 \x96 b\x85;\\",
                 kNone},
        // The neighbours of the five unassigned bytes (which stand for C1 control characters
        // and are refused) are characters, and come back.
        FieldRow{"HighBytesBesideTheUnassignedOnesComeBack",
                 Entry("A", "\x80\x82\x8C\x8E\x91\x9C\x9E\x9F", "STRING", false),
                 "mapkey(continued) #STRING;A;;\\",
                 "mapkey(continued) #MODIFY;#CONFIRM;#A;\x80\x82\x8C\x8E\x91\x9C\x9E\x9F;\\",
                 kNone}),
    test::RowName());

// A refused value says where it came from: the listing's line, the definition's row as its
// default, or what was typed in this run.
TEST(Refusal, NamesWhereTheValueCameFrom) {
  // The empty line in the definitions separates the main parameters A and B from the additional
  // parameter C. Both B and C have defaults with a semicolon, so with A in order the refusal must
  // name B, the earlier one.
  const std::string dat = "Kopf\r\nA|a|STRING|ok|\r\nB|b|STRING|b;x|\r\n\r\nC|c|STRING|c;x|\r\n";
  // The entry for A is the fifth line of the listing, after four lines of heading, which is the
  // line number the message must give.
  const std::string inf = "L\r\n--\r\nName Typ Wert\r\n--\r\nA STRING \"a;x\"\r\n";
  struct Origin {
    const char* name;
    std::string listing;
    std::vector<std::string> typed;  // the values given row 1 in turn, as the windows would
    const char* origin;
  };
  // Lists B instead of A, with a value that is accepted, so that the refusal comes from the later
  // edit alone.
  const std::string listsB = "L\r\n--\r\nName Typ Wert\r\n--\r\nB STRING q\r\n";
  // The origin follows from the value an entry ends up with, not from whether it was ever edited:
  // going from "a;x" to "ok" and back reports the listing again, and setting a listed B to its
  // default "b;x" reports the definition. For that last case row 1 has to be B, the listed
  // parameter, although the definitions name A first.
  for (const Origin& row :
       {Origin{"Listed", inf, {}, "Der Wert stammt aus der Parameterliste param.inf, Zeile 5."},
        Origin{"MainDefault",
               "",
               {},
               "Der Wert ist die Vorgabe aus der Definitionsdatei, Hauptparameter Nr. 2."},
        Origin{"Typed", "", {"#QUIT"}, "Der Wert wurde in diesem Lauf eingegeben."},
        // As the row's tooltip says: a value changed and put back is the model's again.
        Origin{"ChangedAndPutBack",
               inf,
               {"ok", "a;x"},
               "Der Wert stammt aus der Parameterliste param.inf, Zeile 5."},
        Origin{"ListedThenSetToTheDefault",
               listsB,
               {"b;x"},
               "Der Wert ist die Vorgabe aus der Definitionsdatei, Hauptparameter Nr. 2."}}) {
    // The tables are new for each case, since entries and edits of an earlier one would change the
    // row numbers and origins.
    data::ParamTables t;
    data::ReadDefinitionBytes(t, dat, "param.dat");
    data::ReadListingBytes(t, row.listing, "param.inf");
    // Classification comes after both sources are read and before the edits, which address entries
    // by row.
    data::ClassifyEntries(t, "param.inf", "param.dat");
    for (const std::string& value : row.typed) t.SetEntryValue(1, value);
    EXPECT_THAT(test::UserErrorMessage([&] { output::BuildMapkeyFile(t); }), HasSubstr(row.origin))
        << row.name;
  }
  // The additional section's default, once the main ones are fine.
  data::ParamTables t;
  // B is left out, because its refused default would be reported before C's. C is the first row
  // after the empty line, so the count starts again at 1 for the additional section.
  data::ReadDefinitionBytes(t, "Kopf\r\nA|a|STRING|ok|\r\n\r\nC|c|STRING|c;x|\r\n", "param.dat");
  data::ClassifyEntries(t, "param.inf", "param.dat");
  EXPECT_THAT(test::UserErrorMessage([&] { output::BuildMapkeyFile(t); }),
              HasSubstr("die Vorgabe aus der Definitionsdatei, Zusatzparameter Nr. 1."));
}

// The last three members are looked for separately in one message: which field is refused, which
// parameter it belongs to, and why.
struct RefusalRow {
  const char* name;
  Row entry;
  const char* field;
  const char* parameter;
  const char* cause;
};

class RefusedFields : public ::testing::TestWithParam<RefusalRow> {};

// A refused field names the parameter, the field and the cause, and nothing is written.
TEST_P(RefusedFields, StopTheWriteAndLeaveNoFile) {
  TempDir work;
  // The entry before the refused one is valid and designated, so the refusal comes after the
  // writer has already accepted something. It also makes the refused entry number 2, which is the
  // number the message gives for a parameter without a name.
  const data::ParamTables t = Table({Entry("OK", "gut", "STRING", true), GetParam().entry});
  const std::string message =
      test::UserErrorMessage([&] { output::WriteMapkeyFile(t, work / "parameter_tmp.pro"); });
  EXPECT_THAT(message, AllOf(HasSubstr(GetParam().field), HasSubstr(GetParam().parameter),
                             HasSubstr(GetParam().cause)));
  // Neither the target nor a temporary file may exist after a refusal.
  EXPECT_TRUE(work.Names().empty());
}

// Some fields break two rules, and the expected cause settles which one is reported. A type with a
// semicolon, CR or C1 character is refused for that character, not as unknown, while a tab before
// the type makes it unknown. "\x9D]0;x" is refused for its control character, not its semicolon. A
// no-break space before "#" counts as a blank, a vertical tab does not. The NUL name passes its
// length 3, as a plain literal would end at the NUL, and its literal is split because "B" is a hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFields,
    ::testing::Values(RefusalRow{"SemicolonInValue", Entry("A", "a;b", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Semikolon"},
                      RefusalRow{"SemicolonInName", Entry("A;B", "x", "STRING", false), "Der Name",
                                 "Parameters „A;B“", "Semikolon"},
                      RefusalRow{"SemicolonInType", Entry("A", "x", "STRING;", false), "Der Typ",
                                 "Parameters „A“", "Semikolon"},
                      RefusalRow{"CrInValue", Entry("A", "a\rb", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Zeilenumbruch"},
                      RefusalRow{"LfInValue", Entry("A", "a\nb", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Zeilenumbruch"},
                      RefusalRow{"LfInName", Entry("A\n", "x", "STRING", false), "Der Name",
                                 "Parameters „A", "Zeilenumbruch"},
                      RefusalRow{"CrInType", Entry("A", "x", "STRING\r", false), "Der Typ",
                                 "Parameters „A“", "Zeilenumbruch"},
                      RefusalRow{"ValueStartingWithHash", Entry("A", "#DONE", "STRING", false),
                                 "Der Wert", "Parameters „A“", "beginnt mit „#“"},
                      RefusalRow{"ValueWithHashAfterBlanks", Entry("A", "  #DONE", "STRING", false),
                                 "Der Wert", "Parameters „A“", "beginnt mit „#“"},
                      RefusalRow{"NameStartingWithHash", Entry("#A", "x", "STRING", false),
                                 "Der Name", "Parameters „#A“", "beginnt mit „#“"},
                      RefusalRow{"UnnamedParameterIsNamedByItsRow", Entry("", "a", "STRING", false),
                                 "Der Name", "Parameters ohne Namen (Eintrag 2)", "fehlt"},
                      // The macro would play an unknown type as a menu command: "#DELETE ALL;".
                      RefusalRow{"TypeThatIsAMenuCommand", Entry("A", "1", "DELETE ALL", false),
                                 "Der Typ", "Parameters „A“", "ist „DELETE ALL“, keiner der Typen"},
                      RefusalRow{"TypeOfBlanksOnly", Entry("A", "1", "   ", false), "Der Typ",
                                 "Parameters „A“", "ist leer"},
                      RefusalRow{"TabAroundTheType", Entry("A", "1", "\tINTEGER", false), "Der Typ",
                                 "Parameters „A“", "keiner der Typen"},
                      RefusalRow{"HashTypeWouldGiveTwoHashes", Entry("A", "1", "#QUIT", false),
                                 "Der Typ", "Parameters „A“", "keiner der Typen"},
                      RefusalRow{"ControlCharacterInAValue", Entry("A", "a\x01", "STRING", false),
                                 "Der Wert", "Parameters „A“", "Steuerzeichen U+0001"},
                      // Only the leading "#" makes a command; the control character before it is
                      // refused on its own.
                      RefusalRow{"VerticalTabBeforeAHash", Entry("A", "\x0B#QUIT", "STRING", false),
                                 "Der Wert", "Parameters „A“", "Steuerzeichen U+000B"},
                      RefusalRow{"NoBreakSpaceBeforeAHash",
                                 Entry("A", "\xA0#QUIT", "STRING", false), "Der Wert",
                                 "Parameters „A“", "beginnt mit „#“"},
                      RefusalRow{"NulInAName",
                                 Entry(std::string("A\x00"
                                                   "B",
                                                   3),
                                       "1", "STRING", false),
                                 "Der Name", "Parameters „A[U+0000]B“", "Steuerzeichen U+0000"},
                      // DEL, and the five bytes Windows-1252 leaves undefined, which stand for C1
                      // control characters (9D is OSC, 90 DCS): refused like C0 ones, and the
                      // name in the message escaped.
                      RefusalRow{"DelInAValue", Entry("A", "a\x7F", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Steuerzeichen U+007F"},
                      RefusalRow{"OscInAValue", Entry("A", "\x9D]0;x", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Steuerzeichen U+009D"},
                      RefusalRow{"DcsInAName",
                                 Entry("A\x90"
                                       "B",
                                       "1", "STRING", false),
                                 "Der Name", "Parameters „A[U+0090]B“", "Steuerzeichen U+0090"},
                      RefusalRow{"C1InAType", Entry("A", "1", "STR\x81ING", false), "Der Typ",
                                 "Parameters „A“", "Steuerzeichen U+0081"},
                      RefusalRow{"C1InAValue8D", Entry("A", "\x8D", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Steuerzeichen U+008D"},
                      RefusalRow{"C1InAValue8F", Entry("A", "x\x8F", "STRING", false), "Der Wert",
                                 "Parameters „A“", "Steuerzeichen U+008F"}),
    test::RowName());

// Each refusal's message once in full, with where the field came from.
TEST(RefusedFields, EachMessageInFull) {
  // The messages about values end with the origin of the value. Those about a name or type have no
  // such sentence and send the user to the definition file instead, where both are set.
  const struct {
    const char* name;
    Row entry;
    const char* message;
  } rows[] = {
      {"Semicolon", Entry("A", "a;b", "STRING", false),
       "Der Wert des Parameters „A“ enthält ein Semikolon („;“). Das CAD-System liest es als "
       "Feldende und würde den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon. Der "
       "Wert wurde in diesem Lauf eingegeben."},
      {"LineBreak", Entry("A", "a\nb", "STRING", false),
       "Der Wert des Parameters „A“ enthält einen Zeilenumbruch, der die Mapkey-Datei zerstören "
       "würde. Bitte entfernen Sie ihn. Der Wert wurde in diesem Lauf eingegeben."},
      {"ControlCharacter", Entry("A", "a\x01", "STRING", false),
       "Der Wert des Parameters „A“ enthält das Steuerzeichen U+0001, das die Mapkey-Datei "
       "zerstören würde. Bitte entfernen Sie es. Der Wert wurde in diesem Lauf eingegeben."},
      {"LeadingHash", Entry("A", "#DONE", "STRING", false),
       "Der Wert des Parameters „A“ beginnt mit „#“. Das CAD-System würde das Feld als Menübefehl "
       "ausführen. Bitte entfernen Sie das „#“ am Anfang. Der Wert wurde in diesem Lauf "
       "eingegeben."},
      {"NoName", Entry("", "a", "STRING", false),
       "Der Name des Parameters ohne Namen (Eintrag 2) fehlt. Das CAD-System würde einen Parameter "
       "ohne Namen anlegen wollen und die Wiedergabe abbrechen. Bitte geben Sie in der "
       "Definitionsdatei einen Namen an."},
      {"UnknownType", Entry("A", "1", "DELETE ALL", false),
       "Der Typ des Parameters „A“ ist „DELETE ALL“, keiner der Typen STRING, INTEGER, REAL NUMBER "
       "und YES NO. Das CAD-System würde ihn als Menübefehl ausführen. Bitte tragen Sie in der "
       "Definitionsdatei einen dieser Typen ein."},
  };
  for (const auto& row : rows) {
    // The valid first entry puts the tested one at row 2, which the message for the missing name
    // spells out as "Eintrag 2".
    const data::ParamTables t = Table({Entry("OK", "gut", "STRING", true), row.entry});
    EXPECT_EQ(test::UserErrorMessage([&] { output::BuildMapkeyFile(t); }), row.message) << row.name;
  }
}

TEST(MapkeyWriter, LinesOver32766CharactersAreWrittenWhole) {
  // One length is exactly 32766, the other well above it, so a line that is cut or wrapped at that
  // length fails in the second round.
  for (const size_t length : {32766u, 40000u}) {
    const std::string value(length - 40, 'x');  // 40 characters around the value
    const auto lines = Lines(output::BuildMapkeyFile(Table({Entry("A", value, "STRING", false)})));
    ASSERT_EQ(lines.size(), 8u);
    // The fixed part is 38 characters up to and including "#A;" plus the closing semicolon and
    // backslash, so a value of 32726 characters gives a line of 32766.
    EXPECT_EQ(lines[4].size(), length);
    EXPECT_EQ(lines[4],
              "mapkey(continued) #MODIFY;#CONFIRM;#A;" + std::string(length - 40, 'x') + ";\\");
  }
}

TEST(MapkeyWriter, ATableOf32767EntriesIsWrittenWhole) {
  std::vector<Row> entries;
  for (int i = 1; i <= data::kMaxRows; ++i)
    entries.push_back(Entry("P" + std::to_string(i), "w", "STRING", true));
  const auto lines = Lines(output::BuildMapkeyFile(Table(std::move(entries))));
  // With 32767 entries, all designated, this is 6 + 65534 + 8191 = 73731 lines. The 8191 full
  // groups take 32764 names and leave three for the closing line.
  ASSERT_EQ(lines.size(), 6u + 2u * data::kMaxRows + data::kMaxRows / 4);
  // Creation lines start at index 1, so the index equal to the number of entries is the last of
  // them.
  EXPECT_EQ(lines[data::kMaxRows], "mapkey(continued) #STRING;P32767;;\\");
  EXPECT_EQ(lines.back(), "mapkey(continued) #P32765;#P32766;#P32767;#DONE SEL;#DONE;");
}

// The file goes to disk in pieces of about a megabyte; the pieces join without a seam, also
// where a piece ends inside a long value.
TEST(MapkeyWriter, AFileOfSeveralPiecesHasTheBytesOfTheWholeFile) {
  std::vector<Row> entries;
  // Each value is 70001 bytes, so about fifteen of them make a megabyte and a piece can end in the
  // middle of one. The byte lies above 7F, so a change of encoding on the way to disk would show
  // as well. Every third entry is designated, which gives 13 names: three full groups and one name
  // over.
  for (int i = 1; i <= 40; ++i)
    entries.push_back(
        Entry("P" + std::to_string(i), std::string(70001, '\xE4'), "STRING", i % 3 == 0));
  const data::ParamTables t = Table(std::move(entries));
  TempDir work;
  output::WriteMapkeyFile(t, work / "parameter_tmp.pro");
  const std::string whole = output::BuildMapkeyFile(t);
  // Makes sure the test keeps its point: above 2097152 bytes the file cannot fit into two pieces
  // of a megabyte. The values alone come to 2800040 bytes.
  EXPECT_GT(whole.size(), 2u << 20);
  // The file on disk is compared with the one built in memory from the same tables, so a byte
  // lost, doubled or swapped where two pieces meet shows up.
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), whole);
  EXPECT_THAT(work.Names(), ElementsAre("parameter_tmp.pro"));
}

TEST(MapkeyWriter, ReplacesAnExistingFileWhole) {
  TempDir work;
  // The old content is far longer than the 291 bytes of the empty table's file, so overwriting it
  // in place without shortening it would leave a visible rest of "x".
  test::WriteBytes(work / "parameter_tmp.pro", std::string(5000, 'x'));
  output::WriteMapkeyFile(Table({}), work / "parameter_tmp.pro");
  EXPECT_EQ(ReadBytes(work / "parameter_tmp.pro"), ReadBytes(Fixture("mapkey_empty.pro")));
  EXPECT_THAT(work.Names(), ElementsAre("parameter_tmp.pro"));
}

// The row counts from 1 in listing order and picks out one entry, so two entries with the same
// name can be edited separately.
struct Edit {
  int row;
  std::string value;
};

// Expected lines are given without the "mapkey(continued) " prefix. A designated row of 0 is free
// to mean none because rows start at 1.
struct OnceRow {
  const char* name;
  std::vector<std::pair<std::string, std::string>> listed;  // name, value
  std::vector<Edit> edits;                                  // in the order made
  int designatedRow;                                        // 0: none
  std::vector<std::string> lines;  // the create, #MODIFY and designation lines
};

class OncePerName : public ::testing::TestWithParam<OnceRow> {};

// A name listed twice is created, set and designated once, at its first entry's place; the
// value is the last one the designer changed, in file order, else the last one listed.
TEST_P(OncePerName, IsWrittenAtItsFirstPlaceWithTheRightValue) {
  data::ParamTables t;
  // A repeated name is appended as an entry of its own; it becomes one parameter in the built
  // file, not in the tables. No type is given here, yet the expected lines show STRING.
  for (const auto& [name, value] : GetParam().listed) t.AppendListed(name, value);
  data::ClassifyEntries(t, "param.inf", "param.dat");
  // The edits run in the order given, which the cases use to tell the time of an edit from the
  // place of its entry.
  for (const Edit& edit : GetParam().edits) t.SetEntryValue(edit.row, edit.value);
  if (GetParam().designatedRow) t.SetEntryDesignate(GetParam().designatedRow, true);
  auto lines = Lines(output::BuildMapkeyFile(t));
  // The prefix is 18 characters long with its blank. A line without it, such as one that does not
  // continue the mapkey, is left whole, since erasing 0 characters does nothing.
  for (auto& line : lines) line.erase(0, line.starts_with("mapkey(continued) ") ? 18 : 0);
  std::vector<std::string> written;
  // Keeps the lines that depend on the entries and drops the fixed ones. The designation is found
  // by "DONE SEL", which works because a case designates at most one row; a full group of four
  // would stand on a line without that text.
  for (const auto& line : lines)
    if (line.starts_with("#STRING;") || line.starts_with("#MODIFY;") ||
        (line.starts_with("#") && line.find("DONE SEL") != std::string::npos))
      written.push_back(line);
  EXPECT_EQ(written, GetParam().lines);
}

// A stands in rows 1 and 3 with different values and B between them, so both the place and the
// value of the merged A can be told.
const std::vector<std::pair<std::string, std::string>> kTwiceA{{"A", "1"}, {"B", "2"}, {"A", "3"}};

// With edits of row 3 to "y" and then of row 1 to "x", "y" is written: the later row wins, not the
// later edit. Setting rows 1 and 2 to the values they already have changes nothing, so A keeps the
// 3 of its last entry. Designating row 3 or row 1 has the same effect, one "#A;" in the closing
// line.
INSTANTIATE_TEST_SUITE_P(
    Table, OncePerName,
    ::testing::Values(OnceRow{"WithoutEditsTheLastValuePlaysBackAsBefore",
                              kTwiceA,
                              {},
                              0,
                              {"#STRING;A;;\\", "#STRING;B;;\\", "#MODIFY;#CONFIRM;#A;3;\\",
                               "#MODIFY;#CONFIRM;#B;2;\\", "#DONE SEL;#DONE;"}},
                      OnceRow{"AnEditOfTheFirstEntryIsKept",
                              kTwiceA,
                              {{1, "x"}},
                              3,
                              {"#STRING;A;;\\", "#STRING;B;;\\", "#MODIFY;#CONFIRM;#A;x;\\",
                               "#MODIFY;#CONFIRM;#B;2;\\", "#A;#DONE SEL;#DONE;"}},
                      OnceRow{"OfTwoEditsTheLaterInFileOrderWins",
                              kTwiceA,
                              {{3, "y"}, {1, "x"}},
                              1,
                              {"#STRING;A;;\\", "#STRING;B;;\\", "#MODIFY;#CONFIRM;#A;y;\\",
                               "#MODIFY;#CONFIRM;#B;2;\\", "#A;#DONE SEL;#DONE;"}},
                      OnceRow{"SettingTheSameValueAgainIsNoEdit",
                              kTwiceA,
                              {{1, "1"}, {2, "2"}},
                              0,
                              {"#STRING;A;;\\", "#STRING;B;;\\", "#MODIFY;#CONFIRM;#A;3;\\",
                               "#MODIFY;#CONFIRM;#B;2;\\", "#DONE SEL;#DONE;"}},
                      OnceRow{"NamesDifferingInCaseAreTwoParameters",
                              {{"A", "1"}, {"a", "2"}},
                              {},
                              0,
                              {"#STRING;A;;\\", "#STRING;a;;\\", "#MODIFY;#CONFIRM;#A;1;\\",
                               "#MODIFY;#CONFIRM;#a;2;\\", "#DONE SEL;#DONE;"}}),
    test::RowName());

TEST(MapkeyWriter, WritesOneBytePerCharacterAndEndsEveryLineInCrLf) {
  // The value has nine characters and must take nine bytes; in UTF-8 it would take twelve, two for
  // E4 and three for the euro sign at 80.
  const std::string bytes =
      output::BuildMapkeyFile(Table({Entry("A", "Geh\xE4use \x80", "STRING", false)}));
  // Lines() fails the test for a line without CR LF.
  EXPECT_THAT(Lines(bytes),
              ::testing::Contains("mapkey(continued) #MODIFY;#CONFIRM;#A;Geh\xE4use \x80;\\"));
}

}  // namespace
}  // namespace paramkey
