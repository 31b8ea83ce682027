// The rules reader on any bytes after "[Regeln]": start-up never stops for a rule, the check
// (reading with a listener) keeps the same rules, every field kept is free of CR and of the
// bar (but a Hilfe's text, which takes the rest of its line), each name is found at its own
// rules, and what the matcher says of a rule holds for it: a listed value keeps its list,
// a range's lower bound lies below its upper one, a pattern's example matches it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/definitions.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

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
    const auto& [name, rules] = all[i];
    if (listenedRules.All()[i].first != name) std::abort();
    if (plainRules.Find(name) != &rules) std::abort();
    Clean(name, false);
    for (const data::Field& v : rules.offered) Clean(v, false);
    for (const data::Field& v : rules.allowed) {
      Clean(v, false);
      for (const char* type : {"STRING", "REAL NUMBER"})
        if (rules::BrokenKind(&rules, type, v) == rules::RuleKind::Liste) std::abort();
    }
    if (rules.lowerValue && rules.upperValue && *rules.lowerValue > *rules.upperValue) std::abort();
    Clean(rules.lower, false);
    Clean(rules.upper, false);
    if (rules.pattern) {
      Clean(*rules.pattern, false);
      if (!rules::MatchesPattern(*rules.pattern, rules::PatternExample(*rules.pattern)))
        std::abort();
      (void)rules::BrokenRule(&rules, "STRING", *rules.pattern);
    }
    if (rules.help) Clean(*rules.help, true);
    (void)rules::BrokenRule(&rules, "INTEGER", name);
  }
  return 0;
}
