// What a file's bytes say about the encoding it was saved in. The files hold one byte per
// character (Windows-1252), but an editor on a desktop saves UTF-8 and Notepad's "Unicode"
// is UTF-16: read byte by byte, the first garbles every umlaut without a word, the second
// turns every character into two, one of them a zero byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace paramkey::text {

enum class Utf16 { LittleEndian, BigEndian };

struct Utf16Reading {
  Utf16 order;
  bool byteOrderMark;  // FF FE or FE FF at the start; else a zero byte in every other place
};

// Whether `bytes` are UTF-16: a byte-order mark, or two bytes at least with every byte in
// the odd places (little endian) or in the even places (big endian) zero.
std::optional<Utf16Reading> ReadsAsUtf16(std::string_view bytes);

// "UTF-16 (Little Endian)" and the like, with the byte-order mark when there is one.
const char* Utf16Name(Utf16 order);

// Where the first valid UTF-8 sequence of two bytes or more begins, a UTF-8 byte-order mark
// included; npos when there is none. Windows-1252 text seldom holds one: "Ã¶" is the reading
// of UTF-8's "ö".
size_t FirstUtf8Sequence(std::string_view bytes);

}  // namespace paramkey::text
