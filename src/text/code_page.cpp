/*
 * Converts between code page bytes, UTF-16 and UTF-8, and classifies single bytes. A CodePage
 * derives its reverse, capital and letter tables once from 256 characters, so later queries are
 * plain array reads. The free Decode and Encode and the byte form of CharacterName go through one
 * process-wide active page, which has to be set before text is converted. Encoding gives nothing
 * at all if one unit has no byte, whereas the UTF-8 conversions put U+FFFD for a lone surrogate or
 * a broken sequence and carry on.
 */
#include "text/code_page.h"

#include <cassert>
#include <cstdio>

#include "text/case_fold.h"

namespace paramkey::text {
namespace {

constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

std::array<char16_t, 256> Table1252() {
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(b);
  // Outside 80 to 9F a byte equals its character's number; only this block differs, so 0x80
  // becomes U+20AC.
  for (int b = 0; b < 32; ++b) t[0x80 + b] = kHigh1252[b];
  return t;
}

// Not owned; null stands for Windows-1252, so lookups work before a page is set.
const CodePage* active = nullptr;

bool IsLetterCharacter(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;  // not × and ÷
  if (c >= 0x0386 && c <= 0x03FF) return c != 0x0387 && c != 0x03F6;  // Greek, not its signs
  if (c >= 0x0400 && c <= 0x04FF) return c < 0x0482 || c > 0x0489;    // Cyrillic, not signs
  return false;
}

}  // namespace

// The reverse table has an entry for every 16-bit unit, so lookups need no bounds check; int16_t
// holds -1 beside the bytes 0 to 255.
CodePage::CodePage(const std::array<char16_t, 256>& characters)
    : toChar_(characters), toByte_(0x10000, -1) {
  for (int b = 0; b < 256; ++b) {
    assert(toByte_[toChar_[b]] < 0 && "two bytes share a character");
    toByte_[toChar_[b]] = static_cast<int16_t>(b);
  }
  // Needs the finished reverse table, because Encode reads it. In Windows-1252, E4 (ä) folds to
  // U+00C4 and so to byte C4; where the page lacks the capital, the byte folds to itself.
  for (int b = 0; b < 256; ++b) {
    const auto folded = Encode(FoldCase(toChar_[b]));
    fold_[b] = folded ? *folded : static_cast<unsigned char>(b);
    letter_[b] = IsLetterCharacter(toChar_[b]);
  }
}

const CodePage& CodePage::Windows1252() {
  static const CodePage kPage(Table1252());
  return kPage;
}

std::u16string CodePage::Decode(std::string_view bytes) const {
  std::u16string out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = toChar_[static_cast<unsigned char>(bytes[i])];
  return out;
}

std::optional<std::string> CodePage::Encode(std::u16string_view text) const {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const int16_t b = toByte_[text[i]];
    if (b < 0) return std::nullopt;
    out[i] = static_cast<char>(b);
  }
  return out;
}

size_t CodePage::FindUnencodable(std::u16string_view text) const {
  for (size_t i = 0; i < text.size(); ++i)
    if (toByte_[text[i]] < 0) return i;
  return std::u16string_view::npos;
}

std::u16string Decode(std::string_view bytes) {
  return ActiveCodePage().Decode(bytes);
}
std::optional<std::string> Encode(std::u16string_view text) {
  return ActiveCodePage().Encode(text);
}

const CodePage& ActiveCodePage() {
  return active ? *active : CodePage::Windows1252();
}
void SetActiveCodePage(const CodePage& page) {
  active = &page;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // step of i passes the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an impossible lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so c
    // runs 0x2, 0x82, 0x20AC.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      // Only the lead is passed over, so the bytes after it are read afresh: E2 41 42 gives
      // U+FFFD, then "AB".
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string CharacterName(std::string_view bytes, size_t position) {
  // One byte is one UTF-16 unit, so a view of length 1 is enough; `position` must lie inside
  // `bytes`.
  const char16_t c = ActiveCodePage().Decode(static_cast<unsigned char>(bytes[position]));
  return CharacterName(std::u16string_view(&c, 1), 0);
}

// A lone surrogate keeps its own number here, as in U+D83D, unlike in ToUtf8.
std::string CharacterName(std::u16string_view text, size_t position) {
  char32_t c = text[position];
  if (c >= 0xD800 && c < 0xDC00 && position + 1 < text.size() && text[position + 1] >= 0xDC00 &&
      text[position + 1] < 0xE000)
    c = 0x10000 + ((c - 0xD800) << 10) + (text[position + 1] - 0xDC00);
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace paramkey::text
