/*
 * Holds the reader of parameter listings to its layout rules, from line ends and quoting to
 * two-word types and files that break off. Read and EntriesOf turn bytes into plain name and value
 * pairs by way of the tables, so a row of the table test needs just its input and the expected
 * pairs. The remaining tests go through real files for the fixtures and for a missing listing, and
 * through generated listings for the limit of 32767 rows.
 */
#include "data/listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "test_support.h"
#include "text/file_text.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using test::Fixture;
using test::TempDir;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The two fields the listing reader fills. The defaulted comparison lets the matchers compare
// whole entries.
struct Listed {
  std::string name, text;
  bool operator==(const Listed&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a mismatch. Names and
// values are raw bytes such as 0xD6, so they go through Shown instead of straight to the stream.
void PrintTo(const Listed& e, std::ostream* os) {
  *os << "{" << text::Shown(text::FileText(e.name)) << " = \""
      << text::Shown(text::FileText(e.text)) << "\"}";
}

std::vector<Listed> EntriesOf(const data::ParamTables& tables) {
  std::vector<Listed> out;
  for (const data::ParamRecord& r : tables.Entries()) {
    // The reader fills name and value only; the rest waits for classification.
    EXPECT_TRUE(r.type.empty() && r.defaultValue.empty() && r.number == 0);
    // Checked on each entry of each test that comes through here, so a reader that began to
    // classify would fail at once.
    EXPECT_EQ(r.group, data::ParamGroup::Unassigned);
    EXPECT_FALSE(r.designate);
    out.push_back({std::string(r.name), std::string(r.value)});
  }
  return out;
}

// No file is opened: "param.inf" is just the name the reader would give in an error message.
std::vector<Listed> Read(std::string_view bytes) {
  data::ParamTables tables;
  data::ReadListingBytes(tables, bytes, "param.inf");
  return EntriesOf(tables);
}

class ListingExample : public ::testing::TestWithParam<const char*> {};

// Both fixtures must give the same six entries. ANZAHL keeps the three blanks after its 4, because
// an unquoted value runs to the end of its line.
TEST_P(ListingExample, GivesSixEntriesWithTwoWordTypesAndTheLastLine) {
  data::ParamTables tables;
  data::ReadListing(tables, Fixture(GetParam()));
  EXPECT_THAT(EntriesOf(tables),
              ElementsAre(Listed{"BENENNUNG", "Lagerdeckel"}, Listed{"WERKSTOFF", "St 37"},
                          Listed{"ANZAHL", "4   "}, Listed{"MASSE", "1.25"},
                          Listed{"GEPRUEFT", "YES"}, Listed{"KOMMENTAR", "offen"}));
}

// Without a name generator the cases are numbered 0 and 1 in the order given.
INSTANTIATE_TEST_SUITE_P(LineEnds, ListingExample,
                         ::testing::Values("listing_example.inf", "listing_example_lf.inf"));

// The listing's raw bytes and the entries expected from them; an empty list means that the reader
// must accept the input and find no parameter.
struct ListingRow {
  const char* name;
  std::string bytes;
  std::vector<Listed> entries;
};

class ListingLayout : public ::testing::TestWithParam<ListingRow> {};

TEST_P(ListingLayout, YieldsTheseEntries) {
  // Order and number count as well as content, so a parameter listed twice has to appear twice.
  EXPECT_THAT(Read(GetParam().bytes), ElementsAreArray(GetParam().entries));
}

// Preamble, first dash line, column header, second dash line: parameters follow.
const std::string kHead = "Parameterliste\r\n------\r\nName Typ Wert\r\n------\r\n";
const std::string kHeadLf = "Parameterliste\n------\nName Typ Wert\n------\n";

// Rows worth tracing: if the file holds no LF, a CR ends a line, but a single LF anywhere turns
// the CRs into ordinary bytes, so the whole CR-only head becomes one line and no entry comes out.
// REAL and YES take NUMBER and NO into the type only as whole words: "YES NO YES" has the value
// "YES", whereas "REAL NUMBERS" has the type REAL and the value "NUMBERS". A missing type drops
// the line, a missing value gives an empty one, and neither may reach into the next line.
INSTANTIATE_TEST_SUITE_P(
    Table, ListingLayout,
    ::testing::Values(
        ListingRow{"EmptyFile", "", {}},
        ListingRow{"NoDash", "Name Typ Wert\r\nA STRING \"a\"\r\n", {}},
        ListingRow{"DashInAPreambleWordStartsTheTableAndTheLineAfterNextIsLost",
                   "Para-meterliste\r\nLOST STRING \"x\"\r\nA STRING \"a\"\r\n",
                   {{"A", "a"}}},
        ListingRow{"WithoutAnyLfEachCrEndsALine",
                   "Liste\r------\rName\r------\rA STRING \"a\"\rB STRING b\r\rC INTEGER",
                   {{"A", "a"}, {"B", "b"}, {"C", ""}}},
        ListingRow{"OneLfAnywhereKeepsCrOnlyLinesTogether",
                   "Liste\r------\rName\r------\rA STRING \"a\"\rB STRING b\r\n",
                   {}},
        ListingRow{
            "CrCrLfIsOneLineEnd",
            "Liste\r\r\n------\r\r\nName\r\r\n------\r\r\nA STRING \"a\"\r\r\nB STRING b\r\r\n",
            {{"A", "a"}, {"B", "b"}}},
        ListingRow{
            "LeadingBlanksBeforeTheNameAreSkipped", kHead + "   A STRING \"a\"\r\n", {{"A", "a"}}},
        ListingRow{
            "TrailingBlanksOfAnUnquotedValueStay", kHead + "A INTEGER 4   \r\n", {{"A", "4   "}}},
        ListingRow{
            "BlanksInsideAQuotedValueStay", kHead + "A STRING \"  x  y \"\r\n", {{"A", "  x  y "}}},
        ListingRow{"QuotedEmptyValue", kHead + "A STRING \"\"\r\n", {{"A", ""}}},
        ListingRow{"UnquotedValueEndsAtAQuote",
                   kHead + "A INTEGER 5\"6\r\nB INTEGER 7\r\n",
                   {{"A", "5"}, {"B", "7"}}},
        ListingRow{"TextAfterTheClosingQuoteIsIgnored",
                   kHead + "A STRING \"a\" Rest \"b\"\r\nB STRING \"b\"\r\n",
                   {{"A", "a"}, {"B", "b"}}},
        ListingRow{
            "TabsAreNoBlanks", kHead + "A\tSTRING\t\"a\"\r\nB STRING \"b\"\r\n", {{"B", "b"}}},
        ListingRow{"EmptyLinesAndDashLinesInTheTableAreIgnored",
                   kHead + "\r\nA STRING a\r\n------\r\nB STRING b\r\n",
                   {{"A", "a"}, {"B", "b"}}},
        ListingRow{"ListedTwiceGivesTwoEntries",
                   kHead + "A STRING \"1\"\r\nA STRING \"2\"\r\n",
                   {{"A", "1"}, {"A", "2"}}},
        ListingRow{"HighBytesGoThroughTheCodePage",
                   kHead + "H\xD6HE STRING \"\x80 \xE4\x9D\"\r\n",
                   {{"H\xD6HE", "\x80 \xE4\x9D"}}},
        // A line end ends the parameter line, whatever is missing from it.
        ListingRow{"NameWithoutTypeDropsOnlyItsOwnLine",
                   kHead + "A    \r\nB STRING \"b\"\r\n",
                   {{"B", "b"}}},
        ListingRow{"TypeWithoutValueGivesAnEmptyValue",
                   kHead + "A STRING\r\nB STRING \"b\"\r\n",
                   {{"A", ""}, {"B", "b"}}},
        ListingRow{"TypeAndBlanksWithoutValueGiveAnEmptyValue",
                   kHead + "A STRING   \r\nB STRING \"b\"\r\n",
                   {{"A", ""}, {"B", "b"}}},
        ListingRow{"SeparatorWithABlankSparesTheNextLine",
                   kHead + "--- ---\r\nA STRING \"a\"\r\n",
                   {{"---", ""}, {"A", "a"}}},
        ListingRow{"LfOnlyUnquotedValueEndsAtItsLine",
                   kHeadLf + "A INTEGER 4\nB INTEGER 5\n",
                   {{"A", "4"}, {"B", "5"}}},
        ListingRow{"LfOnlyNameWithoutType", kHeadLf + "A  \nB STRING b\n", {{"B", "b"}}},
        ListingRow{
            "LfOnlyTypeWithoutValue", kHeadLf + "A STRING\nB STRING b\n", {{"A", ""}, {"B", "b"}}},
        ListingRow{"LfInsideAQuotedValueEndsIt",
                   kHeadLf + "A STRING \"x\ny\"\nB STRING \"b\"\n",
                   {{"A", "x"}, {"B", "b"}}},
        // The CAD system's two-word types.
        ListingRow{"RealNumber", kHead + "M REAL NUMBER      1.25\r\n", {{"M", "1.25"}}},
        ListingRow{"YesNo", kHead + "G YES NO YES\r\n", {{"G", "YES"}}},
        ListingRow{"YesNoWithQuotedValue", kHead + "G YES NO \"NO\"\r\n", {{"G", "NO"}}},
        ListingRow{"RealNumberWithoutValue",
                   kHead + "A REAL NUMBER\r\nB YES NO   \r\nC STRING c\r\n",
                   {{"A", ""}, {"B", ""}, {"C", "c"}}},
        ListingRow{"RealNumberWithoutValueLfOnly",
                   kHeadLf + "A REAL NUMBER\nB STRING b\n",
                   {{"A", ""}, {"B", "b"}}},
        ListingRow{"SecondTypeWordMustBeAWholeWord",
                   kHead + "A REAL NUMBERS\r\nB YES NOT\r\nC REAL NUMBER5 x\r\n",
                   {{"A", "NUMBERS"}, {"B", "NOT"}, {"C", "NUMBER5 x"}}},
        ListingRow{"SecondTypeWordOnlyAfterItsFirst",
                   kHead + "A STRING NUMBER 5\r\nB INTEGER NO\r\nC NUMBER REAL\r\n",
                   {{"A", "NUMBER 5"}, {"B", "NO"}, {"C", "REAL"}}},
        ListingRow{"TypeWordsAreCaseSensitive", kHead + "A real number 5\r\n", {{"A", "number 5"}}},
        // The end of the file ends the last line.
        ListingRow{"EndInsideAnUnquotedValue", kHead + "A STRING offen", {{"A", "offen"}}},
        ListingRow{"EndInsideAQuotedValue", kHead + "A STRING \"offen", {{"A", "offen"}}},
        ListingRow{"EndAfterTheTypeWord", kHead + "A STRING", {{"A", ""}}},
        ListingRow{"EndAfterTheTypeWordAndBlanks", kHead + "A STRING   ", {{"A", ""}}},
        ListingRow{"EndAfterTwoWordType", kHead + "A YES NO", {{"A", ""}}},
        ListingRow{"EndAfterTheName", kHead + "A   ", {}},
        ListingRow{"EndInsideTheName", kHead + "A", {}}),
    test::RowName());

TEST(ListingFile, AMissingListingIsCreatedEmptyAndYieldsNoEntries) {
  TempDir work;
  data::ParamTables tables;
  // The listing is not there yet; reading creates it, and an empty file counts as a listing
  // without parameters, not as an error.
  data::ReadListing(tables, work / "param.inf");
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
  EXPECT_EQ(fs::file_size(work / "param.inf"), 0u);
}

// Names run from P1 to P<count>, so a parameter's number equals its row in the tables and the last
// name shows whether any row was lost or shifted.
std::string ManyParameters(int count) {
  std::string bytes = kHead;
  for (int i = 1; i <= count; ++i) bytes += "P" + std::to_string(i) + " STRING \"w\"\r\n";
  return bytes;
}

TEST(ListingFile, Holds32767Parameters) {
  data::ParamTables tables;
  data::ReadListingBytes(tables, ManyParameters(data::kMaxRows), "param.inf");
  // The limit itself must still fit; the next test goes one past it.
  EXPECT_EQ(tables.EntryCount(), data::kMaxRows);
  EXPECT_EQ(tables.Entry(data::kMaxRows).name, "P32767");
}

TEST(ListingFile, MoreThan32767ParametersStopWithTheFileNamed) {
  const std::string message = test::UserErrorMessage([] {
    data::ParamTables tables;
    // The path is passed as a name alone and must come back in the message unchanged; nothing is
    // read from it.
    data::ReadListingBytes(tables, ManyParameters(data::kMaxRows + 1), "/home/cad/work/param.inf");
  });
  EXPECT_THAT(message, AllOf(HasSubstr("„/home/cad/work/param.inf“"), HasSubstr("mehr als 32767")));
}

// The reader's own message in full (a UTF-16 file is refused by the words the definitions
// reader's test holds).
TEST(ListingFile, TooManyParametersInFull) {
  EXPECT_EQ(test::UserErrorMessage([] {
              data::ParamTables tables;
              data::ReadListingBytes(tables, ManyParameters(data::kMaxRows + 1),
                                     "/home/cad/work/param.inf");
            }),
            "Fehler in der Parameterliste „/home/cad/work/param.inf“, Zeile 32772: Die Liste "
            "nennt hier mehr als 32767 Parameter; mehr kann das Programm nicht verarbeiten.");
}

}  // namespace
}  // namespace paramkey
