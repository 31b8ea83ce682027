/*
 * Keeps each parameter's rules by name and answers which of them hold, which one a value breaks
 * and how that is told in German. Rules enter through Add, which also records whose conditions ask
 * about which parameter. For a question, Find gives a name's rules, RulesThatHold reduces them to
 * one per kind for the current values, and BrokenBy, ChoicesFor and LockText work from that
 * HeldRules. HeldRules points into the stored rules, so it must not outlive them or be kept across
 * a later Add.
 */
#include "rules/site_rules.h"

#include <algorithm>
#include <array>

#include "text/code_page.h"
#include "text/number.h"

namespace paramkey::rules {
namespace {

// Rows stand in the order of RuleKind, because KindWord uses the kind's number as the row. A new
// kind needs its row at the same place and a larger kRuleKinds.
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
        // Neighbouring runs become one, since "**" matches just what "*" does and a second run
        // would only add steps.
        if (out.empty() || out.back().kind != Kind::Run) out.push_back({Kind::Run});
        break;
      case '\\':
        // Skips to the escaped character, so "\#" gives a literal "#". At the end of the pattern i
        // stays put and the backslash becomes the literal.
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
    // MatchesPattern takes runs itself before it asks here, as a run has no single byte to
    // compare.
    case PatternElement::Kind::Run:
      break;
  }
  return false;
}

// "(leer)" for an empty text, else its bytes for a message.
std::string Shown(std::string_view bytes) {
  return bytes.empty() ? "(leer)" : text::BytesToUtf8(bytes);
}

// Shows at most three values; the number in brackets is the count of all of them, not of those
// left out.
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

// Needs at least one bound: with none it would end in the "Höchstens" branch with nothing to show.
// RuleText tests for that before calling.
std::string RangeText(const Rule& range) {
  std::string out;
  if (range.lowerValue && range.upperValue) {
    out = "Zwischen ";
    out += text::BytesToUtf8(range.lower);
    out += " und ";
    out += text::BytesToUtf8(range.upper);
  } else if (range.lowerValue) {
    out = "Mindestens ";
    out += text::BytesToUtf8(range.lower);
  } else {
    out = "Höchstens ";
    out += text::BytesToUtf8(range.upper);
  }
  return out;
}

}  // namespace

std::optional<RuleKind> RuleKindOf(std::string_view word) {
  // Asked for every rule line: the length and the first letter leave one word to compare.
  if (word.size() < 5) return std::nullopt;
  // The length test above also guarantees that word[0] exists. Its 5 is the length of the shortest
  // words, "Liste" and "Hilfe", and must drop if a shorter one joins the table.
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

// Conditions are compared by name, negation and values, not by pointer, so two lines that spell
// the same condition are alike. A null condition matches only rules without one.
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
      // Only remembered, not returned: a rule further down whose condition holds still goes before
      // it. Of several without a condition the first stays.
      if (!always) always = &r;
    } else if (r.condition->HoldsFor(values.ValueOf(r.condition->name))) {
      return &r;
    }
  }
  return always;
}

// Must give for each kind what RuleThatHolds gives, so a change of precedence has to be made in
// both. Without rules each slot stays nullptr.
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
  // The index stores places from 1, which leaves 0 to mean that the name is not there; hence the n
  // - 1 on each access.
  const int number =
      index_.Find(name, [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; });
  return number == 0 ? nullptr : &byName_[static_cast<size_t>(number - 1)].second;
}

// The reference lasts only until another new name is added, because byName_ may then move its
// entries. The index is unaffected by such a move, as it holds places and not addresses.
NameRules& SiteRules::Of(std::string_view name) {
  const auto nameOf = [this](int n) { return byName_[static_cast<size_t>(n - 1)].first; };
  // Room for one name more first, so that one search finds the name or its free slot.
  if (byName_.size() + 1 > indexRoom_) {  // grown in steps, each name indexed anew
    // Room goes 16, 32, 64 and so on: with 16 names stored, 16 + 1 > 16 asks for 32. Doubling
    // keeps the repeated indexing cheap over a long file.
    indexRoom_ = std::max<size_t>(16, indexRoom_ * 2);
    index_ = data::NameIndex(indexRoom_);
    for (size_t i = 0; i < byName_.size(); ++i)
      index_.Number(byName_[i].first, nameOf) = static_cast<int>(i + 1);
  }
  int& number = index_.Number(name, nameOf);
  // A 0 marks a slot just made for this name. The entry is appended first, so the new size is its
  // place from 1, and writing through the reference completes the index.
  if (number == 0) {
    byName_.emplace_back(Field(name), NameRules{});
    number = static_cast<int>(byName_.size());
  }
  return byName_[static_cast<size_t>(number - 1)].second;
}

// The keys of dependants_ only view the condition's name, so those bytes must live as long as the
// map. The returned reference ends with the next rule of this name or the next new name.
Rule& SiteRules::Add(Field name, Rule rule) {
  NameRules& of = Of(name);
  // A name once in each list, found among its own few rules rather than in the list, which
  // may hold a third of all names.
  if (rule.condition && std::none_of(of.rules.begin(), of.rules.end(), [&](const Rule& r) {
        return r.condition && r.condition->name == rule.condition->name;
      }))
    dependants_[rule.condition->name].push_back(name);
  // Appended after the search above, which would otherwise find this very rule and leave the name
  // out of the dependants.
  return of.rules.emplace_back(std::move(rule));
}

const std::vector<Field>& SiteRules::DependantsOf(std::string_view name) const {
  // Static, so that a reference to an empty list can be returned for a name no condition asks
  // about.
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
      // Only the type's letters are raised to capitals, so `word` must be given in capitals.
      // Blanks inside count: "real number" passes, while two blanks between the words fail on
      // length.
      if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i]) return false;
    }
    return true;
  };
  return is("INTEGER") || is("REAL NUMBER");
}

std::optional<double> RangeNumber(std::string_view text) {
  // CommaNumber is asked only when CadNumber finds nothing, so a text that both could read counts
  // as CadNumber reads it.
  if (const auto number = text::CadNumber(text)) return number;
  return text::CommaNumber(text);
}

bool IsRuleLetter(unsigned char byte) {
  // The character decides, not the byte: 0xD7 is × in Windows-1252 and no letter, but the Cyrillic
  // Ч in Windows-1251 and thus one.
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
  // runAt is the place of the latest run and npos before the first; runEnd is where the bytes it
  // has taken so far end.
  size_t runAt = std::string_view::npos, runEnd = 0;
  while (v < value.size()) {
    if (e < elements.size() && elements[e].kind == PatternElement::Kind::Run) {
      runAt = e++;
      runEnd = v;
    } else if (e < elements.size() && MatchesOne(elements[e], value[v])) {
      ++e;
      ++v;
    } else if (runAt != std::string_view::npos) {
      // Goes back to just after the run and gives it one more byte. For "*-#" and "A-B-7" the
      // first "-" matches but "B" is no digit, so the run grows from "A" to "A-B", after which "-"
      // and "7" fit. Earlier runs need no second try, since the latest one can take up whatever
      // they would have left.
      e = runAt + 1;
      v = ++runEnd;
    } else {
      return false;
    }
  }
  while (e < elements.size() && elements[e].kind == PatternElement::Kind::Run) ++e;
  // The value is used up here, and trailing runs may take nothing: "AB" matches "AB*". Anything
  // else left over means the value is too short, as "A" is for "A?".
  return e == elements.size();
}

std::string PatternExample(std::string_view pattern) {
  constexpr std::string_view kDigits = "4711081502";
  constexpr std::string_view kLetters = "ABCDEFGHIJ";
  // Each counter runs on across the whole pattern and wraps after ten, so an eleventh "#" shows 4
  // again.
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

Choices ChoicesFor(const HeldRules& held, std::string_view type) {
  Choices choices;
  // The order decides: a Liste hides a Vorschlag, and either replaces the YES and NO that the type
  // alone would offer.
  if (const Rule* liste = held[RuleKind::Liste]) {
    choices.kind = Choices::Kind::Closed;
    choices.values = liste->values;
  } else if (const Rule* offered = held[RuleKind::Vorschlag]) {
    choices.kind = Choices::Kind::Open;
    choices.values = offered->values;
  } else if (TypeWord(type) == "YES NO") {
    choices.kind = Choices::Kind::Open;
    choices.values = {"YES", "NO"};
  }
  return choices;
}

// The order of the tests is the order of the message: a value that breaks both Liste and Muster is
// reported for Liste only.
const Rule* BrokenBy(const HeldRules& held, std::string_view type, std::string_view value) {
  // Leaves at once, so an empty value is not measured against a list, range or pattern even when
  // Pflicht is absent.
  if (value.empty()) return held[RuleKind::Pflicht];
  if (const Rule* liste = held[RuleKind::Liste];
      liste && std::find(liste->values.begin(), liste->values.end(), value) == liste->values.end())
    return liste;
  // The bounds themselves are allowed: with 0 and 5000, 5000 passes and 5000.5 breaks the rule. An
  // open bound has no number and is skipped, and so is a value that does not read as one.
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
      out += text::BytesToUtf8(rule.text);
      out += ", zum Beispiel ";
      out += text::BytesToUtf8(PatternExample(rule.text));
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
  // Asked before Einmalig, so a row locked by both names param.dat as the reason.
  if (const Rule* locked = held[RuleKind::Gesperrt]) {
    std::string out = "Gesperrt (param.dat)";
    if (locked->condition) out += ": " + ConditionText(*locked->condition);
    return out;
  }
  // `listed` without a value means the model lacks the parameter, and an empty text that it has no
  // value yet; in both cases the row stays open.
  if (held[RuleKind::Einmalig] && listed && !listed->empty())
    return "Gesperrt: im Modell bereits gesetzt";
  return std::nullopt;
}

}  // namespace paramkey::rules
