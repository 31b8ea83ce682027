/*
 * Checks SingleByteCodePageTable, which turns a code page number into an optional table of 256
 * UTF-16 characters, indexed by byte. Fixed pages are tested for known characters and a lossless
 * round trip through CodePage, and 1252 is compared with the built-in table. Multi-byte pages must
 * give no table, and the machine's own ANSI page is tested only if it gives one.
 */
#include "text/system_code_page.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "text/code_page.h"

namespace paramkey::text {
namespace {

struct PageCase {
  const char* name;
  unsigned codePage;
  // bytes whose character the system gives and the table must keep
  std::vector<std::pair<unsigned char, char16_t>> known;
};

// Pages with unassigned bytes (1250: 81, 83, 88, 90, 98; 1253: AA, D2, FF; 874: DB-DE, FC-FF)
// are the ones where a careless table would lose bytes.
const PageCase kSingleByte[] = {
    {"Windows1252", 1252, {{0x80, 0x20AC}, {0xE4, 0x00E4}, {0x9F, 0x0178}}},
    {"CentralEurope1250", 1250, {{0x8A, 0x0160}, {0xE8, 0x010D}, {0x41, u'A'}}},
    {"Cyrillic1251", 1251, {{0xC0, 0x0410}, {0xFF, 0x044F}, {0x88, 0x20AC}}},
    {"Greek1253", 1253, {{0xC1, 0x0391}, {0xA2, 0x0386}}},
    {"Thai874", 874, {{0xA1, 0x0E01}, {0x80, 0x20AC}}},
};

TEST(SystemCodePageTable, EverySingleBytePageKeepsItsCharactersAndRoundTripsEveryByte) {
  for (const PageCase& c : kSingleByte) {
    SCOPED_TRACE(c.name);
    const auto table = SingleByteCodePageTable(c.codePage);
    ASSERT_TRUE(table.has_value());
    const std::set<char16_t> distinct(table->begin(), table->end());
    // Unassigned bytes need a character of their own too: if 0x81 and 0x83 of page 1250 shared one
    // replacement, the set would hold 255 and Encode could not tell them apart.
    EXPECT_EQ(distinct.size(), 256u);
    for (const auto& [byte, character] : c.known) EXPECT_EQ((*table)[byte], character) << int(byte);
    for (int b = 0; b < 0x80; ++b) EXPECT_EQ((*table)[b], char16_t(b));
    const text::CodePage page(*table);
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(page.Encode(page.Decode(static_cast<unsigned char>(b))), b);
  }
}

TEST(SystemCodePageTable, Windows1252IsTheCoreTableExactly) {
  const auto table = SingleByteCodePageTable(1252);
  ASSERT_TRUE(table.has_value());
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ((*table)[b], text::CodePage::Windows1252().Decode(static_cast<unsigned char>(b)))
        << b;
}

TEST(SystemCodePageTable, MultiBytePagesAreLeftToWindows1252) {
  for (unsigned cp : {932u, 936u, 949u, 950u, 65001u})
    EXPECT_FALSE(SingleByteCodePageTable(cp)) << cp;
}

TEST(SystemCodePageTable, TheSystemPageOfThisMachineIsUsable) {
  const auto table = SingleByteCodePageTable(GetACP());
  // The skip leaves the test, so the table is dereferenced below only when there is one.
  if (!table) GTEST_SKIP() << "multi-byte ANSI code page " << GetACP();
  const std::set<char16_t> distinct(table->begin(), table->end());
  EXPECT_EQ(distinct.size(), 256u);
}

}  // namespace
}  // namespace paramkey::text
