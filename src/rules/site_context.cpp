/*
 * Gathers what templates may ask about user, machine, folder and date, and turns each text into
 * code page bytes or a German reason for having none. TakeSiteContext passes its three texts
 * through ContextValueOf, which tests in turn for empty, unencodable and refused. A failure is
 * kept in the value instead of being raised, so it matters only to a template that names that
 * value. CounterPath stands apart and only resolves a path.
 */
#include "rules/site_context.h"

#include <ctime>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "platform/system_context.h"
#include "text/code_page.h"

namespace paramkey::rules {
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
  // "jobs/A17/" has an empty filename(), so its parent "jobs/A17" supplies "A17".
  fs::path name = directory.filename();
  if (name.empty()) name = directory.parent_path().filename();
  // Dots name no folder, so the file system resolves them. If that fails, the error code overload
  // returns an empty path and ContextValueOf reports the name as unknown.
  if (name == "." || name == "..") {
    std::error_code ec;
    name = fs::weakly_canonical(directory, ec).filename();
  }
  return Utf8(name);
}

}  // namespace

ContextValue ContextValueOf(std::string_view what, std::string_view utf8) {
  ContextValue value;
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
  // tm_mon counts from 0 and tm_year from 1900: 5 and 124 become 6 and 2024.
  context.values.month = today.tm_mon + 1;
  context.values.year = today.tm_year + 1900;
  return context;
}

fs::path CounterPath(std::string_view bytes, const fs::path& definitionFile) {
  fs::path counter(text::Decode(bytes));
  if (counter.is_relative()) counter = definitionFile.parent_path() / counter;
  return counter;
}

}  // namespace paramkey::rules
