#include "platform/system_code_page.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace paramkey::platform {

#ifdef _WIN32
namespace {

// Windows-1252 above 7F; the five bytes it leaves unassigned stand for themselves.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Windows1252(int byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh1252[byte - 0x80] : static_cast<char16_t>(byte);
}

}  // namespace

std::optional<std::array<char16_t, 256>> SingleByteCodePageTable(unsigned codePage) {
  CPINFO info{};
  if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 1) return std::nullopt;

  std::array<char16_t, 256> table{};
  std::vector<bool> taken(0x10000, false);
  std::vector<int> unresolved;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wide[2] = {};
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
    if (n == 1 && !taken[wide[0]]) {
      table[b] = static_cast<char16_t>(wide[0]);
      taken[wide[0]] = true;
    } else {
      unresolved.push_back(b);
    }
  }
  for (const int b : unresolved) {
    char16_t c = Windows1252(b);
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

}  // namespace paramkey::platform
