// The session's part in the values the site fills in: the context a template reads, taken
// once at start-up, and drawing the next number of the site's counter into a Nummer's
// template (the window's "Nächste Nummer ziehen", and the test program that draws at once
// from many processes).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "data/param_tables.h"
#include "rules/site_context.h"
#include "rules/value_rules.h"

namespace paramkey::session {

// How long a draw waits for a counter that another holds.
inline constexpr std::chrono::milliseconds kCounterWait{10'000};

struct SiteContext {
  rules::TemplateContext values;  // what {:Benutzer} and the others give
  std::string userUtf8;           // for the counter's log, as the system names them
  std::string computerUtf8;
  std::filesystem::path workingDirectory;
};

// The context of this run, taken now: the login name, the computer's name, the last part of
// `workingDirectory`, today's date. A value the code page cannot hold, or that holds a
// character the mapkey file refuses, gives no value and says why.
SiteContext TakeSiteContext(const std::filesystem::path& workingDirectory);

// The context value of `utf8` for a template: its bytes in the code page, or why there are
// none. `what` names it in the message: "Der Benutzername".
rules::ContextValue ContextValueOf(std::string_view what, std::string_view utf8);

// What start-up knows of the values the site fills in, for the window: the context as it
// was taken, the rules that give values, and why a parameter kept what it had.
struct SiteValues {
  rules::SiteContext context;
  rules::ValueRules rules;
  std::vector<rules::FillProblem> problems;
};

// The one place where start-up reads the rules that give values and fills the tables by
// them (after classification and completion): --batch, the windows and the check all come
// here. Without such rules nothing is taken and nothing changes.
SiteValues FillSiteValues(data::ParamTables& tables, const std::filesystem::path& workingDirectory);

struct DrawnNumber {
  std::string value;  // the template's result, bytes of the code page
  unsigned long long number = 0;
  std::string status;  // "Nummer 4711-00043 gezogen", and what went wrong with the log
};

// Draws the next number from `counter` and puts it into `tmpl`'s "#" runs. The template is
// tried first, so that a template that gives no value (an unknown name, a context value
// missing, a result the mapkey file refuses) or has no "#" draws nothing. Throws a UserError
// that names the counter and the reason, or the parameter `nameUtf8`; nothing is drawn then,
// except where the counter was written but could not be flushed (the message says so).
DrawnNumber DrawNumber(std::string_view nameUtf8, const std::filesystem::path& counter,
                       const rules::Template& tmpl, const rules::SiteContext& context,
                       const rules::ValueOf& valueOf,
                       std::chrono::milliseconds wait = kCounterWait);

}  // namespace paramkey::session
