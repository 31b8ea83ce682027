// Reading the site's rules: the lines the definitions reader found after "[Regeln]"
// (data::ParamTables::RuleLines), split into fields, judged and kept by name. Start-up passes
// no listener; the administrator's check listens, so that it reads the rules exactly as
// start-up does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/param_tables.h"
#include "rules/site_rules.h"

namespace paramkey::rules {

// A line of param.dat's rules as the reader split it: every field as written (each CR
// dropped), with the column of its first byte.
struct RuleField {
  std::string_view text;
  int column = 0;
};
struct RuleLine {
  int line = 0;
  RuleField name;
  RuleField kind;                 // the whole field, a condition and all
  std::vector<RuleField> fields;  // after the kind
  // What the kind field says (condition.h): its kind, when it starts with a kind's word, and
  // its condition, which the rule start-up keeps shares.
  std::optional<RuleKind> kindOf;
  std::shared_ptr<const Condition> condition;
};

// A rule line split into its fields: Name|Kind|field|…; a Hilfe's text is the rest of the
// line, bars and all.
RuleLine SplitRuleLine(std::string_view line, int lineNumber);

// Why start-up leaves a rule line out (it never stops for one).
enum class RuleFault {
  NoName,           // the line's first field is empty
  UnknownKind,      // the second field starts with none of the kinds' words (or is missing)
  Condition,        // a kind's word, then no condition that can be read (ConditionFault)
  FieldCount,       // Bereich without two bounds, Muster or Hilfe without one text, Pflicht,
                    // Gesperrt or Einmalig with any
  NoValues,         // Liste or Vorschlag without a value, Muster with an empty pattern
  BoundNotNumber,   // a bound that neither the CAD system nor the type marks read as a number
  LowerAboveUpper,  // a Bereich that no value can keep
  KindTwice,        // a second rule of a kind for the same name and condition: the first one holds
};

class RuleEvents {
 public:
  virtual ~RuleEvents() = default;
  // Every rule line read, kept or left out; `kept` when start-up took it.
  virtual void OnRule(const RuleLine& /*rule*/, bool /*kept*/) {}
  // Why a rule line is left out; `column` where the fault is, `what` in German.
  virtual void OnRuleFault(const RuleLine& /*rule*/, RuleFault /*fault*/, int /*column*/,
                           const std::string& /*what*/) {}
};

// The rules of `tables`' rule lines. A line that start-up cannot use is left out, never a
// reason to stop; `events` is told why. The rules view bytes the tables keep. The kinds
// that give values (Vorbelegung, Formel, Nummer) are value_rules.h's, and passed over here.
SiteRules ReadRules(const data::ParamTables& tables, RuleEvents* events = nullptr);

}  // namespace paramkey::rules
