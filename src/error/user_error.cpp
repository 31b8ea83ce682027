#include "error/user_error.h"

#include <cstdio>

namespace paramkey::error {

std::string DisplayPath(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

// A name or path may hold control characters (a NUL, ESC, BEL, or a C1 one such as OSC):
// shown raw they would cut the message short or drive the terminal, so they are written as
// [U+001B]. In UTF-8 a C1 character is the two bytes C2 80 … C2 9F.
std::string Escaped(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned code = 0x100;  // none
    if (b < 0x20 || b == 0x7F) {
      code = b;
    } else if (b == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        code = next;
        ++i;
      }
    }
    if (code == 0x100) {
      s += utf8[i];
    } else {
      char buf[12];
      std::snprintf(buf, sizeof buf, "[U+%04X]", code);
      s += buf;
    }
  }
  return s;
}

std::string Quoted(std::string_view utf8) {
  std::string s = "„";
  s += Escaped(utf8);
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
