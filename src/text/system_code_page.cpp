/*
 * Builds a Windows code page's table in two passes, giving each of the 256 bytes a different
 * character, as the CodePage constructor requires.
 */
#include "text/system_code_page.h"

#include "text/code_page.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace paramkey::text {

#ifdef _WIN32

std::optional<std::array<char16_t, 256>> SingleByteCodePageTable(unsigned codePage) {
  CPINFO info{};
  if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 1) return std::nullopt;

  std::array<char16_t, 256> table{};
  std::vector<bool> taken(0x10000, false);
  std::vector<int> unresolved;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wide[2] = {};
    // With this flag an invalid byte makes the call return 0 instead of yielding a substitute
    // character.
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
    if (n == 1 && !taken[wide[0]]) {
      table[b] = static_cast<char16_t>(wide[0]);
      taken[wide[0]] = true;
    } else {
      unresolved.push_back(b);
    }
  }
  // Runs once the page's own characters are all taken, so a fallback can't claim one that a later
  // byte needs. Byte 0x81 gets U+0081, or U+F781 if that is taken.
  for (const int b : unresolved) {
    char16_t c = CodePage::Windows1252().Decode(static_cast<unsigned char>(b));
    // Even the Windows-1252 character may be the page's own for another byte; a private-use
    // character keeps the byte distinct then.
    if (taken[c]) c = static_cast<char16_t>(0xF700 + b);
    table[b] = c;
    taken[c] = true;
  }
  return table;
}

#else

std::optional<std::array<char16_t, 256>> SingleByteCodePageTable(unsigned) {
  return std::nullopt;
}

#endif

}  // namespace paramkey::text
