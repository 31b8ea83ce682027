// The rules reader on any bytes after "[Regeln]": start-up never stops for a rule, the check
// (reading with a listener) keeps the same rules, every field kept is free of CR and of the
// bar (but a Hilfe's text, which takes the rest of its line), each name is found at its own
// rules, and what the matcher says of a rule holds for it: a listed value keeps its list,
// a range's lower bound lies below its upper one, a pattern's example matches it. A
// condition read back holds for one of its values (or, with "<>", for none of them), the
// rule that holds for a kind is one of the name's own rules of that kind, and every name a
// condition asks about lists the name as its dependant. The rules that give values: a
// template kept reads back the same, is free of CR, and gives a value or a reason; filling
// the tables by them ends, circles and all; a Nummer's number fills every run or is refused
// as too wide.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "rules/filled_values.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"
#include "rules/value_rules.h"

namespace {

using namespace paramkey;

struct Listener : data::ReaderEvents, rules::RuleEvents {
  bool OnFault(data::ReadFault, int, int, const std::string&) override { return true; }
  void OnRule(const rules::RuleLine& rule, bool) override {
    if (rule.name.column != 1) std::abort();
    for (const rules::RuleField& f : rule.fields)
      if (f.column <= rule.kind.column) std::abort();
  }
};

// One parameter's value; every other is empty.
struct One : rules::CurrentValues {
  One(std::string_view asked, std::string_view given) : name(asked), value(given) {}
  std::string_view ValueOf(std::string_view asked) const override {
    return asked == name ? value : std::string_view();
  }
  std::string_view name, value;
};

// `rule` alone as the rule that holds of its kind.
struct Only {
  explicit Only(const rules::Rule& rule) { held.of[static_cast<size_t>(rule.kind)] = &rule; }
  rules::HeldRules held;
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
  const rules::SiteRules plainRules = rules::ReadRules(plain);
  const rules::SiteRules listenedRules = rules::ReadRules(listened, &listener);
  const auto& all = plainRules.All();
  if (all.size() != listenedRules.All().size()) std::abort();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& [name, own] = all[i];
    if (listenedRules.All()[i].first != name) std::abort();
    if (plainRules.Find(name) != &own) std::abort();
    Clean(name, false);
    for (const rules::Rule& rule : own.rules) {
      for (const data::Field& v : rule.values) Clean(v, false);
      Clean(rule.lower, false);
      Clean(rule.upper, false);
      Clean(rule.text, rule.kind == rules::RuleKind::Hilfe);
      if (rule.kind == rules::RuleKind::Liste)
        for (const data::Field& v : rule.values) {
          Only only(rule);
          for (const char* type : {"STRING", "REAL NUMBER"})
            if (rules::BrokenBy(only.held, type, v) != nullptr) std::abort();
        }
      if (rule.lowerValue && rule.upperValue && *rule.lowerValue > *rule.upperValue) std::abort();
      if (rule.kind == rules::RuleKind::Muster &&
          !rules::MatchesPattern(rule.text, rules::PatternExample(rule.text)))
        std::abort();
      if (const rules::Condition* c = rule.condition.get()) {
        Clean(c->name, false);
        if (c->name.empty() || c->values.empty()) std::abort();
        for (const data::Field& v : c->values) {
          Clean(v, false);
          if (v.find(';') != std::string_view::npos) std::abort();
          if (c->HoldsFor(v) == c->negated) std::abort();
          if (c->negated) continue;
          // Asked with that value, the name's rule of this kind is a conditional one.
          const rules::Rule* held = rules::RuleThatHolds(&own, rule.kind, One(c->name, v));
          if (held == nullptr || held->condition == nullptr) std::abort();
        }
        const auto& dependants = plainRules.DependantsOf(c->name);
        if (std::find(dependants.begin(), dependants.end(), name) == dependants.end()) std::abort();
      }
    }
    const rules::HeldRules held = rules::RulesThatHold(&own, One("", ""));
    for (size_t k = 0; k < rules::kRuleKinds; ++k)
      if (held.of[k] &&
          (held.of[k]->kind != static_cast<rules::RuleKind>(k) || held.of[k] < own.rules.data() ||
           held.of[k] >= own.rules.data() + own.rules.size()))
        std::abort();
    (void)rules::BrokenRule(held, "INTEGER", name);
    (void)rules::LockText(held, name);
  }

  std::vector<rules::ValueRuleFault> faults;
  const rules::ValueRules values = rules::ReadValueRules(plain, &faults);
  rules::TemplateContext context;
  context.user.bytes = "mueller";
  context.computer.problem = "kein Rechnername";
  const rules::ValueOf valueOf = [](std::string_view name) -> std::optional<std::string> {
    if (name == "MASSE") return std::string("12");
    return std::nullopt;
  };
  const auto sound = [&](const rules::Template& tmpl) {
    Clean(tmpl.Source(), true);
    std::string problem;
    const auto again = rules::Template::Parse(tmpl.Source(), problem);
    if (!again || again->Pieces().size() != tmpl.Pieces().size()) std::abort();
    const rules::Expansion got = rules::Expand(tmpl, context, valueOf);
    if (!got.value && got.problem.empty()) std::abort();
  };
  for (const rules::ValueRule& rule : values.filled) sound(rule.tmpl);
  for (const rules::NumberRule& rule : values.numbers) {
    sound(rule.tmpl);
    const unsigned long long largest = rule.tmpl.LargestNumber();
    if (largest > 0 && largest < ~0ULL &&
        rules::Expand(rule.tmpl, context, valueOf, largest + 1).value)
      std::abort();
  }
  try {
    data::ClassifyEntries(plain, "param.inf", "param.dat");
  } catch (const error::UserError&) {
    std::abort();
  }
  (void)rules::FillSiteValues(plain, values.filled, context);
  return 0;
}
