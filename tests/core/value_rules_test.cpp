/*
 * Feeds rule lines through the definition reader and checks what the value rules' reader keeps of
 * them and what it reports. WithRules puts the lines under a fixed head with two parameters, A and
 * B, and the resulting tables go to ReadValueRules. The first test follows sound rules into their
 * two stores, the second follows unusable ones into the list of faults. Line numbers and columns
 * in the expectations count from 1 and depend on that fixed head.
 */
#include "rules/value_rules.h"

#include <gtest/gtest.h>

#include "data/definitions.h"
#include "rules/read_rules.h"
#include "test_support.h"

namespace paramkey::rules {
namespace {

data::ParamTables WithRules(std::string_view rules) {
  data::ParamTables tables;
  data::ReadDefinitionBytes(
      tables, "Kopf\r\nA|A|STRING||\r\n\r\nB|B|STRING||\r\n\r\n[Regeln]\r\n" + std::string(rules),
      "param.dat");
  return tables;
}

TEST(ReadValueRules, TakesTheTemplateAsTheRestOfItsLine) {
  const data::ParamTables tables = WithRules(
      "A|Vorbelegung|{:Benutzer}|{:Rechner}\r\n"
      "B|Formel|{A} x\r\n"
      "Z|Nummer|/srv/cad/nummern.txt|4711-#####|{A}\r\n"
      "A|Hilfe|Ein Text\r\n");
  const ValueRules rules = ReadValueRules(tables);
  // Vorbelegung and Formel share this store; a Nummer is kept apart and looked up by Number.
  ASSERT_EQ(rules.filled.size(), 2u);
  EXPECT_EQ(rules.Filled(ValueRule::Kind::Vorbelegung, "A")->tmpl.Source(),
            "{:Benutzer}|{:Rechner}");
  EXPECT_EQ(rules.Filled(ValueRule::Kind::Formel, "B")->tmpl.Source(), "{A} x");
  // The lookup needs kind and name together: A has a Vorbelegung but no Formel.
  EXPECT_EQ(rules.Filled(ValueRule::Kind::Formel, "A"), nullptr);
  ASSERT_NE(rules.Number("Z"), nullptr);
  EXPECT_EQ(rules.Number("Z")->counter, "/srv/cad/nummern.txt");
  EXPECT_EQ(rules.Number("Z")->tmpl.Source(), "4711-#####|{A}");
  // Third rule line: 7 + 2 = 9.
  EXPECT_EQ(rules.Number("Z")->line, 9);
  // The other rules' reader passes them over: neither kept nor called unknown.
  struct Events : RuleEvents {
    int faults = 0;
    void OnRuleFault(const RuleLine&, RuleFault, int, const std::string&) override { ++faults; }
  } events;
  const SiteRules others = ReadRules(tables, &events);
  EXPECT_EQ(events.faults, 0);
  // B has only a Formel, so this reader holds nothing for it, while A is found by its Hilfe.
  EXPECT_EQ(others.Find("B"), nullptr);
  ASSERT_NE(others.Find("A"), nullptr);
}

TEST(ReadValueRules, LeavesOutWhatItCannotUseAndSaysWhy) {
  using Fault = ValueRuleFault::Fault;
  struct Case {
    const char* name;
    const char* line;
    Fault fault;
    // Where a field is missing, this points just past the kind: "A|Formel" has 8 characters, so 9.
    // A template's fault points at its start, 10 in "A|Formel|{B".
    int column;
    std::string what;
  } cases[] = {
      {"no template", "A|Formel", Fault::FieldCount, 9,
       "Der Regel fehlt die Vorlage; sie lautet Name|Formel|Vorlage."},
      {"empty template", "A|Vorbelegung|", Fault::BadTemplate, 15,
       "Die Vorlage ist leer; die Regel lautet Name|Vorbelegung|Vorlage."},
      {"no counter", "A|Nummer", Fault::FieldCount, 9,
       "Der Regel fehlt die Zählerdatei; sie lautet Name|Nummer|Zählerdatei|Vorlage."},
      {"empty counter", "A|Nummer||###", Fault::FieldCount, 9,
       "Der Regel fehlt die Vorlage; sie lautet Name|Nummer|Zählerdatei|Vorlage."},
      {"no number template", "A|Nummer|n.txt", Fault::FieldCount, 9,
       "Der Regel fehlt die Vorlage; sie lautet Name|Nummer|Zählerdatei|Vorlage."},
      {"bad template", "A|Formel|{B", Fault::BadTemplate, 10,
       "Eine geschweifte Klammer „{“ wird nicht geschlossen (an Stelle 1); für die Klammer "
       "selbst schreiben Sie „{{“."},
  };
  for (const Case& c : cases) {
    std::vector<ValueRuleFault> faults;
    const ValueRules rules = ReadValueRules(WithRules(std::string(c.line) + "\r\n"), &faults);
    EXPECT_TRUE(rules.Empty()) << c.name;
    ASSERT_EQ(faults.size(), 1u) << c.name;
    EXPECT_EQ(faults[0].fault, c.fault) << c.name;
    EXPECT_EQ(faults[0].column, c.column) << c.name;
    EXPECT_EQ(faults[0].what, c.what) << c.name;
    EXPECT_EQ(faults[0].line, 7) << c.name;
  }
  std::vector<ValueRuleFault> faults;
  const ValueRules rules = ReadValueRules(WithRules("A|Formel|x\r\nA|Formel|y\r\n"), &faults);
  // The second line for the same name and kind does not replace the first.
  EXPECT_EQ(rules.Filled(ValueRule::Kind::Formel, "A")->tmpl.Source(), "x");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].what,
            "Für „A“ gibt es schon eine Regel „Formel“; es gilt die erste, diese Zeile bleibt "
            "unbeachtet.");
}

}  // namespace
}  // namespace paramkey::rules
