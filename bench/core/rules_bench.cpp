// The site's rules at the size of the largest list: reading N rule lines with the
// definitions, and what a list window asks for each of N rows (the name's rules, what it
// offers to pick from, the rule its value breaks).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/definitions.h"
#include "rules/entry_values.h"
#include "rules/read_rules.h"
#include "rules/site_rules.h"

namespace {

using namespace paramkey;

// N main definitions, each with one rule; the kinds take turns, so that a third of the
// rows has a list to pick from.
std::string DefinitionsWithRules(int n) {
  std::string s = "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 0; i < n; ++i) {
    const std::string name = "P" + std::to_string(i);
    s += name + (i % 3 == 1 ? "|p|INTEGER|1|\r\n" : "|p|STRING||\r\n");
  }
  s += "\r\n\r\n[Regeln]\r\n";
  for (int i = 0; i < n; ++i) {
    const std::string name = "P" + std::to_string(i);
    switch (i % 3) {
      case 0:
        s += name + "|Liste|S235JR|S355J2|1.4301|EN-GJL-250\r\n";
        break;
      case 1:
        s += name + "|Bereich|0|5000\r\n";
        break;
      default:
        s += name + "|Muster|####-####-##\r\n";
    }
  }
  return s;
}

void BmReadRules(benchmark::State& state) {
  const std::string bytes = DefinitionsWithRules(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    data::ParamTables tables;
    data::ReadDefinitionBytes(tables, bytes, "param.dat");
    benchmark::DoNotOptimize(rules::ReadRules(tables).All().data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BmReadRules)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();

void BmRowsAgainstRules(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  data::ParamTables tables;
  data::ReadDefinitionBytes(tables, DefinitionsWithRules(n), "param.dat");
  const rules::SiteRules siteRules = rules::ReadRules(tables);
  std::vector<std::string> values;
  for (int i = 0; i < n; ++i)
    values.push_back(i % 3 == 0 ? "S235" : i % 3 == 1 ? "9000" : "4711-0815-2");
  const rules::DefaultValues defaults(tables);
  for (auto _ : state) {
    size_t marked = 0;
    for (int i = 0; i < n; ++i) {
      const data::Definition& d = tables.MainDefinitions()[static_cast<size_t>(i)];
      const rules::HeldRules held = rules::RulesThatHold(siteRules.Find(d.name), defaults);
      benchmark::DoNotOptimize(rules::ChoicesFor(held, d.type).kind);
      marked += rules::BrokenRule(held, d.type, values[static_cast<size_t>(i)]).size();
    }
    benchmark::DoNotOptimize(marked);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BmRowsAgainstRules)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
