/*
 * Checks the conversions between file bytes, UTF-16 characters and UTF-8. A CodePage is driven by
 * a table with one character for each of the 256 bytes; Decode reads it forwards, Encode goes back
 * and IsLetter judges a byte by its character. Since no two bytes share a character, text that is
 * decoded and encoded again gives the same bytes. Encode returns nothing for a character the page
 * lacks, whereas the UTF-8 functions put U+FFFD in place of broken input.
 */
#include "text/code_page.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "test_support.h"

namespace paramkey::text {
namespace {
using test::Fixture;
using test::ReadBytes;
using test::TempDir;

TEST(CodePage, EveryByteOfAFileComesBackUnchangedAfterDecodingAndEncoding) {
  const std::string bytes = platform::ReadOrCreateEmpty(Fixture("all_bytes.bin"));
  // An empty or short file would pass the comparison at the end without having tested much.
  ASSERT_EQ(bytes.size(), 256u);

  const CodePage& page = CodePage::Windows1252();
  const std::u16string characters = page.Decode(bytes);
  std::string encoded;
  for (char16_t c : characters) {
    const auto b = page.Encode(c);
    // Has to stop the test, since the next line reads the value and an empty result has none.
    ASSERT_TRUE(b) << "no byte for U+" << std::hex << static_cast<int>(c);
    encoded += static_cast<char>(*b);
  }
  TempDir dir;
  // The trip through a real file also shows a change made while writing, such as translated line
  // ends.
  platform::WriteFileAtomically(dir / "copy.bin", encoded);
  EXPECT_EQ(ReadBytes(dir / "copy.bin"), bytes);
}

// If two bytes shared a character, Encode could give back only one of them, and the other byte
// would change when a file is saved.
TEST(CodePage, TwoBytesNeverShareACharacter) {
  const CodePage& page = CodePage::Windows1252();
  std::u16string seen;
  // The counter is an int because an unsigned char wraps from 255 to 0 and the loop would never
  // end.
  for (int b = 0; b < 256; ++b) {
    const char16_t c = page.Decode(static_cast<unsigned char>(b));
    EXPECT_EQ(seen.find(c), std::u16string::npos) << "byte " << b;
    seen += c;
  }
}

struct ByteRow {
  const char* name;
  unsigned char byte;
  char16_t character;
};

class Windows1252Bytes : public ::testing::TestWithParam<ByteRow> {};

TEST_P(Windows1252Bytes, DecodeToTheirCharacterAndBack) {
  const CodePage& page = CodePage::Windows1252();
  // Compared as numbers, so that a failure prints code values even for control characters.
  EXPECT_EQ(static_cast<int>(page.Decode(GetParam().byte)), static_cast<int>(GetParam().character));
  EXPECT_EQ(page.Encode(GetParam().character), GetParam().byte);
}

// Bytes to which Windows-1252 assigns no character decode to the control character of the same
// number, 0x81 to U+0081, so that they too survive a round trip.
INSTANTIATE_TEST_SUITE_P(
    Table, Windows1252Bytes,
    ::testing::Values(ByteRow{"Nul", 0x00, 0x0000}, ByteRow{"Tab", 0x09, 0x0009},
                      ByteRow{"LetterA", 0x41, u'A'}, ByteRow{"Del", 0x7F, 0x007F},
                      ByteRow{"Euro", 0x80, 0x20AC}, ByteRow{"Unassigned81", 0x81, 0x0081},
                      ByteRow{"LowQuote", 0x84, 0x201E}, ByteRow{"Unassigned8D", 0x8D, 0x008D},
                      ByteRow{"Unassigned8F", 0x8F, 0x008F}, ByteRow{"Unassigned90", 0x90, 0x0090},
                      ByteRow{"EnDash", 0x96, 0x2013}, ByteRow{"Unassigned9D", 0x9D, 0x009D},
                      ByteRow{"CapitalYDiaeresis", 0x9F, 0x0178},
                      ByteRow{"NoBreakSpace", 0xA0, 0x00A0}, ByteRow{"SharpS", 0xDF, u'ß'},
                      ByteRow{"SmallAUmlaut", 0xE4, u'ä'}, ByteRow{"CapitalUUmlaut", 0xDC, u'Ü'},
                      ByteRow{"SmallYDiaeresis", 0xFF, 0x00FF}),
    test::RowName());

struct MissingRow {
  const char* name;
  char16_t character;
};

class CharactersWindows1252Lacks : public ::testing::TestWithParam<MissingRow> {};

// Encode takes one UTF-16 unit at a time, so half of a surrogate pair has no byte either. The
// answer must be empty, not a substitute such as a question mark.
TEST_P(CharactersWindows1252Lacks, HaveNoByte) {
  EXPECT_FALSE(CodePage::Windows1252().Encode(GetParam().character));
}

// U+0080 and U+009F are the Latin-1 control characters whose bytes Windows-1252 gives to the
// euro sign and Ÿ; writing their low byte would put a different character into the file.
INSTANTIATE_TEST_SUITE_P(
    Table, CharactersWindows1252Lacks,
    ::testing::Values(MissingRow{"C1Control80", 0x0080}, MissingRow{"C1Control9F", 0x009F},
                      MissingRow{"AMacron", 0x0100}, MissingRow{"EuroLowByteNeighbour", 0x20AD},
                      MissingRow{"CjkIdeograph", 0x4E2D}, MissingRow{"HighSurrogate", 0xD83D},
                      MissingRow{"LastUnit", 0xFFFF}),
    test::RowName());

TEST(CodePage, AnotherSingleBytePageDecodesAndEncodesByItsOwnTable) {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char16_t>(b);
  table[0xA4] = 0x20AC;  // as in ISO 8859-15
  // U+00A4 moves to the byte that U+0080 had, so the characters stay distinct. An Encode that just
  // took the low byte would return 0xA4 for it instead of 0x80.
  table[0x80] = 0x00A4;
  const CodePage page(table);
  EXPECT_EQ(page.Decode(std::string_view("\xA4\x80", 2)), u"\u20AC\u00A4");
  EXPECT_EQ(page.Encode(0x20AC), 0xA4);
  EXPECT_EQ(page.Encode(0x00A4), 0x80);
}

// The table says which bytes are letters, so that a rule's "@" never decodes a byte itself.
TEST(CodePage, SaysWhichBytesAreLetters) {
  const CodePage& page = CodePage::Windows1252();
  std::string letters;
  for (int b = 0; b < 256; ++b)
    if (page.IsLetter(static_cast<unsigned char>(b))) letters += static_cast<char>(b);
  // Built in rising byte order, the order in which the loop above collects. The signs ª, µ and º
  // at 0xAA, 0xB5 and 0xBA are left out and so must not count as letters.
  std::string expected;
  for (int b = 'A'; b <= 'Z'; ++b) expected += static_cast<char>(b);
  for (int b = 'a'; b <= 'z'; ++b) expected += static_cast<char>(b);
  expected += "\x83\x8A\x8C\x8E\x9A\x9C\x9E\x9F";  // ƒ Š Œ Ž š œ ž Ÿ
  for (int b = 0xC0; b <= 0xFF; ++b)
    if (b != 0xD7 && b != 0xF7) expected += static_cast<char>(b);  // not × and ÷
  EXPECT_EQ(letters, expected);

  // Another page by its own characters: Cyrillic and Greek letters, not their signs.
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char16_t>(b);
  table[0xC0] = 0x0410;  // А
  table[0xC1] = 0x0482;  // ҂, a Cyrillic sign
  table[0xC2] = 0x03A9;  // Ω
  table[0xC3] = 0x0387;  // the Greek ano teleia
  const CodePage other(table);
  EXPECT_TRUE(other.IsLetter(0xC0));
  // In Windows-1252 the byte 0xC1 is the letter Á. Here it must be refused, which shows that the
  // answer comes from this page's table and not from the byte value.
  EXPECT_FALSE(other.IsLetter(0xC1));
  EXPECT_TRUE(other.IsLetter(0xC2));
  EXPECT_FALSE(other.IsLetter(0xC3));
}

struct Utf8Row {
  const char* name;
  std::u16string text;
  std::string utf8;
};

class Utf8 : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8, ConvertsBothWays) {
  EXPECT_EQ(ToUtf8(GetParam().text), GetParam().utf8);
  EXPECT_EQ(FromUtf8(GetParam().utf8), GetParam().text);
}

// The surrogate pair turns two UTF-16 units into one sequence of four bytes. The Nul row is built
// by count, because a plain literal would end at the zero and repeat the Empty row.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Utf8Row{"Empty", u"", ""}, Utf8Row{"Ascii", u"St 37", "St 37"},
                      Utf8Row{"Umlaut", u"Gehäuse", "Geh\xC3\xA4use"},
                      Utf8Row{"Euro", u"\u20AC", "\xE2\x82\xAC"},
                      Utf8Row{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                      Utf8Row{"Nul", std::u16string(1, u'\0'), std::string(1, '\0')}),
    test::RowName());

// Conversion goes on after the damage: 0xE4 announces a longer sequence, but the x behind it does
// not continue one and must be kept.
TEST(Utf8, BrokenInputBecomesReplacementCharacters) {
  EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");        // cut-off sequence
  EXPECT_EQ(FromUtf8("\xE4x"), u"\uFFFDx");        // a Windows-1252 byte, not UTF-8
  EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

// The index counts UTF-16 units, and a surrogate pair starting there is joined into one code
// point. At least four hex digits are written, more if needed, and a lone surrogate is named by
// its own value, not as U+FFFD.
TEST(CharacterName, NamesTheCodePointInMessageForm) {
  EXPECT_EQ(CharacterName(u"A", 0), "U+0041");
  EXPECT_EQ(CharacterName(u"x\u20AC", 1), "U+20AC");
  EXPECT_EQ(CharacterName(u"\U0001F600", 0), "U+1F600");
  EXPECT_EQ(CharacterName(u"\xD800", 0), "U+D800");
}

}  // namespace
}  // namespace paramkey::text
