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

TEST(ErrorMessages, PathsAreShownAsUtf8) {
  EXPECT_EQ(error::QuotedPath(std::filesystem::path(u8"Maß/Ø.inf")), "„Maß/Ø.inf“");
}

}  // namespace
}  // namespace paramkey
