// Text layer: the byte <-> character boundary, case, and the two readings of text as a number.
//
// The core holds text as the bytes of its file (std::string, std::string_view): the files
// hold one byte per character, and every byte read is written back unchanged. Characters
// exist only where a person reads or types: the windows (UTF-16) and the messages (UTF-8).
// A CodePage turns each byte into one character and back, and says what a byte is where a
// rule needs to know (its capital, whether it is a letter or a no-break space). The active code
// page is Windows-1252 unless the program sets another single-byte one at start (the Windows build
// takes the system's ANSI code page).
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
  // The byte for a UTF-16 unit, or nothing when the code page has no such character.
  std::optional<unsigned char> Encode(char16_t unit) const {
    const int16_t b = toByte_[unit];
    if (b < 0) return std::nullopt;
    return static_cast<unsigned char>(b);
  }
  // The bytes of `text`, or nothing when a unit has no byte here.
  std::optional<std::string> Encode(std::u16string_view text) const;
  // Where the first unit without a byte stands, or npos.
  size_t FindUnencodable(std::u16string_view text) const;

  // The byte of the byte's capital (case_fold.h says which letters have one); itself when
  // it has none.
  unsigned char Fold(unsigned char byte) const { return fold_[byte]; }
  // A control character: C0, DEL or C1. In Windows-1252 the C1 ones are the five bytes it
  // leaves unassigned; another code page says for itself.
  bool IsControl(unsigned char byte) const {
    const char16_t c = toChar_[byte];
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
  }
  // The CAD system skips a no-break space like a blank.
  bool IsNoBreakSpace(unsigned char byte) const { return toChar_[byte] == u'\u00A0'; }
  // A Latin, Greek or Cyrillic letter (A to Z, a to z, the umlauts, ß and the other
  // accented letters of the Windows code pages); not a digit, sign, blank, or the ordinal
  // and micro signs.
  bool IsLetter(unsigned char byte) const { return letter_[byte]; }

 private:
  std::array<char16_t, 256> toChar_;
  std::vector<int16_t> toByte_;  // indexed by UTF-16 unit, -1 where no byte
  std::array<unsigned char, 256> fold_;
  std::array<bool, 256> letter_;
};

const CodePage& ActiveCodePage();
// Called once at start, before any file is read; the page must live until exit.
void SetActiveCodePage(const CodePage& page);

// For messages and the terminal.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// A file's bytes as a person sees them, through the active code page, on the screen. For a
// message, text::Shown (file_text.h) also writes the control characters out.
std::u16string Decode(std::string_view bytes);
// What a person typed, as the bytes the files hold; nothing when the code page lacks one of
// its characters.
std::optional<std::string> Encode(std::u16string_view text);

// "U+20AC"; a surrogate pair is named by the one character it stands for.
std::string CharacterName(std::u16string_view text, size_t position);
// The character of byte `position`, named the same way.
std::string CharacterName(std::string_view bytes, size_t position);

}  // namespace paramkey::text
