#include "error/user_error.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace paramkey {
namespace {

TEST(ErrorMessages, NameTheFileTheLineOrTheParameterAlike) {
  EXPECT_STREQ(error::AboutFile("Die Datei", "a/b.dat", "fehlt.").what(),
               "Die Datei „a/b.dat“ fehlt.");
  EXPECT_STREQ(error::AtLine("Definitionsdatei", "param.dat", 12, "zu kurz.").what(),
               "Fehler in der Definitionsdatei „param.dat“, Zeile 12: zu kurz.");
  EXPECT_STREQ(error::AboutParameter("Der Wert", "MASSE", 3, "ist leer.").what(),
               "Der Wert des Parameters „MASSE“ ist leer.");
  // Without a name the entry row is all there is to find the parameter by.
  EXPECT_STREQ(error::AboutParameter("Der Typ", "", 7, "ist leer.").what(),
               "Der Typ des Parameters ohne Namen (Eintrag 7) ist leer.");
}

// A message must never stop at a NUL or send terminal sequences.
TEST(ErrorMessages, ControlCharactersInANameAreShownAsCodes) {
  EXPECT_EQ(error::Quoted(std::string_view("a\0b\x1B[2J\x07", 8)),
            "„a[U+0000]b[U+001B][2J[U+0007]“");
  EXPECT_EQ(error::QuotedPath(std::filesystem::path("x\ty")), "„x[U+0009]y“");
}

// DEL and the C1 characters (C2 80 … C2 9F in UTF-8; U+009D is OSC, U+0090 DCS) drive a
// terminal as well. Other characters whose UTF-8 holds the bytes 80 … 9F stay as they are.
TEST(ErrorMessages, DelAndC1CharactersAreShownAsCodes) {
  EXPECT_EQ(error::Quoted("a\x7F"
                          "b\u0090c\u009D]0;x\u0080\u009F"),
            "„a[U+007F]b[U+0090]c[U+009D]]0;x[U+0080][U+009F]“");
  EXPECT_EQ(error::Quoted("„Maß“ € \u00A0 \u00C2"), "„„Maß“ € \u00A0 \u00C2“");
  EXPECT_EQ(error::QuotedPath(std::filesystem::path(u8"dir\u009D/param.inf")),
            "„dir[U+009D]/param.inf“");
  // A lone C2 at the end is no UTF-8: it stands for its Windows-1252 character.
  EXPECT_EQ(error::Escaped("x\xC2"), "x\u00C2");
}

// A name that is no UTF-8 (a share mounted with the wrong character set) reads as the
// Windows-1252 characters of its bytes, so no message, JSON or SARIF holds invalid UTF-8 and
// a lone 9B (CSI to a terminal) is "›"; valid UTF-8 stays as it is.
TEST(ErrorMessages, BytesThatAreNoUtf8ReadAsWindows1252) {
  struct Row {
    std::string_view bytes;
    std::string_view utf8;
  };
  for (const Row& row : {
           Row{"cp\xE4\x9B"
               "1252",
               "cpä›1252"},
           Row{"\x80\x81\x9D\xFF", "€\u0081\u009Dÿ"},
           Row{"Maß \xF0\x9F\x98\x80 \u2039", "Maß \xF0\x9F\x98\x80 \u2039"},
           Row{"\xC0\xAF", "À¯"},                 // overlong "/"
           Row{"\xED\xA0\x80", "í\u00A0€"},       // a surrogate
           Row{"\xF4\x90\x80\x80", "ô\u0090€€"},  // above U+10FFFF
           Row{"\xE2\x82", "â‚"},                 // cut short
       })
    EXPECT_EQ(error::ValidUtf8(row.bytes), row.utf8) << row.utf8;
  // The table agrees with the code page's for every byte from 80 on.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    EXPECT_EQ(error::ValidUtf8(std::string_view(&byte, 1)),
              text::ToUtf8(text::CodePage::Windows1252().Decode(std::string_view(&byte, 1))))
        << b;
  }
#ifndef _WIN32
  EXPECT_EQ(error::QuotedPath(std::filesystem::path("cp\xE4\x9B/param.inf")), "„cpä›/param.inf“");
#endif
}

TEST(ErrorMessages, PathsAreShownAsUtf8) {
  EXPECT_EQ(error::QuotedPath(std::filesystem::path(u8"Maß/Ø.inf")), "„Maß/Ø.inf“");
}

}  // namespace
}  // namespace paramkey
