/*
 * Finds a parameter's rules by a linear search over exact names, and derives from them what its
 * row offers to pick from.
 */
#include "data/site_rules.h"

namespace paramkey::data {

const NameRules* SiteRules::Find(std::string_view name) const {
  for (const auto& [ruleName, rules] : byName_) {
    if (ruleName == name) return &rules;
  }
  return nullptr;
}

// The reference holds only until a later call adds a name, which may move the vector's elements;
// the same goes for Find's pointer.
NameRules& SiteRules::Of(std::string_view name) {
  for (auto& [ruleName, rules] : byName_) {
    if (ruleName == name) return rules;
  }
  return byName_.emplace_back(Field(name), NameRules{}).second;
}

// The first match wins: a closed list hides an offered one, and either replaces the YES and NO of
// the type.
Choices ChoicesFor(const NameRules* rules, std::string_view type) {
  Choices choices;
  if (rules != nullptr && !rules->allowed.empty()) {
    choices.kind = Choices::Kind::Closed;
    choices.values = rules->allowed;
  } else if (rules != nullptr && !rules->offered.empty()) {
    choices.kind = Choices::Kind::Open;
    choices.values = rules->offered;
  } else if (type == "YES NO") {
    choices.kind = Choices::Kind::Open;
    choices.values = {"YES", "NO"};
  }
  return choices;
}

std::string BrokenRule(const NameRules* /*rules*/, std::string_view /*type*/,
                       std::string_view /*value*/) {
  return {};  // the matcher comes with the rules reader
}

}  // namespace paramkey::data
