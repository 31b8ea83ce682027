#include "ui/value_hints.h"

#include <algorithm>

#include "output/field_rules.h"
#include "text/code_page.h"

namespace paramkey::ui {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Optional sign, then digits; `pos` moves past what was read. Returns the number of digits.
size_t Digits(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  return pos - start;
}

bool IsWhole(std::string_view s) {
  size_t pos = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  return Digits(s, pos) > 0 && pos == s.size();
}

// 12, -12.5, .5, 12., 1.5e3, 1E-2: what the CAD system reads as a real number.
bool IsReal(std::string_view s) {
  size_t pos = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  size_t digits = Digits(s, pos);
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    digits += Digits(s, pos);
  }
  if (digits == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    if (Digits(s, pos) == 0) return false;
  }
  return pos == s.size();
}

// The commonest slip: a decimal comma where a point would make a number.
bool IsCommaNumber(std::string_view s) {
  if (std::count(s.begin(), s.end(), ',') != 1) return false;
  std::string point(s);
  std::replace(point.begin(), point.end(), ',', '.');
  return IsReal(point);
}

constexpr char16_t kCommaHint[] =
    u"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).";

std::u16string Shown(std::string_view value) {
  return value.empty() ? u"(leer)" : text::Decode(value);
}

}  // namespace

std::u16string TypeHint(std::string_view type, std::string_view value) {
  if (value.empty()) return {};
  if (type == "INTEGER") {
    if (IsWhole(value)) return {};
    if (IsCommaNumber(value))
      return std::u16string(u"Erwartet wird eine ganze Zahl.\n") + kCommaHint;
    return u"Erwartet wird eine ganze Zahl, z. B. 12.";
  }
  if (type == "REAL NUMBER") {
    if (IsReal(value)) return {};
    if (IsCommaNumber(value)) return kCommaHint;
    return u"Erwartet wird eine Zahl, z. B. 12.5.";
  }
  if (type == "YES NO") {
    if (value == "YES" || value == "NO") return {};
    return u"Erwartet wird YES oder NO.";
  }
  return {};
}

ValueMarks MarksOf(const rules::HeldRules& held, std::string_view type, std::string_view value,
                   std::optional<std::string_view> listed) {
  ValueMarks marks;
  if (const auto lock = rules::LockText(held, listed)) marks.lock = text::FromUtf8(*lock);
  if (const rules::Rule* rule = held[rules::RuleKind::Hilfe]) {
    // One byte a character: the bytes are cut before they are decoded.
    const std::string_view help = rule->text;
    marks.helpCut = help.size() > kHelpShown;
    if (!marks.helpCut) {
      marks.help = text::Decode(help);
    } else {
      // At the last blank before the bound, where there is one not too far back.
      size_t cut = help.rfind(' ', kHelpShown);
      if (cut == std::string_view::npos || cut < kHelpShown / 2) cut = kHelpShown;
      marks.help = text::Decode(help.substr(0, cut)) + u" …";
    }
  }
  if (const auto problem = output::CheckValue(value)) {
    marks.refusal = u"Der Wert " + text::FromUtf8(problem->message);
    return marks;
  }
  marks.type = TypeHint(type, value);
  marks.rule = text::FromUtf8(rules::BrokenRule(held, type, value));
  return marks;
}

std::u16string WholeHelp(const rules::HeldRules& held) {
  const rules::Rule* help = held[rules::RuleKind::Hilfe];
  return help ? text::Decode(help->text) : std::u16string();
}

Mark ValueMarks::Level() const {
  if (!refusal.empty()) return Mark::Refused;
  return type.empty() && rule.empty() ? Mark::None : Mark::Doubt;
}

namespace {

std::u16string LinesOf(std::initializer_list<const std::u16string*> parts) {
  std::u16string lines;
  for (const std::u16string* line : parts) {
    if (line->empty()) continue;
    if (!lines.empty()) lines += u'\n';
    lines += *line;
  }
  return lines;
}

}  // namespace

std::u16string ValueMarks::Reason() const {
  return LinesOf({&refusal, &type, &rule});
}

std::u16string ValueMarks::Lines() const {
  return LinesOf({&lock, &refusal, &type, &rule, &help});
}

ValueOrigin OriginOf(std::string_view value, const ValueSources& sources) {
  const auto view = [](const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
  };
  return data::OriginOf(value, view(sources.listed), view(sources.preset));
}

std::u16string OriginText(std::string_view value, const ValueSources& sources) {
  const ValueOrigin origin = OriginOf(value, sources);
  std::u16string out = origin == ValueOrigin::Listing ? u"Aus dem Modell"
                       : origin == ValueOrigin::Preset
                           ? (sources.presetTemplate ? u"Vorbelegung aus param.dat: " +
                                                           text::Decode(*sources.presetTemplate)
                                                     : u"Vorgabe aus param.dat")
                           : u"In diesem Lauf eingegeben";
  std::u16string others;
  const auto add = [&others](const char16_t* what, std::string_view shown) {
    if (!others.empty()) others += u" · ";
    others += what + Shown(shown);
  };
  if (sources.listed && origin != ValueOrigin::Listing) add(u"Im Modell: ", *sources.listed);
  if (sources.preset && origin != ValueOrigin::Preset) add(u"Vorgabe: ", *sources.preset);
  if (!others.empty()) out += u"\n" + others;
  return out;
}

}  // namespace paramkey::ui
