#include "error/user_error.h"

namespace paramkey::error {

std::string DisplayPath(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::string Quoted(std::string_view utf8) {
  std::string s = "„";
  s += utf8;
  s += "“";
  return s;
}

std::string QuotedPath(const std::filesystem::path& path) {
  return Quoted(DisplayPath(path));
}

UserError AboutFile(std::string_view subject, const std::filesystem::path& file,
                    std::string_view what) {
  std::string s(subject);
  s += ' ';
  s += QuotedPath(file);
  s += ' ';
  s += what;
  return UserError(s);
}

UserError AtLine(std::string_view fileKind, const std::filesystem::path& file, int line,
                 std::string_view what) {
  std::string s = "Fehler in der ";
  s += fileKind;
  s += ' ';
  s += QuotedPath(file);
  s += ", Zeile " + std::to_string(line) + ": ";
  s += what;
  return UserError(s);
}

UserError AboutParameter(std::string_view field, std::string_view nameUtf8, int entryRow,
                         std::string_view what) {
  std::string s(field);
  s += nameUtf8.empty() ? " des Parameters ohne Namen (Eintrag " + std::to_string(entryRow) + ")"
                        : " des Parameters " + Quoted(nameUtf8);
  s += ' ';
  s += what;
  return UserError(s);
}

}  // namespace paramkey::error
