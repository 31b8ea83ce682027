#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text/encoding.h"

namespace paramkey::text {
namespace {

// A word-at-a-time search must find the same byte as a plain loop wherever it stands in the
// word, ignore what lies past the end it is given, and not take a neighbour for a match.
TEST(ByteScan, EveryPositionOfAWordAndItsTail) {
  for (size_t size = 0; size <= 20; ++size)
    for (size_t at = 0; at <= size; ++at) {
      std::string blanks(size, ' ');
      std::string fields(size, 'x');
      if (at < size) {
        blanks[at] = 'A';
        fields[at] = '"';
      }
      EXPECT_EQ(SkipByte(blanks, 0, size, ' '), at) << size << " " << at;
      EXPECT_EQ(FindEither(fields, 0, size, '"', '\r'), at) << size << " " << at;
      if (at < size) fields[at] = ';';
      EXPECT_EQ(FindControlOr(fields, ';'), at) << size << " " << at;
      for (const char odd : {';', '\x7F', '\x80', '\xFF', '\x1F'}) {
        if (at < size) fields[at] = odd;
        EXPECT_EQ(FindNotPrintableOr(fields, 0, ';'), at) << size << " " << at << " " << +odd;
      }
      // The same search stopped before the byte does not see it.
      EXPECT_EQ(SkipByte(blanks, 0, at, ' '), at);
      EXPECT_EQ(FindEither(fields, 0, at, ';', ';'), at);
    }
}

// A UTF-8 sequence is found wherever it stands against the words skipped as ASCII, also
// when it crosses from one word into the next; a lone Windows-1252 umlaut is none.
TEST(ByteScan, FirstUtf8SequenceAtEveryPosition) {
  for (size_t size = 2; size <= 20; ++size)
    for (size_t at = 0; at + 2 <= size; ++at) {
      std::string bytes(size, 'x');
      bytes[at] = '\xF6';
      EXPECT_EQ(FirstUtf8Sequence(bytes), std::string_view::npos) << size << " " << at;
      bytes.replace(at, 2, "\xC3\xB6");
      EXPECT_EQ(FirstUtf8Sequence(bytes), at) << size << " " << at;
    }
}

TEST(ByteScan, StartsWhereItIsTold) {
  const std::string line = "A\"       B\"        ";
  EXPECT_EQ(SkipByte(line, 2, line.size(), ' '), 9u);
  EXPECT_EQ(FindEither(line, 2, line.size(), '"', '\r'), 10u);
  EXPECT_EQ(FindEither(line, 11, line.size(), '"', '\r'), line.size());
}

struct ControlRow {
  const char* name;
  std::string bytes;
  size_t first;
};

class FirstControlOrSemicolon : public ::testing::TestWithParam<ControlRow> {};

TEST_P(FirstControlOrSemicolon, IsFound) {
  EXPECT_EQ(FindControlOr(GetParam().bytes, ';'), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstControlOrSemicolon,
    ::testing::Values(
        ControlRow{"HighBytesAreNoControlCharacters",
                   "\x80\x81\x9F\xA0\xC4\xFF\x80\x81\x9F\xA0\xC4\xFF", 12},
        ControlRow{"BlankIsNone", "                ", 16},
        ControlRow{"LastControlCharacter", "abcdefgh\x1F", 8},
        ControlRow{"TabCountsForTheRulesToDecide", "abc\tdefghij", 3},
        ControlRow{"NulInTheMiddleOfAWord", std::string("abc\0efghij", 10), 3},
        // A 0 byte borrows from the byte above it; the first mark must still be exact.
        ControlRow{"ZeroBeforeAOne", std::string("ab\0\x01;fghij", 10), 2},
        ControlRow{"SemicolonAfterHighBytes", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF;", 7},
        ControlRow{"ColonAndLessThanAreNone", ":<=>:<=>:<=>", 12}),
    test::RowName());

}  // namespace
}  // namespace paramkey::text
