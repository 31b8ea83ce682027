// Case, told apart once for the whole program: the list search, the check's names and type
// words, and the writer's type words all compare through these.
//
// The rule: ASCII and Latin-1 letters fold to their capitals (a–z to A–Z, à–þ to À–Þ, but
// not ÷, which is no letter). Those are the letters in which two names of this code page can
// differ in case only, and the CAD system does not tell such names apart. ß and ÿ have no
// capital in Latin-1 and stay as they are, so "STRASSE" and "Straße" are different names,
// as they are to the CAD system; Œ/œ, Š/š, Ž/ž and Ÿ of Windows-1252 lie outside Latin-1
// and stay too.
#pragma once

#include <algorithm>
#include <string_view>

namespace paramkey::text {

constexpr char16_t FoldCase(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<char16_t>(c - 0x20);
  return c;
}

constexpr bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// Whether `part` occurs in `text`, in any case; an empty part occurs everywhere.
inline bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); }) !=
             text.end() ||
         part.empty();
}

}  // namespace paramkey::text
