// The two readings of text as a number; text is bytes of the code page, of which only the
// ASCII ones can be part of a number.
#pragma once

#include <optional>
#include <string_view>

namespace paramkey::text {

// Row numbers: the whole text must be a decimal number (optional sign, digits, optional
// fraction), nothing before or after it.
std::optional<double> StrictNumber(std::string_view text);

// Typed answers: blanks, tabs and line feeds anywhere are dropped; the number at the start
// is read (decimal with optional sign, fraction and exponent; &H hexadecimal, &O octal);
// whatever follows is ignored; no number at the start gives 0.
double LenientNumber(std::string_view text);

}  // namespace paramkey::text
