// The code page both ways: every byte comes back as itself, every character the page holds
// comes back as itself, and UTF-8 conversion survives any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& page = paramkey::text::CodePage::Windows1252();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::u16string decoded = page.Decode(bytes);
  if (decoded.size() != bytes.size()) std::abort();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = page.Encode(decoded[i]);
    if (!b || *b != static_cast<unsigned char>(bytes[i])) std::abort();
  }

  // The same bytes read as UTF-16 units: what encodes must decode to the same unit.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  for (const char16_t unit : units)
    if (const auto b = page.Encode(unit); b && page.Decode(*b) != unit) std::abort();

  const std::string utf8 = paramkey::text::ToUtf8(units);
  (void)paramkey::text::FromUtf8(bytes);
  (void)paramkey::text::FromUtf8(utf8);
  for (size_t i = 0; i < units.size(); ++i) (void)paramkey::text::CharacterName(units, i);
  return 0;
}
