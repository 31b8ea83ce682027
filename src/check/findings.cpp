#include "check/findings.h"

#include <utility>

#include "text/code_page.h"

namespace paramkey::check {

void Findings::StartFile(std::string file) {
  file_ = std::move(file);
  report_.files.push_back(file_);
}

void Findings::Add(int line, int column, Code code, std::string_view name, std::string message) {
  // Decoded, not escaped: the name stands only in JSON and SARIF, whose strings escape
  // every control character themselves.
  report_.findings.push_back(
      {file_, line, column, code, text::ToUtf8(text::Decode(name)), std::move(message)});
}

}  // namespace paramkey::check
