/*
 * Checks equality and substring search that ignore case in single-byte Latin-1 text. One
 * parameterised test puts each table row through both functions, so they must fold letters alike.
 * A separate test covers empty arguments and a match inside a word.
 */
#include "text/case_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace paramkey::text {
namespace {

struct FoldRow {
  const char* name;
  std::string a, b;
  bool same;
};

class CaseFold : public ::testing::TestWithParam<FoldRow> {};

TEST_P(CaseFold, SameIgnoringCaseAndContainsAgree) {
  const FoldRow& row = GetParam();
  EXPECT_EQ(SameIgnoringCase(row.a, row.b), row.same);
  // Swapped arguments catch folding applied to one side only.
  EXPECT_EQ(SameIgnoringCase(row.b, row.a), row.same);
  // The brackets put the match at offset 1. A row marked false needs a b that is not part of a:
  // MASSEN against MASSE would be found here.
  EXPECT_EQ(ContainsIgnoringCase("<" + row.a + ">", row.b), row.same);
}

// Literals are split after \xDF because a hex escape would also take in the following e.
INSTANTIATE_TEST_SUITE_P(
    Table, CaseFold,
    ::testing::Values(FoldRow{"Ascii", "Masse", "MASSE", true},
                      FoldRow{"Umlauts",
                              "L\xE4nge gr\xF6\xDF"
                              "e",
                              "L\xC4NGE GR\xD6\xDF"
                              "E",
                              true},
                      FoldRow{"LatinOne", "\xE0\xE9\xEE\xF5\xFC\xFD\xFE",
                              "\xC0\xC9\xCE\xD5\xDC\xDD\xDE", true},
                      // ß has no capital in Latin-1: "SS" is another name.
                      FoldRow{"SharpSIsNoDoubleS",
                              "Stra\xDF"
                              "e",
                              "STRASSE", false},
                      FoldRow{"SharpSStays", "\xDF", "\xDF", true},
                      FoldRow{"YDiaeresisHasNoLatinOneCapital", "\xFF", "\x9F", false},
                      FoldRow{"DivisionAndTimesAreNoLetters", "\xF7", "\xD7", false},
                      FoldRow{"OutsideLatinOneStays", "\x9C", "\x8C", false},
                      FoldRow{"DigitsAndSignsAsTheyAre", "a_1", "A_1", true},
                      FoldRow{"LengthCounts", "MASSE", "MASSEN", false}),
    test::RowName());

TEST(CaseFold, AnEmptyPartIsContainedEverywhere) {
  EXPECT_TRUE(ContainsIgnoringCase("", ""));
  EXPECT_TRUE(ContainsIgnoringCase("Masse", ""));
  EXPECT_FALSE(ContainsIgnoringCase("", "a"));
  // The n at offset 2 starts a failed match; the real one begins at 4.
  EXPECT_TRUE(ContainsIgnoringCase("Benennung", "NNU"));
}

}  // namespace
}  // namespace paramkey::text
