// Both readings of text as a number on any text: no crash and no undefined behaviour; a
// strict number is also a lenient one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double lenient = paramkey::text::LenientNumber(text);
  if (const auto strict = paramkey::text::StrictNumber(text)) {
    if (std::isfinite(*strict) && std::isfinite(lenient) && *strict != lenient) std::abort();
  }
  return 0;
}
