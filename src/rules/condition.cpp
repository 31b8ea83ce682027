/*
 * Parses a rule line's kind field, tests the resulting condition against a value, and words both
 * conditions and faults in German. ReadKindField works from left to right and stops at the first
 * fault, noting its offset. ConditionFaultText later needs that same field again, because the
 * fault itself carries no text.
 */
#include "rules/condition.h"

#include <algorithm>

#include "rules/site_rules.h"
#include "text/code_page.h"

namespace paramkey::rules {
namespace {

constexpr std::string_view kWenn = "wenn";

size_t SkipBlanks(std::string_view field, size_t at) {
  while (at < field.size() && field[at] == ' ') ++at;
  return at;
}

std::string Quoted(std::string_view bytes) {
  std::string out = "„";
  out += text::BytesToUtf8(bytes);
  out += "“";
  return out;
}

// "„A“", "leer"; "„A“ oder „B“", "„A“, „B“ oder leer" with `last` "oder".
std::string ValuesText(const std::vector<Field>& values, const char* last) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += i + 1 == values.size() ? std::string(" ") + last + " " : std::string(", ");
    out += values[i].empty() ? std::string("leer") : Quoted(values[i]);
  }
  return out;
}

}  // namespace

bool Condition::HoldsFor(std::string_view value) const {
  const bool listed = std::find(values.begin(), values.end(), value) != values.end();
  // The two flags act as an exclusive or: with "=" the value must be listed, with "<>" it must not
  // be.
  return listed != negated;
}

KindField ReadKindField(std::string_view field) {
  KindField read;
  const size_t blank = field.find(' ');
  read.kind = RuleKindOf(field.substr(0, blank));
  // A field without a blank is finished here, with or without a known kind. An unknown word
  // followed by more text also stops here and reports no fault, only an empty kind.
  if (!read.kind || blank == std::string_view::npos) return read;
  const auto fail = [&](ConditionFault fault, size_t at) {
    read.fault = fault;
    read.faultAt = at;
    return read;
  };
  size_t at = SkipBlanks(field, blank);
  // The word must end at a blank or at the field's end, so "wennX=1" is NotWenn. In "Liste " the
  // position equals the field's size, where substr still gives an empty view, and that is NotWenn
  // too.
  if (field.substr(at, kWenn.size()) != kWenn ||
      (at + kWenn.size() < field.size() && field[at + kWenn.size()] != ' '))
    return fail(ConditionFault::NotWenn, at);
  at = SkipBlanks(field, at + kWenn.size());
  if (at == field.size()) return fail(ConditionFault::Empty, at);
  const std::string_view rest = field.substr(at);
  const size_t equal = rest.find('=');
  const size_t unequal = rest.find("<>");
  // The operator further left wins and npos is the largest size_t, so min also copes with a
  // missing one. "A=<>" compares A with the value "<>", while "A<>=" excludes the value "=".
  const size_t op = std::min(equal, unequal);
  if (op == std::string_view::npos) return fail(ConditionFault::NoOperator, field.size());
  if (op == 0) return fail(ConditionFault::NoName, at);
  Condition condition;
  condition.name = rest.substr(0, op);
  condition.negated = op == unequal;
  std::string_view values = rest.substr(op + (condition.negated ? 2 : 1));
  // Runs at least once, so a condition that was read has at least one value: "A<>" gives one empty
  // value, and "A=1;" gives "1" and an empty one.
  for (;;) {
    const size_t semicolon = values.find(';');
    condition.values.emplace_back(values.substr(0, semicolon));
    if (semicolon == std::string_view::npos) break;
    values.remove_prefix(semicolon + 1);
  }
  read.condition = std::move(condition);
  return read;
}

std::string ConditionFaultText(ConditionFault fault, std::string_view field) {
  const std::string_view word = field.substr(0, field.find(' '));
  std::string what;
  switch (fault) {
    case ConditionFault::NotWenn:
      what = "Nach der Art " + Quoted(word) + " darf nur eine Bedingung stehen, die mit " +
             "„wenn“ beginnt";
      break;
    case ConditionFault::Empty:
      what = "Nach „wenn“ fehlt die Bedingung";
      break;
    case ConditionFault::NoOperator:
      // This fault and NoName arise only after "wenn" was matched, so find succeeds on the field
      // that was read.
      what = "Die Bedingung " + Quoted(field.substr(field.find(kWenn))) +
             " vergleicht nichts: ihr fehlt „=“ oder „<>“";
      break;
    case ConditionFault::NoName:
      what = "Der Bedingung " + Quoted(field.substr(field.find(kWenn))) +
             " fehlt der Name des Parameters vor „=“ oder „<>“";
      break;
  }
  what +=
      ". Eine Bedingung lautet „wenn NAME=Wert“ oder „wenn NAME<>Wert“, mehrere Werte durch "
      "„;“ getrennt, zum Beispiel " +
      std::string(word) + " wenn WERKSTOFF=1.4301;1.4571. Die Regel bleibt unbeachtet.";
  return what;
}

std::string ConditionText(const Condition& condition) {
  std::string out = text::BytesToUtf8(condition.name);
  out += " ist ";
  if (!condition.negated) return out + ValuesText(condition.values, "oder");
  // A single value never reaches the separator, so the joining word may stay empty here.
  if (condition.values.size() == 1) return out + "nicht " + ValuesText(condition.values, "");
  return out + "weder " + ValuesText(condition.values, "noch");
}

}  // namespace paramkey::rules
