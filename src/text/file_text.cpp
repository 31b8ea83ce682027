/*
 * Turns file bytes into message text: decoded by the active code page, converted to UTF-8, then
 * escaped or quoted.
 */
#include "text/file_text.h"

#include "error/user_error.h"
#include "text/code_page.h"

namespace paramkey::text {

std::string Shown(FileText text) {
  return error::Escaped(ToUtf8(Decode(text.Bytes())));
}

std::string Quoted(FileText text) {
  return error::Quoted(ToUtf8(Decode(text.Bytes())));
}

}  // namespace paramkey::text
