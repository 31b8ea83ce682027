/*
 * Writes the results of the site's templates into the table entries, and reports the rules that
 * gave none. FillSiteValues first runs the Vorbelegung rules in file order, then the Formel rules
 * in the order ComputeOrder gives. Both passes expand through one helper, which also checks the
 * result. Names lead to entry rows through a map built once at the start; this holds because the
 * passes set values and add no entries.
 */
#include "rules/filled_values.h"

#include <unordered_map>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "text/code_page.h"

namespace paramkey::rules {
namespace {

std::string Shown(std::string_view bytes) {
  return error::Quoted(text::BytesToUtf8(bytes));
}

const char* KindWord(ValueRule::Kind kind) {
  return kind == ValueRule::Kind::Formel ? "Formel" : "Vorbelegung";
}

// Every entry's row by name (the first entry of a name answers for its value), built once.
class EntriesByName {
 public:
  explicit EntriesByName(const data::ParamTables& tables) {
    for (int row = 1; row <= tables.EntryCount(); ++row)
      rows_[std::string(tables.Entry(row).name)].push_back(row);
  }
  // Null when no entry has the name; otherwise the list has at least one row, so callers may take
  // front().
  const std::vector<int>* Rows(std::string_view name) const {
    const auto found = rows_.find(std::string(name));
    return found == rows_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::string, std::vector<int>> rows_;
};

std::vector<size_t> FormelPlaces(const std::vector<ValueRule>& rules) {
  std::vector<size_t> places;
  for (size_t i = 0; i < rules.size(); ++i)
    if (rules[i].kind == ValueRule::Kind::Formel) places.push_back(i);
  return places;
}

// Each element points at a template inside `rules`, so that vector must stay unchanged while the
// result is in use.
std::vector<Composed> ComposedOf(const std::vector<ValueRule>& rules,
                                 const std::vector<size_t>& places) {
  std::vector<Composed> composed;
  for (size_t place : places) composed.push_back({rules[place].name, &rules[place].tmpl});
  return composed;
}

}  // namespace

std::vector<std::vector<size_t>> FormelCircles(const std::vector<ValueRule>& rules) {
  const std::vector<size_t> places = FormelPlaces(rules);
  std::vector<std::vector<size_t>> circles = Circles(ComposedOf(rules, places));
  for (auto& circle : circles)
    for (size_t& member : circle) member = places[member];
  return circles;
}

std::vector<FillProblem> FillSiteValues(data::ParamTables& tables,
                                        const std::vector<ValueRule>& rules,
                                        const TemplateContext& context) {
  std::vector<FillProblem> problems;
  if (rules.empty()) return problems;
  const EntriesByName entries(tables);
  // Looks the value up at each call instead of keeping a copy, so a template sees what earlier
  // rules have set. A name without an entry gives nullopt, which differs from an entry whose value
  // is empty.
  const ValueOf valueOf = [&](std::string_view name) -> std::optional<std::string> {
    const std::vector<int>* rows = entries.Rows(name);
    if (!rows) return std::nullopt;
    return std::string(tables.Entry(rows->front()).value);
  };
  // The result of `rule`, or nothing with the problem noted.
  auto result = [&](const ValueRule& rule) -> std::optional<std::string> {
    Expansion got = Expand(rule.tmpl, context, valueOf);
    std::string why;
    FillProblem::Kind kind = FillProblem::Kind::NoValue;
    if (!got.value) {
      why = got.problem;
    } else if (const auto refused = output::CheckValue(*got.value)) {
      why = "Ihr Ergebnis " + Shown(*got.value) + " " + refused->message;
      kind = FillProblem::Kind::Refused;
    } else {
      return got.value;
    }
    problems.push_back({kind, rule.name, rule.line,
                        "Die " + std::string(KindWord(rule.kind)) + " " +
                            Shown(rule.tmpl.Source()) + " des Parameters " + Shown(rule.name) +
                            " gibt keinen Wert: " + why});
    return std::nullopt;
  };

  for (const ValueRule& rule : rules) {
    if (rule.kind != ValueRule::Kind::Vorbelegung) continue;
    const std::vector<int>* rows = entries.Rows(rule.name);
    if (!rows) continue;
    // Decided before the template is expanded, so that a default no row would take cannot report a
    // problem.
    bool needed = false;
    for (int row : *rows) {
      const data::ParamRecord& e = tables.Entry(row);
      needed = needed || !e.fromListing || e.value.empty();
    }
    if (!needed) continue;  // a default never replaces the model's value
    const std::optional<std::string> value = result(rule);
    if (!value) continue;
    for (int row : *rows) {
      const data::ParamRecord& e = tables.Entry(row);
      // Rows of one name can differ: one may hold the model's value while another is empty, so
      // each is tested again.
      if (e.fromListing && !e.value.empty()) continue;
      tables.SetEntryDefault(row, *value);
    }
  }

  const std::vector<size_t> places = FormelPlaces(rules);
  // The numbers from Circles and ComputeOrder index this list, and `places` leads from them back
  // to `rules`.
  const std::vector<Composed> composed = ComposedOf(rules, places);
  for (const auto& circle : Circles(composed)) {
    std::string members;
    for (size_t member : circle) {
      if (!members.empty()) members += ", ";
      members += Shown(composed[member].name);
    }
    // Each member gets its own problem with its own line, but the message lists the whole circle.
    for (size_t member : circle)
      problems.push_back({FillProblem::Kind::Circle, composed[member].name,
                          rules[places[member]].line,
                          "Die Formel des Parameters " + Shown(composed[member].name) +
                              " nennt sich über andere Formeln selbst (" + members +
                              "); sie bleiben, wie sie sind."});
  }
  // The order matters because each result is stored before the next template is expanded, and that
  // template may name it.
  for (size_t index : ComputeOrder(composed)) {
    const ValueRule& rule = rules[places[index]];
    const std::vector<int>* rows = entries.Rows(rule.name);
    if (!rows) continue;
    const std::optional<std::string> value = result(rule);
    if (!value) continue;
    // Unlike a Vorbelegung, a Formel also overwrites values that came from the listing.
    for (int row : *rows) tables.SetEntryValue(row, *value);
  }
  return problems;
}

}  // namespace paramkey::rules
