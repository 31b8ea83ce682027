#include "ui/value_hints.h"

#include <algorithm>

#include "output/field_rules.h"
#include "output/type_fit.h"
#include "text/case_fold.h"
#include "text/code_page.h"

namespace paramkey::ui {
namespace {

constexpr char16_t kCommaHint[] =
    u"Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5).";

std::u16string Shown(std::string_view value) {
  return value.empty() ? u"(leer)" : text::Decode(value);
}

}  // namespace

// The type's rule is output::FitOfType, the one the check warns by; here only its words.
std::u16string TypeHint(std::string_view type, std::string_view value) {
  switch (output::FitOfType(type, value)) {
    case output::TypeFit::Fits:
      return {};
    case output::TypeFit::NotWhole:
      return u"Erwartet wird eine ganze Zahl, z. B. 12.";
    case output::TypeFit::NotReal:
      return u"Erwartet wird eine Zahl, z. B. 12.5.";
    case output::TypeFit::DecimalComma:
      if (text::SameIgnoringCase(output::TrimBlanks(type), "INTEGER"))
        return std::u16string(u"Erwartet wird eine ganze Zahl.\n") + kCommaHint;
      return kCommaHint;
    case output::TypeFit::NotYesNo:
      return u"Erwartet wird YES oder NO.";
  }
  return {};
}

ValueMarks MarksOf(const rules::HeldRules& held, std::string_view type, std::string_view value,
                   std::optional<std::string_view> listed) {
  ValueMarks marks;
  if (const auto lock = rules::LockText(held, listed)) marks.lock = text::FromUtf8(*lock);
  if (const rules::Rule* help = held[rules::RuleKind::Hilfe]) marks.help = text::Decode(help->text);
  if (const auto problem = output::CheckValue(value)) {
    marks.refusal = u"Der Wert " + text::FromUtf8(problem->message);
    return marks;
  }
  marks.type = TypeHint(type, value);
  marks.rule = text::FromUtf8(rules::BrokenRule(held, type, value));
  return marks;
}

Mark ValueMarks::Level() const {
  if (!refusal.empty()) return Mark::Refused;
  // The help does not count: a value with nothing but help stays unmarked.
  return type.empty() && rule.empty() ? Mark::None : Mark::Doubt;
}

namespace {

std::u16string LinesOf(std::initializer_list<const std::u16string*> parts) {
  std::u16string lines;
  for (const std::u16string* line : parts) {
    // Skipping empty parts keeps blank lines out of the result.
    if (line->empty()) continue;
    if (!lines.empty()) lines += u'\n';
    lines += *line;
  }
  return lines;
}

}  // namespace

std::u16string ValueMarks::Reason() const {
  return LinesOf({&refusal, &type, &rule});
}

std::u16string ValueMarks::Lines() const {
  return LinesOf({&lock, &refusal, &type, &rule, &help});
}

ValueOrigin OriginOf(std::string_view value, const ValueSources& sources) {
  // Texts are compared, not numbers: "12.50" against a listed "12.5" counts as typed. The listing
  // wins when both sources match.
  if (sources.listed && value == *sources.listed) return ValueOrigin::Listing;
  if (sources.preset && value == *sources.preset) return ValueOrigin::Preset;
  return ValueOrigin::Typed;
}

std::u16string OriginText(std::string_view value, const ValueSources& sources) {
  const ValueOrigin origin = OriginOf(value, sources);
  std::u16string out = origin == ValueOrigin::Listing ? u"Aus dem Modell"
                       : origin == ValueOrigin::Preset
                           ? (sources.presetTemplate ? u"Vorbelegung aus param.dat: " +
                                                           text::Decode(*sources.presetTemplate)
                                                     : u"Vorgabe aus param.dat")
                           : u"In diesem Lauf eingegeben";
  std::u16string others;
  const auto add = [&others](const char16_t* what, std::string_view shown) {
    if (!others.empty()) others += u" · ";
    others += what + Shown(shown);
  };
  if (sources.listed && origin != ValueOrigin::Listing) add(u"Im Modell: ", *sources.listed);
  if (sources.preset && origin != ValueOrigin::Preset) add(u"Vorgabe: ", *sources.preset);
  if (!others.empty()) out += u"\n" + others;
  return out;
}

}  // namespace paramkey::ui
