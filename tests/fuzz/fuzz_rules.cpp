// The rules reader on any bytes after "[Regeln]": start-up never stops for a rule, the check
// (reading with a listener) keeps the same rules, every field kept is free of CR and of the
// bar (but a Hilfe's text, which takes the rest of its line), each name is found at its own
// rules, and what the matcher says of a rule holds for it: a listed value keeps its list,
// a range's lower bound lies below its upper one, a pattern's example matches it. A
// condition read back holds for one of its values (or, with "<>", for none of them), the
// rule that holds for a kind is one of the name's own rules of that kind, and every name a
// condition asks about lists the name as its dependant.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/definitions.h"
#include "data/reader_events.h"
#include "data/site_rules.h"
#include "error/user_error.h"

namespace {

using namespace paramkey;

struct Listener : data::ReaderEvents {
  bool OnFault(data::ReadFault, int, int, const std::string&) override { return true; }
  void OnRule(const data::RuleLine& rule, bool) override {
    if (rule.name.column != 1) std::abort();
    for (const data::RuleField& f : rule.fields)
      if (f.column <= rule.kind.column) std::abort();
  }
};

// One parameter's value; every other is empty.
struct One : data::CurrentValues {
  One(std::string_view asked, std::string_view given) : name(asked), value(given) {}
  std::string_view ValueOf(std::string_view asked) const override {
    return asked == name ? value : std::string_view();
  }
  std::string_view name, value;
};

// `rule` alone as the rule that holds of its kind.
struct Only {
  explicit Only(const data::Rule& rule) { held.of[static_cast<size_t>(rule.kind)] = &rule; }
  data::HeldRules held;
};

void Clean(std::string_view field, bool barsAllowed) {
  if (field.find('\r') != std::string_view::npos) std::abort();
  if (!barsAllowed && field.find('|') != std::string_view::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes =
      "Kopf\r\nMASSE|Masse|REAL NUMBER|0|\r\n\r\nNOTIZ|Notiz|STRING||\r\n\r\n[Regeln]\r\n" +
      std::string(reinterpret_cast<const char*>(data), size);
  data::ParamTables plain, listened;
  Listener listener;
  try {
    data::ReadDefinitionBytes(plain, bytes, "param.dat");
    data::ReadDefinitionBytes(listened, bytes, "param.dat", &listener);
  } catch (const error::UserError&) {
    std::abort();  // the head is sound, and no rule stops start-up
  }
  const auto& all = plain.Rules().All();
  if (all.size() != listened.Rules().All().size()) std::abort();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& [name, rules] = all[i];
    if (listened.Rules().All()[i].first != name) std::abort();
    if (plain.Rules().Find(name) != &rules) std::abort();
    Clean(name, false);
    for (const data::Rule& rule : rules.rules) {
      for (const data::Field& v : rule.values) Clean(v, false);
      Clean(rule.lower, false);
      Clean(rule.upper, false);
      Clean(rule.text, rule.kind == data::RuleKind::Hilfe);
      if (rule.kind == data::RuleKind::Liste)
        for (const data::Field& v : rule.values) {
          Only only(rule);
          for (const char* type : {"STRING", "REAL NUMBER"})
            if (data::BrokenBy(only.held, type, v) != nullptr) std::abort();
        }
      if (rule.lowerValue && rule.upperValue && *rule.lowerValue > *rule.upperValue) std::abort();
      if (rule.kind == data::RuleKind::Muster &&
          !data::MatchesPattern(rule.text, data::PatternExample(rule.text)))
        std::abort();
      if (const data::Condition* c = rule.condition.get()) {
        Clean(c->name, false);
        if (c->name.empty() || c->values.empty()) std::abort();
        for (const data::Field& v : c->values) {
          Clean(v, false);
          if (v.find(';') != std::string_view::npos) std::abort();
          if (c->HoldsFor(v) == c->negated) std::abort();
          if (c->negated) continue;
          // Asked with that value, the name's rule of this kind is a conditional one.
          const data::Rule* held = data::RuleThatHolds(&rules, rule.kind, One(c->name, v));
          if (held == nullptr || held->condition == nullptr) std::abort();
        }
        const auto& dependants = plain.Rules().DependantsOf(c->name);
        if (std::find(dependants.begin(), dependants.end(), name) == dependants.end()) std::abort();
      }
    }
    const data::HeldRules held = data::RulesThatHold(&rules, One("", ""));
    for (size_t k = 0; k < data::kRuleKinds; ++k)
      if (held.of[k] &&
          (held.of[k]->kind != static_cast<data::RuleKind>(k) || held.of[k] < rules.rules.data() ||
           held.of[k] >= rules.rules.data() + rules.rules.size()))
        std::abort();
    (void)data::BrokenRule(held, "INTEGER", name);
    (void)data::LockText(held, name);
  }
  return 0;
}
