/*
 * Appends findings to the caller's report, each stamped with the file last started or resumed, so
 * StartFile must come before the first Add.
 */
#include "check/findings.h"

#include <utility>

#include "text/code_page.h"

namespace paramkey::check {

void Findings::StartFile(std::string file) {
  file_ = std::move(file);
  report_.files.push_back(file_);
}

void Findings::Add(int line, int column, Code code, std::string_view name, std::string message) {
  // The name arrives as raw bytes and is converted here; the message must already be UTF-8.
  report_.findings.push_back({file_, line, column, code, Utf8(name), std::move(message)});
}

std::string Utf8(std::string_view bytes) {
  return text::BytesToUtf8(bytes);
}

}  // namespace paramkey::check
