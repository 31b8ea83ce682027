// What every mapkey file must look like, whatever went in: lines ended by CR LF and nothing
// else, no control character (C0 but tab, DEL, C1), the field count of each line's template, no
// field that leads with "#" except the writer's own commands and the "#" it puts before a type or a
// name, and each name once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace paramkey::fuzz {

// One written parameter as the macro must hold it, in the code page's bytes.
struct Expected {
  std::string name, value;
  bool designate = false;
};

// Aborts, so that the fuzzer keeps the input, when `macro` breaks any of the above or does
// not hold exactly `expected`, in its order.
void CheckMacroShape(std::string_view macro, const std::vector<Expected>& expected);

}  // namespace paramkey::fuzz
