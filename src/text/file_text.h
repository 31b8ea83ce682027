// Text from a file on its way into a message. A site's file may hold any byte, ESC, BEL and
// NUL included; printed raw, a list value or a pattern could set an administrator's terminal
// title, clear the screen or hide lines of the check's own output. So file bytes become
// message text in one way only: decoded through the code page and every control character
// written as [U+001B]. No other function turns a file's bytes into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace paramkey::text {

class FileText {
 public:
  explicit constexpr FileText(std::string_view bytes) : bytes_(bytes) {}
  constexpr std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// The bytes as UTF-8 through the active code page, each control character (C0, DEL and the
// code page's C1 ones) as [U+001B].
std::string Shown(FileText text);
// „text“, as every message quotes a name or a value.
std::string Quoted(FileText text);

}  // namespace paramkey::text
