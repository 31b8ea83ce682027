// Case, told apart once for the whole program: the list search, the check's names and type
// words, and the writer's type words all compare through these.
//
// The rule: ASCII and Latin-1 letters fold to their capitals (a–z to A–Z, à–þ to À–Þ, but
// not ÷, which is no letter). Those are the letters in which two names of this code page can
// differ in case only, and the CAD system does not tell such names apart. ß and ÿ have no
// capital in Latin-1 and stay as they are, so "STRASSE" and "Straße" are different names,
// as they are to the CAD system; Œ/œ, Š/š, Ž/ž and Ÿ of Windows-1252 lie outside Latin-1
// and stay too.
//
// Text is compared as the bytes of its file: each byte folds through the active code page's
// table (code_page.h), built from FoldCase, so under another code page a byte folds as the
// character it stands for there.
#pragma once

#include <string_view>

namespace paramkey::text {

constexpr char16_t FoldCase(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<char16_t>(c - 0x20);
  return c;
}

// The byte of the capital of `byte`'s character in the active code page.
unsigned char FoldByte(unsigned char byte);

bool SameIgnoringCase(std::string_view a, std::string_view b);

// Whether `part` occurs in `text`, in any case; an empty part occurs everywhere.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace paramkey::text
