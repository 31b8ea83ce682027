// The one encoding fault the readers refuse a whole file for: UTF-16, where every character
// is two bytes and reading on would only list zero bytes. Both readers word it alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paramkey::data {

// What follows the file's name in the message ("ist in UTF-16 … gespeichert …"), or
// nothing when the bytes are not UTF-16.
std::optional<std::string> Utf16Fault(std::string_view bytes);

}  // namespace paramkey::data
