#include "rules/site_rules.h"

#include <algorithm>
#include <array>

#include "text/code_page.h"
#include "text/number.h"

namespace paramkey::rules {
namespace {

constexpr std::array<std::pair<std::string_view, RuleKind>, 6> kKindWords{{
    {"Liste", RuleKind::Liste},
    {"Vorschlag", RuleKind::Vorschlag},
    {"Bereich", RuleKind::Bereich},
    {"Muster", RuleKind::Muster},
    {"Pflicht", RuleKind::Pflicht},
    {"Hilfe", RuleKind::Hilfe},
}};

// The type word without the blanks around it, its ASCII letters as capitals.
std::string TypeWord(std::string_view type) {
  const size_t first = type.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  type = type.substr(first, type.find_last_not_of(' ') - first + 1);
  std::string word(type);
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return word;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A pattern as the matcher reads it: one element a character, each of which but Run matches
// exactly one byte.
struct PatternElement {
  enum class Kind { Digit, Letter, Any, Run, Literal } kind;
  char literal = 0;
};

std::vector<PatternElement> Elements(std::string_view pattern) {
  std::vector<PatternElement> out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    using Kind = PatternElement::Kind;
    switch (pattern[i]) {
      case '#':
        out.push_back({Kind::Digit});
        break;
      case '@':
        out.push_back({Kind::Letter});
        break;
      case '?':
        out.push_back({Kind::Any});
        break;
      case '*':
        if (out.empty() || out.back().kind != Kind::Run) out.push_back({Kind::Run});
        break;
      case '\\':
        if (i + 1 < pattern.size()) ++i;
        out.push_back({Kind::Literal, pattern[i]});
        break;
      default:
        out.push_back({Kind::Literal, pattern[i]});
    }
  }
  return out;
}

bool MatchesOne(const PatternElement& e, char c) {
  switch (e.kind) {
    case PatternElement::Kind::Digit:
      return IsDigit(c);
    case PatternElement::Kind::Letter:
      return IsRuleLetter(static_cast<unsigned char>(c));
    case PatternElement::Kind::Any:
      return true;
    case PatternElement::Kind::Literal:
      return e.literal == c;
    case PatternElement::Kind::Run:
      break;
  }
  return false;
}

// "(leer)" for an empty text, else its bytes for a message.
std::string Shown(std::string_view bytes) {
  return bytes.empty() ? "(leer)" : text::BytesToUtf8(bytes);
}

std::string AllowedText(const std::vector<Field>& allowed) {
  constexpr size_t kShown = 3;
  std::string out = "Erlaubt: ";
  for (size_t i = 0; i < allowed.size() && i < kShown; ++i) {
    if (i > 0) out += ", ";
    out += Shown(allowed[i]);
  }
  if (allowed.size() > kShown) {
    out += " … (";
    out += std::to_string(allowed.size());
    out += " Werte)";
  }
  return out;
}

std::string RangeText(const NameRules& rules) {
  std::string out;
  if (rules.lowerValue && rules.upperValue) {
    out = "Zwischen ";
    out += text::BytesToUtf8(rules.lower);
    out += " und ";
    out += text::BytesToUtf8(rules.upper);
  } else if (rules.lowerValue) {
    out = "Mindestens ";
    out += text::BytesToUtf8(rules.lower);
  } else {
    out = "Höchstens ";
    out += text::BytesToUtf8(rules.upper);
  }
  return out;
}

}  // namespace

std::optional<RuleKind> RuleKindOf(std::string_view word) {
  for (const auto& [kindWord, kind] : kKindWords)
    if (word == kindWord) return kind;
  return std::nullopt;
}

bool NameRules::Has(RuleKind kind) const {
  switch (kind) {
    case RuleKind::Liste:
      return !allowed.empty();
    case RuleKind::Vorschlag:
      return !offered.empty();
    case RuleKind::Bereich:
      return hasRange;
    case RuleKind::Muster:
      return pattern.has_value();
    case RuleKind::Pflicht:
      return required;
    case RuleKind::Hilfe:
      return help.has_value();
  }
  return false;
}

const NameRules* SiteRules::Find(std::string_view name) const {
  if (byName_.empty()) return nullptr;
  const int number =
      index_.Find(name, [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; });
  return number == 0 ? nullptr : &byName_[static_cast<size_t>(number - 1)].second;
}

NameRules& SiteRules::Of(std::string_view name) {
  const auto nameOf = [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; };
  if (!byName_.empty()) {
    const int number = index_.Find(name, nameOf);
    if (number != 0) return byName_[static_cast<size_t>(number - 1)].second;
  }
  if (byName_.size() + 1 > indexRoom_) {  // grown in steps, each name indexed anew
    indexRoom_ = std::max<size_t>(16, indexRoom_ * 2);
    index_ = data::NameIndex(indexRoom_);
    for (size_t i = 0; i < byName_.size(); ++i)
      index_.Number(byName_[i].first, nameOf) = static_cast<int>(i + 1);
  }
  byName_.emplace_back(Field(name), NameRules{});
  index_.Number(name, nameOf) = static_cast<int>(byName_.size());
  return byName_.back().second;
}

bool IsNumberType(std::string_view type) {
  const std::string word = TypeWord(type);
  return word == "INTEGER" || word == "REAL NUMBER";
}

std::optional<double> RangeNumber(std::string_view text) {
  if (const auto number = text::CadNumber(text)) return number;
  return text::CommaNumber(text);
}

bool IsRuleLetter(unsigned char byte) {
  const char16_t c = text::ActiveCodePage().Decode(byte);
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;  // not × and ÷
  if (c >= 0x0386 && c <= 0x03FF) return c != 0x0387 && c != 0x03F6;  // Greek, not its signs
  if (c >= 0x0400 && c <= 0x04FF) return c < 0x0482 || c > 0x0489;    // Cyrillic, not signs
  return false;
}

bool MatchesPattern(std::string_view pattern, std::string_view value) {
  const std::vector<PatternElement> elements = Elements(pattern);
  // Each run takes as little as it can, and one more byte whenever what follows fails: the
  // last run alone is ever widened, so a match costs at most elements × bytes steps.
  size_t e = 0, v = 0;
  size_t runAt = std::string_view::npos, runEnd = 0;
  while (v < value.size()) {
    if (e < elements.size() && elements[e].kind == PatternElement::Kind::Run) {
      runAt = e++;
      runEnd = v;
    } else if (e < elements.size() && MatchesOne(elements[e], value[v])) {
      ++e;
      ++v;
    } else if (runAt != std::string_view::npos) {
      e = runAt + 1;
      v = ++runEnd;
    } else {
      return false;
    }
  }
  while (e < elements.size() && elements[e].kind == PatternElement::Kind::Run) ++e;
  return e == elements.size();
}

std::string PatternExample(std::string_view pattern) {
  constexpr std::string_view kDigits = "4711081502";
  constexpr std::string_view kLetters = "ABCDEFGHIJ";
  size_t digits = 0, letters = 0;
  std::string out;
  for (const PatternElement& e : Elements(pattern)) {
    switch (e.kind) {
      case PatternElement::Kind::Digit:
        out += kDigits[digits++ % kDigits.size()];
        break;
      case PatternElement::Kind::Letter:
        out += kLetters[letters++ % kLetters.size()];
        break;
      case PatternElement::Kind::Any:
        out += 'x';
        break;
      case PatternElement::Kind::Run:
        out += "xyz";
        break;
      case PatternElement::Kind::Literal:
        out += e.literal;
        break;
    }
  }
  return out;
}

Choices ChoicesFor(const NameRules* rules, std::string_view type) {
  Choices choices;
  if (rules != nullptr && !rules->allowed.empty()) {
    choices.kind = Choices::Kind::Closed;
    choices.values = rules->allowed;
  } else if (rules != nullptr && !rules->offered.empty()) {
    choices.kind = Choices::Kind::Open;
    choices.values = rules->offered;
  } else if (TypeWord(type) == "YES NO") {
    choices.kind = Choices::Kind::Open;
    choices.values = {"YES", "NO"};
  }
  return choices;
}

std::optional<RuleKind> BrokenKind(const NameRules* rules, std::string_view type,
                                   std::string_view value) {
  if (rules == nullptr) return std::nullopt;
  if (value.empty())
    return rules->required ? std::optional<RuleKind>(RuleKind::Pflicht) : std::nullopt;
  if (!rules->allowed.empty() &&
      std::find(rules->allowed.begin(), rules->allowed.end(), value) == rules->allowed.end())
    return RuleKind::Liste;
  if (rules->hasRange && IsNumberType(type)) {
    if (const auto number = RangeNumber(value);
        number && ((rules->lowerValue && *number < *rules->lowerValue) ||
                   (rules->upperValue && *number > *rules->upperValue)))
      return RuleKind::Bereich;
  }
  if (rules->pattern && !MatchesPattern(*rules->pattern, value)) return RuleKind::Muster;
  return std::nullopt;
}

std::string RuleText(const NameRules& rules, RuleKind kind) {
  switch (kind) {
    case RuleKind::Liste:
      return AllowedText(rules.allowed);
    case RuleKind::Bereich:
      return rules.lowerValue || rules.upperValue ? RangeText(rules) : std::string();
    case RuleKind::Muster: {
      if (!rules.pattern) return {};
      std::string out = "Form ";
      out += text::BytesToUtf8(*rules.pattern);
      out += ", zum Beispiel ";
      out += text::BytesToUtf8(PatternExample(*rules.pattern));
      return out;
    }
    case RuleKind::Pflicht:
      return rules.required ? "Muss ausgefüllt sein" : std::string();
    case RuleKind::Vorschlag:
    case RuleKind::Hilfe:
      break;
  }
  return {};
}

std::string BrokenRule(const NameRules* rules, std::string_view type, std::string_view value) {
  const auto kind = BrokenKind(rules, type, value);
  return kind ? RuleText(*rules, *kind) : std::string();
}

}  // namespace paramkey::rules
