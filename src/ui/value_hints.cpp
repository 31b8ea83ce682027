#include "ui/value_hints.h"

#include <algorithm>

namespace paramkey::ui {
namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Optional sign, then digits; `pos` moves past what was read. Returns the number of digits.
size_t Digits(const std::u16string& s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  return pos - start;
}

bool IsWhole(const std::u16string& s) {
  size_t pos = !s.empty() && (s[0] == u'+' || s[0] == u'-') ? 1 : 0;
  return Digits(s, pos) > 0 && pos == s.size();
}

// 12, -12.5, .5, 12., 1.5e3, 1E-2: what the CAD system reads as a real number.
bool IsReal(const std::u16string& s) {
  size_t pos = !s.empty() && (s[0] == u'+' || s[0] == u'-') ? 1 : 0;
  size_t digits = Digits(s, pos);
  if (pos < s.size() && s[pos] == u'.') {
    ++pos;
    digits += Digits(s, pos);
  }
  if (digits == 0) return false;
  if (pos < s.size() && (s[pos] == u'e' || s[pos] == u'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) ++pos;
    if (Digits(s, pos) == 0) return false;
  }
  return pos == s.size();
}

// The commonest slip: a decimal comma where a point would make a number.
bool IsCommaNumber(const std::u16string& s) {
  if (std::count(s.begin(), s.end(), u',') != 1) return false;
  std::u16string point = s;
  std::replace(point.begin(), point.end(), u',', u'.');
  return IsReal(point);
}

constexpr char16_t kCommaHint[] =
    u"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).";

std::u16string Shown(const std::u16string& value) {
  return value.empty() ? u"(leer)" : value;
}

}  // namespace

std::u16string TypeHint(const std::u16string& type, const std::u16string& value) {
  if (value.empty()) return {};
  if (type == u"INTEGER") {
    if (IsWhole(value)) return {};
    if (IsCommaNumber(value))
      return std::u16string(u"Erwartet wird eine ganze Zahl.\n") + kCommaHint;
    return u"Erwartet wird eine ganze Zahl, z. B. 12.";
  }
  if (type == u"REAL NUMBER") {
    if (IsReal(value)) return {};
    if (IsCommaNumber(value)) return kCommaHint;
    return u"Erwartet wird eine Zahl, z. B. 12.5.";
  }
  if (type == u"YES NO") {
    if (value == u"YES" || value == u"NO") return {};
    return u"Erwartet wird YES oder NO.";
  }
  return {};
}

ValueOrigin OriginOf(const std::u16string& text, const ValueSources& sources) {
  if (sources.listed && text == *sources.listed) return ValueOrigin::Listing;
  if (sources.preset && text == *sources.preset) return ValueOrigin::Preset;
  return ValueOrigin::Typed;
}

std::u16string OriginText(const std::u16string& text, const ValueSources& sources) {
  const ValueOrigin origin = OriginOf(text, sources);
  std::u16string out = origin == ValueOrigin::Listing  ? u"Aus dem Modell"
                       : origin == ValueOrigin::Preset ? u"Vorgabe aus param.dat"
                                                       : u"In diesem Lauf eingegeben";
  std::u16string others;
  const auto add = [&others](const char16_t* what, const std::u16string& value) {
    if (!others.empty()) others += u" · ";
    others += what + Shown(value);
  };
  if (sources.listed && origin != ValueOrigin::Listing) add(u"Im Modell: ", *sources.listed);
  if (sources.preset && origin != ValueOrigin::Preset) add(u"Vorgabe: ", *sources.preset);
  if (!others.empty()) out += u"\n" + others;
  return out;
}

}  // namespace paramkey::ui
