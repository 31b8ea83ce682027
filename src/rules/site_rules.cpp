#include "rules/site_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/code_page.h"
#include "text/file_text.h"
#include "text/number.h"

namespace paramkey::rules {
namespace {

constexpr std::array<std::pair<std::string_view, RuleKind>, kRuleKinds> kKindWords{{
    {"Liste", RuleKind::Liste},
    {"Vorschlag", RuleKind::Vorschlag},
    {"Bereich", RuleKind::Bereich},
    {"Muster", RuleKind::Muster},
    {"Pflicht", RuleKind::Pflicht},
    {"Hilfe", RuleKind::Hilfe},
    {"Gesperrt", RuleKind::Gesperrt},
    {"Einmalig", RuleKind::Einmalig},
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

// A pattern's elements between two runs ("*"), each of which matches one byte.
struct Segment {
  const PatternElement* begin;
  size_t size;
  bool literalOnly;
};

bool MatchesAt(const Segment& s, std::string_view value, size_t at) {
  for (size_t i = 0; i < s.size; ++i)
    if (!MatchesOne(s.begin[i], value[at + i])) return false;
  return true;
}

// A segment that compares as a string: each element meets exactly the bytes of one key, a
// byte's own or its kind's. Literal bytes alone do; so do digits (#) and letters (@) beside
// literal bytes that are neither (####-####-##): a byte is then its kind, any other byte
// itself. Empty keys where a segment has "?", or a literal digit or letter beside a class.
std::vector<int> ExactKeys(const Segment& s, bool& byKind) {
  constexpr int kDigitKey = 256, kLetterKey = 257;
  byKind = !s.literalOnly;
  std::vector<int> keys;
  keys.reserve(s.size);
  for (size_t j = 0; j < s.size; ++j) {
    const PatternElement& e = s.begin[j];
    const auto b = static_cast<unsigned char>(e.literal);
    switch (e.kind) {
      case PatternElement::Kind::Digit:
        keys.push_back(kDigitKey);
        break;
      case PatternElement::Kind::Letter:
        keys.push_back(kLetterKey);
        break;
      case PatternElement::Kind::Literal:
        if (byKind && (IsDigit(e.literal) || IsRuleLetter(b))) return {};
        keys.push_back(b);
        break;
      default:
        return {};
    }
  }
  return keys;
}

// Where `keys` first occur in value[from, to): Knuth-Morris-Pratt, linear.
size_t FindKeys(const std::vector<int>& keys, bool byKind, std::string_view value, size_t from,
                size_t to) {
  std::array<int, 256> keyOf{};
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    keyOf[b] = !byKind ? c : IsDigit(static_cast<char>(c)) ? 256 : IsRuleLetter(b) ? 257 : c;
  }
  std::vector<size_t> border(keys.size() + 1, 0);
  for (size_t i = 1, k = 0; i < keys.size(); ++i) {
    while (k > 0 && keys[i] != keys[k]) k = border[k];
    if (keys[i] == keys[k]) ++k;
    border[i + 1] = k;
  }
  for (size_t v = from, k = 0; v < to; ++v) {
    const int key = keyOf[static_cast<unsigned char>(value[v])];
    while (k > 0 && key != keys[k]) k = border[k];
    if (key == keys[k]) ++k;
    if (k == keys.size()) return v + 1 - keys.size();
  }
  return std::string_view::npos;
}

// Where a segment with a class (#, @, ?) first occurs in value[from, to): bit-parallel
// (Shift-And), every place the segment may have reached at once, 64 elements a word. A
// byte's mask of the elements it meets is that of its kind (digit, letter, other) unless
// the segment names it as a literal: at most 3 + 256 masks, whatever the segment's length.
size_t FindWithClasses(const Segment& s, std::string_view value, size_t from, size_t to) {
  const size_t words = (s.size + 63) / 64;
  std::array<uint8_t, 256> kindOf{};  // 0 other, 1 digit, 2 letter
  std::array<uint16_t, 256> slotOf{};
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    kindOf[b] = IsDigit(static_cast<char>(c)) ? 1 : IsRuleLetter(b) ? 2 : 0;
    slotOf[b] = kindOf[b];
  }
  uint16_t slots = 3;
  for (size_t j = 0; j < s.size; ++j) {
    const auto b = static_cast<unsigned char>(s.begin[j].literal);
    if (s.begin[j].kind == PatternElement::Kind::Literal && slotOf[b] < 3) slotOf[b] = slots++;
  }
  std::vector<uint64_t> masks(slots * words, 0);
  const auto set = [&](size_t slot, size_t j) {
    masks[slot * words + j / 64] |= uint64_t{1} << (j % 64);
  };
  for (size_t j = 0; j < s.size; ++j) {
    switch (s.begin[j].kind) {
      case PatternElement::Kind::Any:
        for (size_t slot = 0; slot < 3; ++slot) set(slot, j);
        break;
      case PatternElement::Kind::Digit:
        set(1, j);
        break;
      case PatternElement::Kind::Letter:
        set(2, j);
        break;
      default:
        break;
    }
  }
  // A literal's own mask: what its kind meets, and the places that name it.
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    if (slotOf[b] >= 3) std::copy_n(&masks[kindOf[b] * words], words, &masks[slotOf[b] * words]);
  }
  for (size_t j = 0; j < s.size; ++j)
    if (s.begin[j].kind == PatternElement::Kind::Literal)
      set(slotOf[static_cast<unsigned char>(s.begin[j].literal)], j);

  std::vector<uint64_t> state(words, 0);
  const uint64_t last = uint64_t{1} << ((s.size - 1) % 64);
  for (size_t v = from; v < to; ++v) {
    const uint64_t* mask = &masks[slotOf[static_cast<unsigned char>(value[v])] * words];
    uint64_t carry = 1;  // a match may begin at every byte
    for (size_t w = 0; w < words; ++w) {
      const uint64_t next = state[w] >> 63;
      state[w] = ((state[w] << 1) | carry) & mask[w];
      carry = next;
    }
    if (state[words - 1] & last) return v + 1 - s.size;
  }
  return std::string_view::npos;
}

// "(leer)" for an empty text, else its bytes for a message.
std::string Shown(std::string_view bytes) {
  return bytes.empty() ? "(leer)" : text::Shown(text::FileText(bytes));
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

std::string RangeText(const Rule& range) {
  std::string out;
  if (range.lowerValue && range.upperValue) {
    out = "Zwischen ";
    out += text::Shown(text::FileText(range.lower));
    out += " und ";
    out += text::Shown(text::FileText(range.upper));
  } else if (range.lowerValue) {
    out = "Mindestens ";
    out += text::Shown(text::FileText(range.lower));
  } else {
    out = "Höchstens ";
    out += text::Shown(text::FileText(range.upper));
  }
  return out;
}

}  // namespace

std::optional<RuleKind> RuleKindOf(std::string_view word) {
  // Asked for every rule line: the length and the first letter leave one word to compare.
  if (word.size() < 5) return std::nullopt;
  for (const auto& [kindWord, kind] : kKindWords)
    if (word.size() == kindWord.size() && word[0] == kindWord[0] && word == kindWord) return kind;
  return std::nullopt;
}

std::string_view KindWord(RuleKind kind) {
  return kKindWords[static_cast<size_t>(kind)].first;
}

bool NameRules::Has(RuleKind kind) const {
  return std::any_of(rules.begin(), rules.end(), [kind](const Rule& r) { return r.kind == kind; });
}

const Rule* NameRules::Unconditional(RuleKind kind) const {
  return Alike(kind, nullptr);
}

const Rule* NameRules::Alike(RuleKind kind, const Condition* condition) const {
  for (const Rule& r : rules) {
    if (r.kind != kind || (r.condition == nullptr) != (condition == nullptr)) continue;
    if (condition == nullptr ||
        (r.condition->name == condition->name && r.condition->negated == condition->negated &&
         r.condition->values == condition->values))
      return &r;
  }
  return nullptr;
}

const Rule* RuleThatHolds(const NameRules* rules, RuleKind kind, const CurrentValues& values) {
  if (rules == nullptr) return nullptr;
  const Rule* always = nullptr;
  for (const Rule& r : rules->rules) {
    if (r.kind != kind) continue;
    if (!r.condition) {
      if (!always) always = &r;
    } else if (r.condition->HoldsFor(values.ValueOf(r.condition->name))) {
      return &r;
    }
  }
  return always;
}

HeldRules RulesThatHold(const NameRules* rules, const CurrentValues& values) {
  HeldRules held;
  if (rules == nullptr) return held;
  // One walk for all kinds: a kind's slot holds its rule without a condition until one with
  // a condition that holds takes it for good.
  std::array<bool, kRuleKinds> decided{};
  for (const Rule& r : rules->rules) {
    const size_t k = static_cast<size_t>(r.kind);
    if (decided[k]) continue;
    if (!r.condition) {
      if (!held.of[k]) held.of[k] = &r;
    } else if (r.condition->HoldsFor(values.ValueOf(r.condition->name))) {
      held.of[k] = &r;
      decided[k] = true;
    }
  }
  return held;
}

const NameRules* SiteRules::Find(std::string_view name) const {
  if (byName_.empty()) return nullptr;
  const int number =
      index_.Find(name, [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; });
  return number == 0 ? nullptr : &byName_[static_cast<size_t>(number - 1)].second;
}

NameRules& SiteRules::Of(std::string_view name) {
  const auto nameOf = [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; };
  // Room for one name more first, so that one search finds the name or its free slot.
  if (byName_.size() + 1 > indexRoom_) {  // grown in steps, each name indexed anew
    indexRoom_ = std::max<size_t>(16, indexRoom_ * 2);
    index_ = data::NameIndex(indexRoom_);
    for (size_t i = 0; i < byName_.size(); ++i)
      index_.Number(byName_[i].first, nameOf) = static_cast<int>(i + 1);
  }
  int& number = index_.Number(name, nameOf);
  if (number == 0) {
    byName_.emplace_back(Field(name), NameRules{});
    number = static_cast<int>(byName_.size());
  }
  return byName_[static_cast<size_t>(number - 1)].second;
}

Rule& SiteRules::Add(Field name, Rule rule) {
  NameRules& of = Of(name);
  // A name once in each list, found among its own few rules rather than in the list, which
  // may hold a third of all names.
  if (rule.condition && std::none_of(of.rules.begin(), of.rules.end(), [&](const Rule& r) {
        return r.condition && r.condition->name == rule.condition->name;
      }))
    dependants_[rule.condition->name].push_back(name);
  return of.rules.emplace_back(std::move(rule));
}

const std::vector<Field>& SiteRules::DependantsOf(std::string_view name) const {
  static const std::vector<Field> kNone;
  const auto it = dependants_.find(name);
  return it == dependants_.end() ? kNone : it->second;
}

bool IsNumberType(std::string_view type) {
  // As TypeWord reads it, without making the word: asked for every value a Bereich judges.
  const size_t first = type.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  type = type.substr(first, type.find_last_not_of(' ') - first + 1);
  const auto is = [type](std::string_view word) {
    if (type.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      const char c = type[i];
      if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i]) return false;
    }
    return true;
  };
  return is("INTEGER") || is("REAL NUMBER");
}

std::optional<double> RangeNumber(std::string_view text) {
  if (const auto number = text::CadNumber(text)) return number;
  return text::CommaNumber(text);
}

bool IsRuleLetter(unsigned char byte) {
  return text::ActiveCodePage().IsLetter(byte);
}

// The runs cut the pattern into segments: the first must match at the value's start, the
// last at its end, and each between them where it first occurs after the one before (a run
// takes whatever lies between, so the earliest place leaves the most room to what follows).
// Each byte is looked at once a segment: linear where a segment compares as a string
// (ExactKeys), else the bytes times the segment's words of 64 elements.
bool MatchesPattern(std::string_view pattern, std::string_view value) {
  const std::vector<PatternElement> elements = Elements(pattern);
  std::vector<Segment> segments;
  size_t total = 0;
  for (size_t i = 0, start = 0; i <= elements.size(); ++i) {
    if (i < elements.size() && elements[i].kind != PatternElement::Kind::Run) continue;
    Segment s{elements.data() + start, i - start, true};
    for (size_t j = start; j < i; ++j)
      if (elements[j].kind != PatternElement::Kind::Literal) s.literalOnly = false;
    segments.push_back(s);
    total += s.size;
    start = i + 1;
  }
  if (total > value.size()) return false;
  const Segment& first = segments.front();
  if (segments.size() == 1) return first.size == value.size() && MatchesAt(first, value, 0);
  const Segment& last = segments.back();
  const size_t end = value.size() - last.size;
  if (!MatchesAt(first, value, 0) || !MatchesAt(last, value, end)) return false;
  size_t from = first.size;
  for (size_t i = 1; i + 1 < segments.size(); ++i) {
    const Segment& s = segments[i];
    bool byKind = false;
    const std::vector<int> keys = ExactKeys(s, byKind);
    const size_t at = !keys.empty() ? FindKeys(keys, byKind, value, from, end)
                                    : FindWithClasses(s, value, from, end);
    if (at == std::string_view::npos) return false;
    from = at + s.size;
  }
  return true;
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

Offer OfferFor(const HeldRules& held, std::string_view type) {
  Offer offer;
  if (const Rule* liste = held[RuleKind::Liste]) {
    offer.kind = Offer::Kind::Closed;
    offer.values = liste->values;
  } else if (const Rule* offered = held[RuleKind::Vorschlag]) {
    offer.kind = Offer::Kind::Open;
    offer.values = offered->values;
  } else if (TypeWord(type) == "YES NO") {
    offer.kind = Offer::Kind::Open;
    offer.values = {"YES", "NO"};
  }
  return offer;
}

const Rule* BrokenBy(const HeldRules& held, std::string_view type, std::string_view value) {
  if (value.empty()) return held[RuleKind::Pflicht];
  if (const Rule* liste = held[RuleKind::Liste];
      liste && std::find(liste->values.begin(), liste->values.end(), value) == liste->values.end())
    return liste;
  if (const Rule* range = held[RuleKind::Bereich]; range && IsNumberType(type)) {
    if (const auto number = RangeNumber(value);
        number && ((range->lowerValue && *number < *range->lowerValue) ||
                   (range->upperValue && *number > *range->upperValue)))
      return range;
  }
  if (const Rule* pattern = held[RuleKind::Muster];
      pattern && !MatchesPattern(pattern->text, value))
    return pattern;
  return nullptr;
}

std::string RuleText(const Rule& rule) {
  switch (rule.kind) {
    case RuleKind::Liste:
      return AllowedText(rule.values);
    case RuleKind::Bereich:
      return rule.lowerValue || rule.upperValue ? RangeText(rule) : std::string();
    case RuleKind::Muster: {
      std::string out = "Form ";
      out += text::Shown(text::FileText(rule.text));
      out += ", zum Beispiel ";
      out += text::Shown(text::FileText(PatternExample(rule.text)));
      return out;
    }
    case RuleKind::Pflicht:
      return "Muss ausgefüllt sein";
    case RuleKind::Vorschlag:
    case RuleKind::Hilfe:
    case RuleKind::Gesperrt:
    case RuleKind::Einmalig:
      break;
  }
  return {};
}

std::string BrokenRule(const HeldRules& held, std::string_view type, std::string_view value) {
  const Rule* rule = BrokenBy(held, type, value);
  return rule ? RuleText(*rule) : std::string();
}

std::optional<std::string> LockText(const HeldRules& held, std::optional<std::string_view> listed) {
  if (const Rule* locked = held[RuleKind::Gesperrt]) {
    std::string out = "Gesperrt (param.dat)";
    if (locked->condition) out += ": " + ConditionText(*locked->condition);
    return out;
  }
  if (held[RuleKind::Einmalig] && listed && !listed->empty())
    return "Gesperrt: im Modell bereits gesetzt";
  return std::nullopt;
}

}  // namespace paramkey::rules
