#include "data/listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "test_support.h"

namespace paramkey {
namespace {
namespace fs = std::filesystem;
using test::Fixture;
using test::TempDir;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct Listed {
  std::u16string name, text;
  bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& e, std::ostream* os) {
  *os << "{" << text::ToUtf8(e.name) << " = \"" << text::ToUtf8(e.text) << "\"}";
}

std::vector<Listed> EntriesOf(const ParamTables& tables) {
  std::vector<Listed> out;
  for (const ParamRecord& r : tables.Entries()) {
    // The reader fills name and value only; the rest waits for classification.
    EXPECT_TRUE(r.Type.empty() && r.Default.empty() && r.Number == 0);
    EXPECT_EQ(r.Group, ParamGroup::Unassigned);
    EXPECT_FALSE(r.Designate);
    out.push_back({r.Name, r.Value});
  }
  return out;
}

std::vector<Listed> Read(std::string_view bytes) {
  ParamTables tables;
  ReadListingBytes(tables, bytes, "param.inf");
  return EntriesOf(tables);
}

class ListingExample : public ::testing::TestWithParam<const char*> {};

TEST_P(ListingExample, GivesSixEntriesWithTwoWordTypesAndTheLastLine) {
  ParamTables tables;
  ReadListing(tables, Fixture(GetParam()));
  EXPECT_THAT(EntriesOf(tables),
              ElementsAre(Listed{u"BENENNUNG", u"Lagerdeckel"}, Listed{u"WERKSTOFF", u"St 37"},
                          Listed{u"ANZAHL", u"4   "}, Listed{u"MASSE", u"1.25"},
                          Listed{u"GEPRUEFT", u"YES"}, Listed{u"KOMMENTAR", u"offen"}));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ListingExample,
                         ::testing::Values("listing_example.inf", "listing_example_lf.inf"));

struct ListingRow {
  const char* name;
  std::string bytes;
  std::vector<Listed> entries;
};

class ListingLayout : public ::testing::TestWithParam<ListingRow> {};

TEST_P(ListingLayout, YieldsTheseEntries) {
  EXPECT_THAT(Read(GetParam().bytes), ElementsAreArray(GetParam().entries));
}

// Preamble, first dash line, column header, second dash line: parameters follow.
const std::string kHead = "Parameterliste\r\n------\r\nName Typ Wert\r\n------\r\n";
const std::string kHeadLf = "Parameterliste\n------\nName Typ Wert\n------\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ListingLayout,
    ::testing::Values(
        ListingRow{"EmptyFile", "", {}},
        ListingRow{"NoDash", "Name Typ Wert\r\nA STRING \"a\"\r\n", {}},
        ListingRow{"DashInAPreambleWordStartsTheTableAndTheLineAfterNextIsLost",
                   "Para-meterliste\r\nLOST STRING \"x\"\r\nA STRING \"a\"\r\n",
                   {{u"A", u"a"}}},
        ListingRow{"WithoutAnyLfEachCrEndsALine",
                   "Liste\r------\rName\r------\rA STRING \"a\"\rB STRING b\r\rC INTEGER",
                   {{u"A", u"a"}, {u"B", u"b"}, {u"C", u""}}},
        ListingRow{"OneLfAnywhereKeepsCrOnlyLinesTogether",
                   "Liste\r------\rName\r------\rA STRING \"a\"\rB STRING b\r\n",
                   {}},
        ListingRow{
            "CrCrLfIsOneLineEnd",
            "Liste\r\r\n------\r\r\nName\r\r\n------\r\r\nA STRING \"a\"\r\r\nB STRING b\r\r\n",
            {{u"A", u"a"}, {u"B", u"b"}}},
        ListingRow{"LeadingBlanksBeforeTheNameAreSkipped",
                   kHead + "   A STRING \"a\"\r\n",
                   {{u"A", u"a"}}},
        ListingRow{
            "TrailingBlanksOfAnUnquotedValueStay", kHead + "A INTEGER 4   \r\n", {{u"A", u"4   "}}},
        ListingRow{"BlanksInsideAQuotedValueStay",
                   kHead + "A STRING \"  x  y \"\r\n",
                   {{u"A", u"  x  y "}}},
        ListingRow{"QuotedEmptyValue", kHead + "A STRING \"\"\r\n", {{u"A", u""}}},
        ListingRow{"UnquotedValueEndsAtAQuote",
                   kHead + "A INTEGER 5\"6\r\nB INTEGER 7\r\n",
                   {{u"A", u"5"}, {u"B", u"7"}}},
        ListingRow{"TextAfterTheClosingQuoteIsIgnored",
                   kHead + "A STRING \"a\" Rest \"b\"\r\nB STRING \"b\"\r\n",
                   {{u"A", u"a"}, {u"B", u"b"}}},
        ListingRow{
            "TabsAreNoBlanks", kHead + "A\tSTRING\t\"a\"\r\nB STRING \"b\"\r\n", {{u"B", u"b"}}},
        ListingRow{"EmptyLinesAndDashLinesInTheTableAreIgnored",
                   kHead + "\r\nA STRING a\r\n------\r\nB STRING b\r\n",
                   {{u"A", u"a"}, {u"B", u"b"}}},
        ListingRow{"ListedTwiceGivesTwoEntries",
                   kHead + "A STRING \"1\"\r\nA STRING \"2\"\r\n",
                   {{u"A", u"1"}, {u"A", u"2"}}},
        ListingRow{"HighBytesGoThroughTheCodePage",
                   kHead + "H\xD6HE STRING \"\x80 \xE4\x9D\"\r\n",
                   {{u"HÖHE", u"€ ä\u009D"}}},
        // A line end ends the parameter line, whatever is missing from it.
        ListingRow{"NameWithoutTypeDropsOnlyItsOwnLine",
                   kHead + "A    \r\nB STRING \"b\"\r\n",
                   {{u"B", u"b"}}},
        ListingRow{"TypeWithoutValueGivesAnEmptyValue",
                   kHead + "A STRING\r\nB STRING \"b\"\r\n",
                   {{u"A", u""}, {u"B", u"b"}}},
        ListingRow{"TypeAndBlanksWithoutValueGiveAnEmptyValue",
                   kHead + "A STRING   \r\nB STRING \"b\"\r\n",
                   {{u"A", u""}, {u"B", u"b"}}},
        ListingRow{"SeparatorWithABlankSparesTheNextLine",
                   kHead + "--- ---\r\nA STRING \"a\"\r\n",
                   {{u"---", u""}, {u"A", u"a"}}},
        ListingRow{"LfOnlyUnquotedValueEndsAtItsLine",
                   kHeadLf + "A INTEGER 4\nB INTEGER 5\n",
                   {{u"A", u"4"}, {u"B", u"5"}}},
        ListingRow{"LfOnlyNameWithoutType", kHeadLf + "A  \nB STRING b\n", {{u"B", u"b"}}},
        ListingRow{"LfOnlyTypeWithoutValue",
                   kHeadLf + "A STRING\nB STRING b\n",
                   {{u"A", u""}, {u"B", u"b"}}},
        ListingRow{"LfInsideAQuotedValueEndsIt",
                   kHeadLf + "A STRING \"x\ny\"\nB STRING \"b\"\n",
                   {{u"A", u"x"}, {u"B", u"b"}}},
        // The CAD system's two-word types.
        ListingRow{"RealNumber", kHead + "M REAL NUMBER      1.25\r\n", {{u"M", u"1.25"}}},
        ListingRow{"YesNo", kHead + "G YES NO YES\r\n", {{u"G", u"YES"}}},
        ListingRow{"YesNoWithQuotedValue", kHead + "G YES NO \"NO\"\r\n", {{u"G", u"NO"}}},
        ListingRow{"RealNumberWithoutValue",
                   kHead + "A REAL NUMBER\r\nB YES NO   \r\nC STRING c\r\n",
                   {{u"A", u""}, {u"B", u""}, {u"C", u"c"}}},
        ListingRow{"RealNumberWithoutValueLfOnly",
                   kHeadLf + "A REAL NUMBER\nB STRING b\n",
                   {{u"A", u""}, {u"B", u"b"}}},
        ListingRow{"SecondTypeWordMustBeAWholeWord",
                   kHead + "A REAL NUMBERS\r\nB YES NOT\r\nC REAL NUMBER5 x\r\n",
                   {{u"A", u"NUMBERS"}, {u"B", u"NOT"}, {u"C", u"NUMBER5 x"}}},
        ListingRow{"SecondTypeWordOnlyAfterItsFirst",
                   kHead + "A STRING NUMBER 5\r\nB INTEGER NO\r\nC NUMBER REAL\r\n",
                   {{u"A", u"NUMBER 5"}, {u"B", u"NO"}, {u"C", u"REAL"}}},
        ListingRow{
            "TypeWordsAreCaseSensitive", kHead + "A real number 5\r\n", {{u"A", u"number 5"}}},
        // The end of the file ends the last line.
        ListingRow{"EndInsideAnUnquotedValue", kHead + "A STRING offen", {{u"A", u"offen"}}},
        ListingRow{"EndInsideAQuotedValue", kHead + "A STRING \"offen", {{u"A", u"offen"}}},
        ListingRow{"EndAfterTheTypeWord", kHead + "A STRING", {{u"A", u""}}},
        ListingRow{"EndAfterTheTypeWordAndBlanks", kHead + "A STRING   ", {{u"A", u""}}},
        ListingRow{"EndAfterTwoWordType", kHead + "A YES NO", {{u"A", u""}}},
        ListingRow{"EndAfterTheName", kHead + "A   ", {}},
        ListingRow{"EndInsideTheName", kHead + "A", {}}),
    test::RowName());

TEST(ListingFile, AMissingListingIsCreatedEmptyAndYieldsNoEntries) {
  TempDir work;
  ParamTables tables;
  ReadListing(tables, work / "param.inf");
  EXPECT_EQ(tables.EntryCount(), 0);
  EXPECT_THAT(work.Names(), ElementsAre("param.inf"));
  EXPECT_EQ(fs::file_size(work / "param.inf"), 0u);
}

std::string ManyParameters(int count) {
  std::string bytes = kHead;
  for (int i = 1; i <= count; ++i) bytes += "P" + std::to_string(i) + " STRING \"w\"\r\n";
  return bytes;
}

TEST(ListingFile, Holds32767Parameters) {
  ParamTables tables;
  ReadListingBytes(tables, ManyParameters(kMaxRows), "param.inf");
  EXPECT_EQ(tables.EntryCount(), kMaxRows);
  EXPECT_EQ(tables.Entry(kMaxRows).Name, u"P32767");
}

TEST(ListingFile, MoreThan32767ParametersStopWithTheFileNamed) {
  const std::string message = test::UserErrorMessage([] {
    ParamTables tables;
    ReadListingBytes(tables, ManyParameters(kMaxRows + 1), "/home/cad/work/param.inf");
  });
  EXPECT_THAT(message, AllOf(HasSubstr("„/home/cad/work/param.inf“"), HasSubstr("mehr als 32767")));
}

}  // namespace
}  // namespace paramkey
