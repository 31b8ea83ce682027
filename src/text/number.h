// The readings of text as a number; text is bytes of the code page, of which only the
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

// A parameter's value as the CAD system reads a number: the whole text is [sign] digits
// [. digits] [e [sign] digits] with a digit somewhere before the exponent ("12", "-12.5",
// ".5", "12.", "1.5e3"), nothing before or after it. The type marks take the same form.
std::optional<double> CadNumber(std::string_view text);
// The commonest slip, which the type marks name: one decimal comma where the point would
// make a CadNumber ("12,5"), read as that number.
std::optional<double> CommaNumber(std::string_view text);

}  // namespace paramkey::text
