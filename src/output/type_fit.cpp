/*
 * Classifies a value by scanning its characters by hand, without converting it, so a number's size
 * plays no part. The type picks the test; a number that fails it is tried again with its comma as
 * a point, which tells a decimal comma from other text. The result can then be turned into a
 * German phrase for messages.
 */
#include "output/type_fit.h"

#include <algorithm>
#include <string>

#include "output/field_rules.h"
#include "text/case_fold.h"

namespace paramkey::output {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Moves the caller's pos past the digits and returns how many there were, so that the next test
// starts where they end.
size_t Digits(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  return pos - start;
}

bool IsWhole(std::string_view s) {
  // At most one sign is skipped; a lone "+" then has no digits and fails.
  size_t pos = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  return Digits(s, pos) > 0 && pos == s.size();
}

// 12, -12.5, .5, 12., 1.5e3, 1E-2: what the CAD system reads as a real number.
bool IsReal(std::string_view s) {
  size_t pos = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  size_t digits = Digits(s, pos);
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    // Digits on both sides of the point are added up, so ".5" and "12." pass while "." has none
    // and fails.
    digits += Digits(s, pos);
  }
  if (digits == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    // An exponent needs a digit of its own: "1e" and "1e+" fail.
    if (Digits(s, pos) == 0) return false;
  }
  return pos == s.size();
}

// The commonest slip: a decimal comma where a point would make a number.
bool IsCommaNumber(std::string_view s) {
  // "1,234,5" is out by its two commas; "1,2.5" turns into "1.2.5", which IsReal rejects at the
  // second point.
  if (std::count(s.begin(), s.end(), ',') != 1) return false;
  std::string point(s);
  std::replace(point.begin(), point.end(), ',', '.');
  return IsReal(point);
}

bool IsType(std::string_view type, std::string_view word) {
  return text::SameIgnoringCase(TrimBlanks(type), word);
}

}  // namespace

TypeFit FitOfType(std::string_view type, std::string_view value) {
  if (value.empty()) return TypeFit::Fits;
  if (IsType(type, "INTEGER")) {
    if (IsWhole(value)) return TypeFit::Fits;
    // For INTEGER "12,5" gives DecimalComma, but "12.5" gives NotWhole.
    return IsCommaNumber(value) ? TypeFit::DecimalComma : TypeFit::NotWhole;
  }
  if (IsType(type, "REAL NUMBER")) {
    if (IsReal(value)) return TypeFit::Fits;
    return IsCommaNumber(value) ? TypeFit::DecimalComma : TypeFit::NotReal;
  }
  if (IsType(type, "YES NO"))
    return value == "YES" || value == "NO" ? TypeFit::Fits : TypeFit::NotYesNo;
  return TypeFit::Fits;
}

const char* Wanted(TypeFit fit, std::string_view type) {
  switch (fit) {
    case TypeFit::Fits:
      return "";
    case TypeFit::NotWhole:
      return "eine ganze Zahl";
    case TypeFit::NotReal:
      return "eine Zahl mit Punkt als Dezimalzeichen";
    case TypeFit::DecimalComma:
      // Both number types share this result, so the type is needed again to choose the phrase.
      return IsType(type, "INTEGER") ? "eine ganze Zahl" : "eine Zahl mit Punkt als Dezimalzeichen";
    case TypeFit::NotYesNo:
      return "YES oder NO (in Großbuchstaben)";
  }
  return "";
}

}  // namespace paramkey::output
