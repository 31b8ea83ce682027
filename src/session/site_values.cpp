/*
 * Fills parameter tables from the site's value rules and draws counter numbers into templates.
 * FillSiteValues reads the rules first and takes the context only when there are some; that
 * context later feeds DrawNumber. A draw runs in a fixed order: expand the template with 0, check
 * the result, take a number from the counter, then expand again with it. Refusals before the
 * counter is touched therefore use up no number.
 */
#include "session/site_values.h"

#include <ctime>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "platform/shared_counter.h"
#include "text/code_page.h"

namespace paramkey::session {
namespace fs = std::filesystem;

namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platforms take these arguments in opposite order; both fill the caller's own struct
  // rather than a shared static one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

std::string Utf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return {s.begin(), s.end()};
}

// A log field: one line, its fields apart by tabs, so that a tab or a line break in a
// folder's name cannot make a line of its own.
std::string LogField(std::string_view utf8) {
  return error::Escaped(utf8);
}

std::string LogLine(unsigned long long number, const rules::SiteContext& context) {
  const std::tm now = LocalNow();
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &now);
  return std::to_string(number) + "\t" + LogField(context.userUtf8) + "\t" +
         LogField(context.computerUtf8) + "\t" + time + "\t" +
         LogField(Utf8(context.workingDirectory));
}

}  // namespace

SiteValues FillSiteValues(data::ParamTables& tables, const fs::path& workingDirectory) {
  SiteValues site;
  site.rules = rules::ReadValueRules(tables);
  // Without rules the context keeps its defaults and the problem list stays empty.
  if (site.rules.Empty()) return site;
  site.context = rules::TakeSiteContext(workingDirectory);
  site.problems = rules::FillSiteValues(tables, site.rules.filled, site.context.values);
  return site;
}

DrawnNumber DrawNumber(std::string_view nameUtf8, const fs::path& counter,
                       const rules::Template& tmpl, const rules::SiteContext& context,
                       const rules::ValueOf& valueOf, std::chrono::milliseconds wait) {
  // Builds the error without throwing it. Its last sentence says that no number was drawn, so it
  // fits only before DrawFromCounter.
  auto refuse = [&](const std::string& why) {
    return error::UserError("Für den Parameter " + error::Quoted(nameUtf8) +
                            " kann keine Nummer gezogen werden: " + why +
                            " Es wurde keine Nummer gezogen.");
  };
  // Serves twice: 0 means there is no place for a number, anything else is the limit handed to the
  // counter.
  const unsigned long long largest = tmpl.LargestNumber();
  if (largest == 0)
    throw refuse("Die Vorlage " + error::Quoted(text::BytesToUtf8(tmpl.Source())) +
                 " der Regel „Nummer“ hat kein „#“ für die Nummer.");
  // The digits of a number never make a value the mapkey file refuses: a trial with 0 finds
  // every fault before a number is used up.
  const rules::Expansion trial = rules::Expand(tmpl, context.values, valueOf, 0);
  if (!trial.value) throw refuse(trial.problem);
  if (const auto refused = output::CheckValue(*trial.value))
    throw refuse("Der Wert der Regel „Nummer“ " + refused->message);

  const platform::CounterDraw drawn = platform::DrawFromCounter(
      counter, wait, largest, [&](unsigned long long number) { return LogLine(number, context); });
  const rules::Expansion filled = rules::Expand(tmpl, context.values, valueOf, drawn.number);
  DrawnNumber result;
  result.number = drawn.number;
  result.value = filled.value.value_or(std::string());
  result.status = "Nummer " + text::BytesToUtf8(result.value) + " gezogen";
  // A log problem does not undo the draw, so it joins the status instead of throwing.
  if (!drawn.logProblem.empty()) result.status += ". " + drawn.logProblem;
  return result;
}

}  // namespace paramkey::session
