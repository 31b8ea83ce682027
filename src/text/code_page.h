// Text layer: the byte <-> character boundary and the two readings of text as a number.
//
// The core holds text as UTF-16 (std::u16string). Files hold one byte per character; a
// CodePage turns each byte into one character and back, so that every byte read from a
// file is written back unchanged. The active code page is Windows-1252 unless the program
// sets another single-byte one at start (the Windows build takes the system's ANSI code
// page).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paramkey::text {

class CodePage {
 public:
  // Windows-1252, with the five bytes it leaves unassigned (81, 8D, 8F, 90, 9D) standing
  // for the control characters of the same value.
  static const CodePage& Windows1252();
  // A single-byte code page from its 256 characters; two bytes must not share a character.
  explicit CodePage(const std::array<char16_t, 256>& characters);

  char16_t Decode(unsigned char byte) const { return toChar_[byte]; }
  std::u16string Decode(std::string_view bytes) const;
  // Appends the bytes of `text`, every unit of which the page must hold (checked before).
  void AppendEncoded(std::u16string_view text, std::string& out) const {
    const size_t at = out.size();
    out.resize(at + text.size());
    for (size_t i = 0; i < text.size(); ++i) out[at + i] = static_cast<char>(toByte_[text[i]]);
  }
  // The byte for a UTF-16 unit, or nothing when the code page has no such character.
  std::optional<unsigned char> Encode(char16_t unit) const {
    const int16_t b = toByte_[unit];
    if (b < 0) return std::nullopt;
    return static_cast<unsigned char>(b);
  }

 private:
  std::array<char16_t, 256> toChar_;
  std::vector<int16_t> toByte_;  // indexed by UTF-16 unit, -1 where no byte
};

const CodePage& ActiveCodePage();
// Called once at start, before any file is read; the page must live until exit.
void SetActiveCodePage(const CodePage& page);

// For messages and the terminal.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// "U+20AC"; a surrogate pair is named by the one character it stands for.
std::string CharacterName(std::u16string_view text, size_t position);

}  // namespace paramkey::text
