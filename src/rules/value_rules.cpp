/*
 * Picks the rule lines that give values out of the tables and sorts them into two lists with
 * lookup maps by name. Each line is split, its kind word decides whether it belongs here, and then
 * field count, template and duplicates are checked in that order. The first check that fails
 * reports one fault and drops the line, so what reaches the lists has a parsed template. The
 * lookups return pointers into those lists, and the reader uses the same lookups to detect a
 * second rule.
 */
#include "rules/value_rules.h"

#include "error/user_error.h"
#include "rules/read_rules.h"
#include "text/code_page.h"

namespace paramkey::rules {

std::optional<ValueKind> ValueKindOf(std::string_view word) {
  if (word == "Vorbelegung") return ValueKind::Vorbelegung;
  if (word == "Formel") return ValueKind::Formel;
  if (word == "Nummer") return ValueKind::Nummer;
  return std::nullopt;
}

const ValueRule* ValueRules::Filled(ValueRule::Kind kind, std::string_view name) const {
  const auto& at = kind == ValueRule::Kind::Formel ? formelAt : vorbelegungAt;
  const auto found = at.find(std::string(name));
  // The pointer leads into `filled`, so it holds only until that vector grows or is destroyed.
  return found == at.end() ? nullptr : &filled[found->second];
}

const NumberRule* ValueRules::Number(std::string_view name) const {
  const auto found = numberAt.find(std::string(name));
  return found == numberAt.end() ? nullptr : &numbers[found->second];
}

ValueRules ReadValueRules(const data::ParamTables& tables, std::vector<ValueRuleFault>* faults) {
  ValueRules rules;
  using Fault = ValueRuleFault::Fault;
  for (const data::SectionLine& line : tables.RuleLines()) {
    const RuleLine rule = SplitRuleLine(line.text, line.line);
    const std::optional<ValueKind> kind = ValueKindOf(rule.kind.text);
    if (!kind || rule.name.text.empty()) continue;  // the other reader speaks of a nameless one
    // Without a `faults` list the line is still left out, only silently.
    const auto fail = [&](Fault fault, int column, std::string what) {
      if (faults)
        faults->push_back({fault, line.line, column, std::string(rule.name.text), std::move(what)});
    };
    const char* form = *kind == ValueKind::Nummer   ? "Name|Nummer|Zählerdatei|Vorlage"
                       : *kind == ValueKind::Formel ? "Name|Formel|Vorlage"
                                                    : "Name|Vorbelegung|Vorlage";
    // A Nummer has its counter in field 0 and so its template in field 1; "A|Nummer|z.txt" has one
    // field, and 1 <= 1 makes it a FieldCount fault.
    const size_t templateField = *kind == ValueKind::Nummer ? 1 : 0;
    if (rule.fields.size() <= templateField ||
        (*kind == ValueKind::Nummer && rule.fields[0].text.empty())) {
      fail(Fault::FieldCount, rule.kind.column + static_cast<int>(rule.kind.text.size()),
           std::string("Der Regel fehlt ") +
               (*kind == ValueKind::Nummer && rule.fields.empty() ? "die Zählerdatei"
                                                                  : "die Vorlage") +
               "; sie lautet " + form + ".");
      continue;
    }
    const int column = rule.fields[templateField].column;
    // Columns count from 1. The template is cut from the whole line, not taken from the split
    // field, because it may contain bars: in "D|Formel|{A}|{B}" the column is 10 and the source
    // "{A}|{B}".
    const std::string_view source = line.text.substr(static_cast<size_t>(column - 1));
    std::string problem;
    std::optional<Template> tmpl = Template::Parse(source, problem);
    if (tmpl && source.empty())
      problem = "Die Vorlage ist leer; die Regel lautet " + std::string(form) + ".";
    if (!tmpl || source.empty()) {
      fail(Fault::BadTemplate, column, problem);
      continue;
    }
    // Asked only after the template has parsed, so a broken line does not occupy the name and a
    // later good one still counts as the first. A Formel and a Vorbelegung for the same name do
    // not collide.
    const bool twice = *kind == ValueKind::Nummer
                           ? rules.Number(rule.name.text) != nullptr
                           : rules.Filled(*kind == ValueKind::Formel ? ValueRule::Kind::Formel
                                                                     : ValueRule::Kind::Vorbelegung,
                                          rule.name.text) != nullptr;
    if (twice) {
      fail(Fault::KindTwice, rule.kind.column,
           "Für " + error::Quoted(text::BytesToUtf8(rule.name.text)) +
               " gibt es schon eine Regel " + error::Quoted(rule.kind.text) +
               "; es gilt die erste, diese Zeile bleibt unbeachtet.");
      continue;
    }
    if (*kind == ValueKind::Nummer) {
      // The size before push_back is the place the new rule takes, so the map entry has to come
      // first.
      rules.numberAt.emplace(rule.name.text, rules.numbers.size());
      rules.numbers.push_back({std::string(rule.name.text), std::string(rule.fields[0].text),
                               std::move(*tmpl), line.line});
    } else {
      (*kind == ValueKind::Formel ? rules.formelAt : rules.vorbelegungAt)
          .emplace(rule.name.text, rules.filled.size());
      // Both kinds share this vector: Formel A, Vorbelegung B, Formel C get places 0, 1 and 2,
      // spread over two maps.
      rules.filled.push_back(
          {*kind == ValueKind::Formel ? ValueRule::Kind::Formel : ValueRule::Kind::Vorbelegung,
           std::string(rule.name.text), std::move(*tmpl), line.line});
    }
  }
  return rules;
}

}  // namespace paramkey::rules
