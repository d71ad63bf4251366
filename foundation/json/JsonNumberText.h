#pragma once
// The game's number texts: single values with up to 7 and double values with up to 15 significant
// digits, scientific form ("1E+20", "1E-05") when the decimal exponent is below -4 or reaches the
// digit count. Locale-free. The largest doubles, whose 15-digit rounding would pass the double
// range, are rounded toward zero.
#include <cstddef>

namespace Vantor::Data::Json {

// Writes into out (at least 48 bytes) and returns the length. NaN and infinities give "NaN",
// "Infinity" and "-Infinity".
std::size_t FloatText(char* out, float v);
std::size_t DoubleText(char* out, double v);

// The same through the slow, always exact route (kept for checking the fast one).
std::size_t FloatTextExact(char* out, float v);
std::size_t DoubleTextExact(char* out, double v);

} // namespace Vantor::Data::Json
