// What may go into a field of the mapkey file. The CAD system reads ";" as the end of a
// field and a field that starts with "#" as a menu command, so such text would run commands
// in the designer's session; a line break or another control character would break the
// file. The writer refuses such a field, and the administrator's check finds it in the
// definition file: both ask here, so the rule is written once. Fields are the bytes of their
// file; the active code page says which byte is a no-break space.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace paramkey::output {

enum class FieldFault {
  Semicolon,
  LineBreak,
  ControlCharacter,  // C0 other than tab, CR and LF; DEL; C1 (code_page.h)
  LeadingHash,       // "#" first, after blanks, tabs or no-break spaces
  EmptyName,
  UnknownType,  // none of the CAD system's four type words
};

struct FieldProblem {
  FieldFault fault;
  size_t position;      // the byte of the field where the fault is
  std::string message;  // German, to follow "Der Wert des Parameters „X“ "
};

// A parameter's name: the value rules, and it must not be empty.
std::optional<FieldProblem> CheckName(std::string_view name);
// A value (or the default that becomes one).
std::optional<FieldProblem> CheckValue(std::string_view value);
// A type: the character rules, then one of STRING, INTEGER, REAL NUMBER, YES NO in any case,
// with blanks around it. The writer puts its own "#" in front of it.
std::optional<FieldProblem> CheckType(std::string_view type);

// Letters A to Z and a to z, digits and "_": what the CAD system surely takes in a parameter
// name (others it may refuse on playback). The check and "Neuer Parameter" both ask here.
constexpr bool IsPlainNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsPlainName(std::string_view name);

// The type as the writer writes it: without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace paramkey::output
