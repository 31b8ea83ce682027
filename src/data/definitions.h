// The definition file param.dat.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/param_tables.h"
#include "data/site_rules.h"

namespace paramkey::data {

// Which kinds of the site's rules a reading takes into the tables; a line of any other kind
// is passed over unjudged, as if it were not there. Start-up takes them all.
class RuleKinds {
 public:
  static constexpr RuleKinds All() { return RuleKinds((1u << kRuleKindCount) - 1); }
  static constexpr RuleKinds None() { return RuleKinds(0); }
  constexpr RuleKinds With(RuleKind kind) const {
    return RuleKinds(bits_ | (1u << static_cast<unsigned>(kind)));
  }
  constexpr bool Has(RuleKind kind) const { return (bits_ >> static_cast<unsigned>(kind)) & 1u; }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  constexpr explicit RuleKinds(unsigned bits) : bits_(bits) {}
  unsigned bits_;
};

// Reads the definition file (created empty when missing) into the two definition tables,
// with the rules of the kinds in `kinds`. Without any, nothing after the additional
// section is read at all.
void ReadDefinitions(ParamTables& tables, const std::filesystem::path& definitionFile,
                     RuleKinds kinds = RuleKinds::All());

class ReaderEvents;

// Parses the bytes of a definition file; `fileForMessages` names it in errors. With
// `events` (the check) a fault is reported there and reading goes on past the line; the
// check reads every kind of rule.
void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes,
                         const std::filesystem::path& fileForMessages,
                         ReaderEvents* events = nullptr, RuleKinds kinds = RuleKinds::All());

}  // namespace paramkey::data
