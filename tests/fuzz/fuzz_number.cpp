// Both readings of text as a number on any text: no crash and no undefined behaviour; a
// strict number is also a lenient one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/code_page.h"
#include "text/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = paramkey::text::CodePage::Windows1252().Decode(
      std::string_view(reinterpret_cast<const char*>(data), size));
  const double lenient = paramkey::text::LenientNumber(text);
  if (const auto strict = paramkey::text::StrictNumber(text)) {
    if (std::isfinite(*strict) && std::isfinite(lenient) && *strict != lenient) std::abort();
  }
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  (void)paramkey::text::LenientNumber(units);
  (void)paramkey::text::StrictNumber(units);
  return 0;
}
