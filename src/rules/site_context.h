// The context a template reads, taken once at start-up: the login name, the computer's
// name, the last part of the working directory's path, today's date. A value the code page
// cannot hold, or that holds a character the mapkey file refuses, gives no value and says
// why. The UTF-8 names and the folder stay for the counter's log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "rules/template.h"

namespace paramkey::rules {

struct SiteContext {
  TemplateContext values;  // what {:Benutzer} and the others give
  std::string userUtf8;    // for the counter's log, as the system names them
  std::string computerUtf8;
  std::filesystem::path workingDirectory;
};

SiteContext TakeSiteContext(const std::filesystem::path& workingDirectory);

// The context value of `utf8` for a template: its bytes in the code page, or why there are
// none. `what` names it in the message: "Der Benutzername".
ContextValue ContextValueOf(std::string_view what, std::string_view utf8);

// The counter a Nummer rule names (bytes of param.dat, "S:\\cad\\nummern.txt"): a relative
// path is taken beside the definition file, never in the working directory, which is
// another for every model and would give each its own numbers.
std::filesystem::path CounterPath(std::string_view bytes,
                                  const std::filesystem::path& definitionFile);

}  // namespace paramkey::rules
