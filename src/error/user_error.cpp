#include "error/user_error.h"

#include <cstdio>

namespace paramkey::error {

std::string DisplayPath(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return ValidUtf8(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
}

namespace {

// Windows-1252's characters for 80 … 9F (its five unassigned bytes as the C1 characters of
// their value), the table text/code_page.cpp holds, which this lowest layer cannot use.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong form, no surrogate,
// nothing above U+10FFFF.
size_t Utf8SequenceAt(std::string_view s, size_t at) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned first = b(at);
  if (first < 0x80) return 1;
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  if (b(at + 1) < low || b(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (b(at + i) < 0x80 || b(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    if (const size_t n = Utf8SequenceAt(bytes, i)) {
      s.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i++]);
    const char16_t c = b < 0xA0 ? kHighControls[b - 0x80] : b;  // A0 … FF as in Latin-1
    if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
    } else {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// A name or path may hold control characters (a NUL, ESC, BEL, or a C1 one such as OSC):
// shown raw they would cut the message short or drive the terminal, so they are written as
// [U+001B]. In UTF-8 a C1 character is the two bytes C2 80 … C2 9F.
std::string Escaped(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  const std::string_view utf8 = valid;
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
