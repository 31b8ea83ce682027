#include "error/user_error.h"

#include <cstdio>

namespace paramkey::error {

std::string DisplayPath(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

// A name or path may hold control characters (a NUL, ESC, BEL): shown raw they would cut
// the message short or drive the terminal, so they are written as [U+001B].
std::string Quoted(std::string_view utf8) {
  std::string s = "„";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "[U+%04X]", b);
      s += buf;
    } else {
      s += c;
    }
  }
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
  // Piece by piece: GCC 12's release build takes a chain of "literal" + std::string for an
  // overlapping copy.
  s += ", Zeile ";
  s += std::to_string(line);
  s += ": ";
  s += what;
  return UserError(s);
}

UserError AboutParameter(std::string_view field, std::string_view nameUtf8, int entryRow,
                         std::string_view what) {
  std::string s(field);
  if (nameUtf8.empty()) {
    s += " des Parameters ohne Namen (Eintrag ";
    s += std::to_string(entryRow);
    s += ')';
  } else {
    s += " des Parameters ";
    s += Quoted(nameUtf8);
  }
  s += ' ';
  s += what;
  return UserError(s);
}

}  // namespace paramkey::error
