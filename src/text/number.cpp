#include "text/number.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace paramkey::text {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads [sign] digits [. digits] [e [sign] digits] from the start of s into an ASCII copy;
// the exponent counts only when it has digits.
size_t ScanDecimal(std::string_view s, std::string& ascii, bool allowExponent) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ascii += s[i++];
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ascii += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    ascii += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) ascii += s[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    const size_t start = j;
    while (j < s.size() && IsDigit(s[j])) exp += s[j++];
    if (j > start) {
      ascii += exp;
      i = j;
    }
  }
  return i;
}

double ReadRadix(std::string_view s, int radix) {
  double value = 0;
  for (char c : s) {
    int d;
    if (IsDigit(c))
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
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

std::optional<double> StrictNumber(std::string_view text) {
  std::string ascii;
  const size_t used = ScanDecimal(text, ascii, false);
  if (used == 0 || used != text.size()) return std::nullopt;
  return ToDouble(ascii);
}

double LenientNumber(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return ReadRadix(std::string_view(s).substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return ReadRadix(std::string_view(s).substr(2), 8);
    return 0;
  }
  std::string ascii;
  if (ScanDecimal(s, ascii, true) == 0) return 0;
  return ToDouble(ascii);
}

std::optional<double> CadNumber(std::string_view text) {
  std::string ascii;
  const size_t used = ScanDecimal(text, ascii, true);
  if (used == 0 || used != text.size()) return std::nullopt;
  const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  const char* last = ascii.data() + ascii.size();
  double value = 0;
  if (std::from_chars(first, last, value).ec != std::errc::result_out_of_range) return value;
  // Beyond a double's reach, a bound must still compare the way the number does: as an
  // infinity or as zero, which the written exponent (or, without one, the digits before the
  // point) tells.
  const bool negative = ascii[0] == '-';
  const size_t e = ascii.find('e');
  bool huge;
  if (e != std::string::npos)
    huge = e + 1 >= ascii.size() || ascii[e + 1] != '-';
  else
    huge = ascii.find_first_of("123456789") < ascii.find('.');
  if (!huge) return negative ? -0.0 : 0.0;
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

std::optional<double> CommaNumber(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos ||
      text.find('.') != std::string_view::npos)
    return std::nullopt;
  std::string point(text);
  point[comma] = '.';
  return CadNumber(point);
}

}  // namespace paramkey::text
