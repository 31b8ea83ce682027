// Searches over a file's bytes eight at a time (one 64-bit word, tested with carries), for
// the readers and the field rules, which pass over long runs of bytes that need nothing:
// a listing's padding blanks, a value's ordinary characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace paramkey::text {
namespace scan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t Word(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of each byte that is 0; the lowest one set marks the first such byte exactly
// (a false mark can only follow a true one, through the borrow).
constexpr uint64_t ZeroBytes(uint64_t word) {
  return (word - kOnes) & ~word & kHighs;
}
// The same for each byte below `limit` (at most 0x80).
constexpr uint64_t BytesBelow(uint64_t word, unsigned char limit) {
  return (word - kOnes * limit) & ~word & kHighs;
}
// The high bit of each byte that is not 0, every one exact.
constexpr uint64_t NonZeroBytes(uint64_t word) {
  return (((word & ~kHighs) + ~kHighs) | word) & kHighs;
}

// The first byte of a word that `marks` marks (which must be nonzero); little-endian.
inline size_t FirstMarked(uint64_t marks) {
  return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
}

// The first position in [from, to) whose byte `test` takes, else `to`; `marks(word)` marks
// the bytes of a word that `test` takes.
template <class Marks, class Test>
size_t FindFirst(std::string_view bytes, size_t from, size_t to, Marks marks, Test test) {
  while (from + 8 <= to) {
    if (const uint64_t m = marks(Word(bytes.data() + from))) return from + FirstMarked(m);
    from += 8;
  }
  while (from < to && !test(static_cast<unsigned char>(bytes[from]))) ++from;
  return from;
}

constexpr uint64_t Every(char c) {
  return kOnes * static_cast<unsigned char>(c);
}

}  // namespace scan

// The first position in [from, to) of `bytes` whose byte is not `c`, else `to`.
inline size_t SkipByte(std::string_view bytes, size_t from, size_t to, char c) {
  return scan::FindFirst(
      bytes, from, to, [all = scan::Every(c)](uint64_t w) { return scan::NonZeroBytes(w ^ all); },
      [c](unsigned char b) { return b != static_cast<unsigned char>(c); });
}

// The first position in [from, to) of `bytes` whose byte is `a` or `b`, else `to`.
inline size_t FindEither(std::string_view bytes, size_t from, size_t to, char a, char b) {
  return scan::FindFirst(
      bytes, from, to,
      [as = scan::Every(a), bs = scan::Every(b)](uint64_t w) {
        return scan::ZeroBytes(w ^ as) | scan::ZeroBytes(w ^ bs);
      },
      [a, b](unsigned char x) {
        return x == static_cast<unsigned char>(a) || x == static_cast<unsigned char>(b);
      });
}

// The first position of `bytes` whose byte is a C0 control character (tab included) or
// `c`, else its size.
inline size_t FindControlOr(std::string_view bytes, char c) {
  return scan::FindFirst(
      bytes, 0, bytes.size(),
      [cs = scan::Every(c)](uint64_t w) {
        return scan::BytesBelow(w, 0x20) | scan::ZeroBytes(w ^ cs);
      },
      [c](unsigned char x) { return x < 0x20 || x == static_cast<unsigned char>(c); });
}

// The first position of `bytes` from `from` whose byte is not printable ASCII (0x20 to
// 0x7E: every single-byte code page agrees on those) or is `c`, else its size: what lies
// before it holds no control character under any code page.
inline size_t FindNotPrintableOr(std::string_view bytes, size_t from, char c) {
  return scan::FindFirst(
      bytes, from, bytes.size(),
      [cs = scan::Every(c), dels = scan::Every('\x7F')](uint64_t w) {
        return scan::BytesBelow(w, 0x20) | (w & scan::kHighs) | scan::ZeroBytes(w ^ cs) |
               scan::ZeroBytes(w ^ dels);
      },
      [c](unsigned char x) { return x < 0x20 || x >= 0x7F || x == static_cast<unsigned char>(c); });
}

}  // namespace paramkey::text
