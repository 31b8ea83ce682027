// The Windows system code page as a table of 256 characters, for text::CodePage.
#pragma once

#include <array>
#include <optional>

namespace paramkey::text {

// The characters of the Windows code page `codePage` (a GetACP() value) when it is a
// single-byte page; nothing for a multi-byte one (East Asian systems), where the caller
// stays with Windows-1252. A byte that the page leaves unassigned, or that only repeats a
// character of another byte, takes its Windows-1252 character instead, so that every byte
// stands for its own character and round-trips. Only on Windows; elsewhere always nothing.
std::optional<std::array<char16_t, 256>> SingleByteCodePageTable(unsigned codePage);

}  // namespace paramkey::text
