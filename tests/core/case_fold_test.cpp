#include "text/case_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace paramkey::text {
namespace {

struct FoldRow {
  const char* name;
  std::u16string a, b;
  bool same;
};

class CaseFold : public ::testing::TestWithParam<FoldRow> {};

TEST_P(CaseFold, SameIgnoringCaseAndContainsAgree) {
  const FoldRow& row = GetParam();
  EXPECT_EQ(SameIgnoringCase(row.a, row.b), row.same);
  EXPECT_EQ(SameIgnoringCase(row.b, row.a), row.same);
  EXPECT_EQ(ContainsIgnoringCase(u"<" + row.a + u">", row.b), row.same);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaseFold,
    ::testing::Values(FoldRow{"Ascii", u"Masse", u"MASSE", true},
                      FoldRow{"Umlauts", u"Länge größe", u"LÄNGE GRÖßE", true},
                      FoldRow{"LatinOne", u"àéîõüýþ", u"ÀÉÎÕÜÝÞ", true},
                      // ß has no capital in Latin-1: "SS" is another name.
                      FoldRow{"SharpSIsNoDoubleS", u"Straße", u"STRASSE", false},
                      FoldRow{"SharpSStays", u"ß", u"ß", true},
                      FoldRow{"YDiaeresisHasNoLatinOneCapital", u"ÿ", u"Ÿ", false},
                      FoldRow{"DivisionAndTimesAreNoLetters", u"÷", u"×", false},
                      FoldRow{"OutsideLatinOneStays", u"œ", u"Œ", false},
                      FoldRow{"DigitsAndSignsAsTheyAre", u"a_1", u"A_1", true},
                      FoldRow{"LengthCounts", u"MASSE", u"MASSEN", false}),
    test::RowName());

TEST(CaseFold, AnEmptyPartIsContainedEverywhere) {
  EXPECT_TRUE(ContainsIgnoringCase(u"", u""));
  EXPECT_TRUE(ContainsIgnoringCase(u"Masse", u""));
  EXPECT_FALSE(ContainsIgnoringCase(u"", u"a"));
  EXPECT_TRUE(ContainsIgnoringCase(u"Benennung", u"NNU"));
}

}  // namespace
}  // namespace paramkey::text
