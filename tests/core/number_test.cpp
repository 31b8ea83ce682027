#include "text/number.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_support.h"

namespace paramkey::text {
namespace {

struct StrictRow {
  const char* name;
  std::u16string text;
  std::optional<double> value;
};

class StrictNumberReading : public ::testing::TestWithParam<StrictRow> {};

TEST_P(StrictNumberReading, TakesOnlyAWholeDecimalNumber) {
  EXPECT_EQ(StrictNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrictNumberReading,
    ::testing::Values(StrictRow{"One", u"1", 1}, StrictRow{"Twelve", u"12", 12},
                      StrictRow{"MaxRow", u"32767", 32767}, StrictRow{"LeadingZero", u"03", 3},
                      StrictRow{"Fraction", u"3.0", 3}, StrictRow{"HalfFraction", u"2.5", 2.5},
                      StrictRow{"NoIntegerPart", u".5", 0.5}, StrictRow{"Plus", u"+4", 4},
                      StrictRow{"Minus", u"-1", -1}, StrictRow{"Empty", u"", std::nullopt},
                      StrictRow{"LeadingBlank", u" 3", std::nullopt},
                      StrictRow{"TrailingBlank", u"3 ", std::nullopt},
                      StrictRow{"TrailingLetter", u"3a", std::nullopt},
                      StrictRow{"Exponent", u"1e3", std::nullopt},
                      StrictRow{"PointOnly", u".", std::nullopt},
                      StrictRow{"SignOnly", u"-", std::nullopt},
                      StrictRow{"Hex", u"&H10", std::nullopt},
                      StrictRow{"ArabicIndicDigit", u"\u0663", std::nullopt}),
    test::RowName());

struct LenientRow {
  const char* name;
  std::u16string text;
  double value;
};

class LenientNumberReading : public ::testing::TestWithParam<LenientRow> {};

TEST_P(LenientNumberReading, ReadsTheLeadingNumberOrGivesZero) {
  EXPECT_EQ(LenientNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LenientNumberReading,
    ::testing::Values(
        LenientRow{"Plain", u"2", 2}, LenientRow{"BlanksAround", u"  3 ", 3},
        LenientRow{"BlanksInside", u"1 2", 12}, LenientRow{"TabsInside", u"\t1\t5", 15},
        LenientRow{"RestIgnored", u"3 Spezial", 3}, LenientRow{"LettersRightAfter", u"12abc", 12},
        LenientRow{"Fraction", u"2.75", 2.75}, LenientRow{"Negative", u"-3.5", -3.5},
        LenientRow{"Plus", u"+4", 4}, LenientRow{"Exponent", u"1e2", 100},
        LenientRow{"ExponentWithoutDigits", u"1e", 1},
        LenientRow{"ExponentSignWithoutDigits", u"2E+", 2}, LenientRow{"Hex", u"&H1F", 31},
        LenientRow{"HexSmall", u"&hff", 255}, LenientRow{"Octal", u"&O17", 15},
        LenientRow{"OctalStopsAtNine", u"&O19", 1}, LenientRow{"UnknownPrefix", u"&X1", 0},
        LenientRow{"NoNumber", u"abc", 0}, LenientRow{"Empty", u"", 0},
        LenientRow{"OnlyBlanks", u"   ", 0}, LenientRow{"CommaIsNotAPoint", u"1,5", 1}),
    test::RowName());

}  // namespace
}  // namespace paramkey::text
