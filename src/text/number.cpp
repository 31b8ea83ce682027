#include "text/number.h"

#include <charconv>
#include <string>

namespace paramkey::text {
namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Reads [sign] digits [. digits] [e [sign] digits] from the start of s into an ASCII copy;
// the exponent counts only when it has digits.
size_t ScanDecimal(std::u16string_view s, std::string& ascii, bool allowExponent) {
  size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii += static_cast<char>(s[i++]);
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ascii += static_cast<char>(s[i++]), ++digits;
  if (i < s.size() && s[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) ascii += static_cast<char>(s[i++]), ++digits;
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exp += static_cast<char>(s[j++]);
    const size_t start = j;
    while (j < s.size() && IsDigit(s[j])) exp += static_cast<char>(s[j++]);
    if (j > start) {
      ascii += exp;
      i = j;
    }
  }
  return i;
}

double ReadRadix(std::u16string_view s, int radix) {
  double value = 0;
  for (char16_t c : s) {
    int d;
    if (IsDigit(c))
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      break;
    if (d >= radix) break;
    value = value * radix + d;
  }
  return value;
}

// from_chars, unlike strtod, ignores the locale that a GUI toolkit may have set.
double ToDouble(const std::string& ascii) {
  const char* first = ascii.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double value = 0;
  std::from_chars(first, ascii.data() + ascii.size(), value);
  return value;
}

}  // namespace

std::optional<double> StrictNumber(std::u16string_view text) {
  std::string ascii;
  const size_t used = ScanDecimal(text, ascii, false);
  if (used == 0 || used != text.size()) return std::nullopt;
  return ToDouble(ascii);
}

double LenientNumber(std::u16string_view text) {
  std::u16string s;
  for (char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') s += c;
  if (s.size() >= 2 && s[0] == u'&') {
    if (s[1] == u'H' || s[1] == u'h') return ReadRadix(std::u16string_view(s).substr(2), 16);
    if (s[1] == u'O' || s[1] == u'o') return ReadRadix(std::u16string_view(s).substr(2), 8);
    return 0;
  }
  std::string ascii;
  if (ScanDecimal(s, ascii, true) == 0) return 0;
  return ToDouble(ascii);
}

}  // namespace paramkey::text
