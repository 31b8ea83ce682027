#include "error/user_error.h"

#include <gtest/gtest.h>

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
  // A lone C2 at the end is no character to escape.
  EXPECT_EQ(error::Escaped("x\xC2"), "x\xC2");
}

TEST(ErrorMessages, PathsAreShownAsUtf8) {
  EXPECT_EQ(error::QuotedPath(std::filesystem::path(u8"Maß/Ø.inf")), "„Maß/Ø.inf“");
}

}  // namespace
}  // namespace paramkey
