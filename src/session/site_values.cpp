#include "session/site_values.h"

#include <ctime>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "platform/shared_counter.h"
#include "platform/system_context.h"
#include "text/code_page.h"

namespace paramkey::session {
namespace fs = std::filesystem;

namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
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

// The folder's own name; for a path that ends in a separator, the name before it.
std::string LastPart(const fs::path& directory) {
  fs::path name = directory.filename();
  if (name.empty()) name = directory.parent_path().filename();
  if (name == "." || name == "..") name = fs::weakly_canonical(directory).filename();
  return Utf8(name);
}

// A log field: one line, its fields apart by tabs, so that a tab or a line break in a
// folder's name cannot make a line of its own.
std::string LogField(std::string_view utf8) {
  return error::Escaped(utf8);
}

std::string LogLine(unsigned long long number, const SiteContext& context) {
  const std::tm now = LocalNow();
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &now);
  return std::to_string(number) + "\t" + LogField(context.userUtf8) + "\t" +
         LogField(context.computerUtf8) + "\t" + time + "\t" +
         LogField(Utf8(context.workingDirectory));
}

}  // namespace

rules::ContextValue ContextValueOf(std::string_view what, std::string_view utf8) {
  rules::ContextValue value;
  if (utf8.empty()) {
    value.problem = std::string(what) + " ist unbekannt: Das System nennt keinen.";
    return value;
  }
  const std::u16string characters = text::FromUtf8(utf8);
  std::optional<std::string> bytes = text::Encode(characters);
  if (!bytes) {
    const size_t at = text::ActiveCodePage().FindUnencodable(characters);
    value.problem = std::string(what) + " " + error::Quoted(utf8) + " enthält das Zeichen " +
                    text::CharacterName(characters, at) +
                    ", das die Codepage der Parameterdateien nicht kennt.";
    return value;
  }
  // Its characters only: a "#" first is judged in the value the template gives, where the
  // context value may stand anywhere.
  if (const auto refused = output::CheckValue("x" + *bytes)) {
    value.problem = std::string(what) + " " + error::Quoted(utf8) + " " + refused->message;
    return value;
  }
  value.bytes = std::move(bytes);
  return value;
}

SiteContext TakeSiteContext(const fs::path& workingDirectory) {
  SiteContext context;
  context.userUtf8 = platform::LoginName();
  context.computerUtf8 = platform::ComputerName();
  context.workingDirectory = workingDirectory;
  context.values.user = ContextValueOf("Der Benutzername", context.userUtf8);
  context.values.computer = ContextValueOf("Der Rechnername", context.computerUtf8);
  context.values.folder =
      ContextValueOf("Der Name des Arbeitsverzeichnisses", LastPart(workingDirectory));
  const std::tm today = LocalNow();
  context.values.day = today.tm_mday;
  context.values.month = today.tm_mon + 1;
  context.values.year = today.tm_year + 1900;
  return context;
}

DrawnNumber DrawNumber(std::string_view nameUtf8, const fs::path& counter,
                       const rules::Template& tmpl, const SiteContext& context,
                       const rules::ValueOf& valueOf, std::chrono::milliseconds wait) {
  auto refuse = [&](const std::string& why) {
    return error::UserError("Für den Parameter " + error::Quoted(nameUtf8) +
                            " kann keine Nummer gezogen werden: " + why +
                            " Es wurde keine Nummer gezogen.");
  };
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
  if (!drawn.logProblem.empty()) result.status += ". " + drawn.logProblem;
  return result;
}

}  // namespace paramkey::session
