/*
 * Runs four readers of numbers through tables of texts: one takes a plain decimal number or
 * nothing, one reads as far as it can and otherwise gives zero, and two divide the spellings with
 * a point and with a comma between them. A text that cannot be read is nullopt for every reader
 * but the lenient one, which gives 0 and so cannot tell a failure from a real zero. Rows share no
 * state, so a new case is just a new row.
 */
#include "text/number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "test_support.h"

namespace paramkey::text {
namespace {

// nullopt in `value` means the text has to be refused, which keeps a refusal apart from a zero
// that was read.
struct StrictRow {
  const char* name;
  std::string text;
  std::optional<double> value;
};

class StrictNumberReading : public ::testing::TestWithParam<StrictRow> {};

// The comparison has no tolerance: a fraction must come out as the very double the compiler makes
// of the literal in the row.
TEST_P(StrictNumberReading, TakesOnlyAWholeDecimalNumber) {
  EXPECT_EQ(StrictNumber(GetParam().text), GetParam().value);
}

// Digits on one side of the point are enough, so ".5" passes, while "." and "-" fail for want of
// any digit. A blank at either end is refused, and so is "1e3", although the other readers take
// exponents. Byte B2 is a superscript two in Windows-1252 and must not count as a digit.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictNumberReading,
    ::testing::Values(
        StrictRow{"One", "1", 1}, StrictRow{"Twelve", "12", 12},
        StrictRow{"MaxRow", "32767", 32767}, StrictRow{"LeadingZero", "03", 3},
        StrictRow{"Fraction", "3.0", 3}, StrictRow{"HalfFraction", "2.5", 2.5},
        StrictRow{"NoIntegerPart", ".5", 0.5}, StrictRow{"Plus", "+4", 4},
        StrictRow{"Minus", "-1", -1}, StrictRow{"Empty", "", std::nullopt},
        StrictRow{"LeadingBlank", " 3", std::nullopt},
        StrictRow{"TrailingBlank", "3 ", std::nullopt},
        StrictRow{"TrailingLetter", "3a", std::nullopt}, StrictRow{"Exponent", "1e3", std::nullopt},
        StrictRow{"PointOnly", ".", std::nullopt}, StrictRow{"SignOnly", "-", std::nullopt},
        StrictRow{"Hex", "&H10", std::nullopt}, StrictRow{"SuperscriptTwo", "\xB2", std::nullopt}),
    test::RowName());

struct LenientRow {
  const char* name;
  std::string text;
  double value;
};

class LenientNumberReading : public ::testing::TestWithParam<LenientRow> {};

TEST_P(LenientNumberReading, ReadsTheLeadingNumberOrGivesZero) {
  EXPECT_EQ(LenientNumber(GetParam().text), GetParam().value);
}

// Blanks and tabs vanish before the reading, even between digits, so "1 2" gives 12. Reading then
// stops at the first character that does not fit: "2E+" gives 2, as an exponent without digits is
// not part of the number. &H1F is 1 * 16 + 15 = 31, &O17 is 8 + 7 = 15, and &O19 stops at the 9
// and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LenientNumberReading,
    ::testing::Values(LenientRow{"Plain", "2", 2}, LenientRow{"BlanksAround", "  3 ", 3},
                      LenientRow{"BlanksInside", "1 2", 12}, LenientRow{"TabsInside", "\t1\t5", 15},
                      LenientRow{"RestIgnored", "3 Spezial", 3},
                      LenientRow{"LettersRightAfter", "12abc", 12},
                      LenientRow{"Fraction", "2.75", 2.75}, LenientRow{"Negative", "-3.5", -3.5},
                      LenientRow{"Plus", "+4", 4}, LenientRow{"Exponent", "1e2", 100},
                      LenientRow{"ExponentWithoutDigits", "1e", 1},
                      LenientRow{"ExponentSignWithoutDigits", "2E+", 2},
                      LenientRow{"Hex", "&H1F", 31}, LenientRow{"HexSmall", "&hff", 255},
                      LenientRow{"Octal", "&O17", 15}, LenientRow{"OctalStopsAtNine", "&O19", 1},
                      LenientRow{"UnknownPrefix", "&X1", 0}, LenientRow{"NoNumber", "abc", 0},
                      LenientRow{"Empty", "", 0}, LenientRow{"OnlyBlanks", "   ", 0},
                      LenientRow{"CommaIsNotAPoint", "1,5", 1}),
    test::RowName());

// A value or a bound of a range: CadNumber as the CAD system reads it, CommaNumber the one
// slip the type marks name.
struct CadRow {
  const char* name;
  std::string text;
  // No row expects a value from both readers: the comma that CommaNumber needs is what makes
  // CadNumber refuse the text. Where neither can read it, both are nullopt.
  std::optional<double> cad;
  std::optional<double> comma;
};

class CadNumberReading : public ::testing::TestWithParam<CadRow> {};

TEST_P(CadNumberReading, TakesTheWholeTextOrNothing) {
  EXPECT_EQ(CadNumber(GetParam().text), GetParam().cad);
  EXPECT_EQ(CommaNumber(GetParam().text), GetParam().comma);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Out of range is not unreadable. 1e999 and 400 nines exceed the largest double, about 1.8e308,
// and give infinity with the sign kept; 1e-999 and a 1 in the 401st decimal place lie below the
// smallest and give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CadNumberReading,
    ::testing::Values(
        CadRow{"Whole", "12", 12, std::nullopt}, CadRow{"Fraction", "-12.5", -12.5, std::nullopt},
        CadRow{"LeadingPoint", ".5", 0.5, std::nullopt},
        CadRow{"TrailingPoint", "12.", 12, std::nullopt}, CadRow{"Plus", "+3", 3, std::nullopt},
        CadRow{"Exponent", "1.5e3", 1500, std::nullopt},
        CadRow{"ExponentSign", "2E-1", 0.2, std::nullopt},
        CadRow{"ExponentWithoutDigits", "1e", std::nullopt, std::nullopt},
        CadRow{"Blank", " 1", std::nullopt, std::nullopt},
        CadRow{"Empty", "", std::nullopt, std::nullopt},
        CadRow{"PointOnly", ".", std::nullopt, std::nullopt},
        CadRow{"Hex", "&H10", std::nullopt, std::nullopt},
        CadRow{"Comma", "12,5", std::nullopt, 12.5}, CadRow{"CommaFirst", ",5", std::nullopt, 0.5},
        CadRow{"CommaNegative", "-0,25", std::nullopt, -0.25},
        CadRow{"CommaWithExponent", "1,5e2", std::nullopt, 150},
        CadRow{"TwoCommas", "1,5,0", std::nullopt, std::nullopt},
        CadRow{"CommaAndPoint", "1.000,5", std::nullopt, std::nullopt},
        CadRow{"CommaOnly", ",", std::nullopt, std::nullopt},
        CadRow{"Huge", "1e999", kInf, std::nullopt},
        CadRow{"HugeNegative", "-1e999", -kInf, std::nullopt},
        CadRow{"HugeWithoutExponent", std::string(400, '9'), kInf, std::nullopt},
        CadRow{"Tiny", "1e-999", 0, std::nullopt},
        CadRow{"TinyWithoutExponent", "0." + std::string(400, '0') + "1", 0, std::nullopt}),
    test::RowName());

}  // namespace
}  // namespace paramkey::text
