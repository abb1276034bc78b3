// kestrel-calc's number reading and writing: plain decimals read fast and exactly, fixed
// decimals written exactly as printf writes them.
#pragma once
#include <string>
#include <string_view>

namespace kestrel {

// A decimal number as the program reads it (StrToFloat's forms: sign, digits, ".", digits,
// exponent), without blanks. Plain forms of up to 19 significant digits and 27 decimals are
// read by a fast path that gives the same correctly rounded value; others go to
// TryStrToFloat.
bool ParseCalcNumber(std::string_view text, long double& value);

// Appends `value` with exactly `decimals` digits after the point (0 to 18), rounded to the
// nearest as printf's "%.*Lf" does.
void AppendFixed(std::string& out, long double value, int decimals);

// A value for output: -0 written as 0.
inline long double Plain(long double v) { return v == 0 ? 0.0L : v; }

}  // namespace kestrel
