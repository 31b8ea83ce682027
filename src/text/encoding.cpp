/*
 * Judges an encoding from the raw bytes without converting them. ReadsAsUtf16 looks at the whole
 * text for a pattern of zeros unless a byte-order mark settles it first; FirstUtf8Sequence walks
 * forward and lets SequenceAt check each possible lead byte. The two are independent and keep no
 * state.
 */
#include "text/encoding.h"

#include "text/byte_scan.h"

namespace paramkey::text {
namespace {

bool ZeroInEveryOtherPlace(std::string_view bytes, size_t first) {
  for (size_t i = first; i < bytes.size(); i += 2)
    if (bytes[i] != '\0') return false;
  return true;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of two bytes or more at `i`, else 0: no overlong
// form, no surrogate, nothing past U+10FFFF.
size_t SequenceAt(std::string_view bytes, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 would spell the surrogate
    // U+D800.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(at(i + k))) return 0;
  return length;
}

}  // namespace

std::optional<Utf16Reading> ReadsAsUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16Reading{Utf16::LittleEndian, true};
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16Reading{Utf16::BigEndian, true};
  // 41 00 42 00 matches here. Bytes that are all zero match both patterns and count as little
  // endian, because this test runs first.
  if (ZeroInEveryOtherPlace(bytes, 1)) return Utf16Reading{Utf16::LittleEndian, false};
  if (ZeroInEveryOtherPlace(bytes, 0)) return Utf16Reading{Utf16::BigEndian, false};
  return std::nullopt;
}

const char* Utf16Name(Utf16 order) {
  return order == Utf16::LittleEndian ? "UTF-16 (Little Endian)" : "UTF-16 (Big Endian)";
}

size_t FirstUtf8Sequence(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // Eight ASCII bytes begin no sequence.
    if (i + 8 <= bytes.size() && (scan::Word(bytes.data() + i) & scan::kHighs) == 0) {
      i += 8;
      continue;
    }
    // Below 0xC2 no sequence can begin, which saves the call. After a failure one byte is passed,
    // not more: in C3 C3 B6 the sequence begins at index 1.
    if (static_cast<unsigned char>(bytes[i]) >= 0xC2 && SequenceAt(bytes, i) > 0) return i;
    ++i;
  }
  return std::string_view::npos;
}

}  // namespace paramkey::text
