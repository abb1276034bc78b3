/*
 * Reads and writes the calculator's decimal numbers. ParseCalcNumber accumulates up to 19
 * significant digits into a 64-bit integer and divides once by an exact power of ten from kPow10.
 * Exponents, longer texts and anything malformed go to TryStrToFloat instead. AppendFixed scales
 * by the same table, rounds to an integer and spells the digits itself with kPow10Int. Values that
 * are too large or not finite, and values too near a rounding half, are left to snprintf's
 * "%.*Lf".
 */
#include "calc/calc_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "calc/calc_text.h"
#include "core/numbers.h"

namespace kestrel {
namespace {

// Exact powers of ten in extended precision (5^27 still fits the 64-bit significand).
constexpr long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                  1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                  1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
// kPow10Int[d] splits the rounded integer into its whole part and d decimals; its 19 entries cap
// AppendFixed's fast path at 18 decimals.
constexpr std::uint64_t kPow10Int[] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull};

}  // namespace

bool ParseCalcNumber(std::string_view text, long double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  // A sign is taken only at the very start; a second sign or a blank before the digits leaves p
  // short of end, which sends the text to the slow path.
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int significant = 0, decimals = 0, digits = 0;
  bool slow = false;
  for (; p < end && IsDigit(*p); ++p, ++digits) {
    // Leading zeros do not count: "0.00012" has 2 significant digits, 5 decimals and mantissa 12,
    // so it stays on the fast path as 12 / 1e5.
    if (mantissa != 0 || *p != '0') ++significant;
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p, ++digits, ++decimals) {
      if (mantissa != 0 || *p != '0') ++significant;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  // Nineteen significant digits keep the mantissa below 10^19, inside 64 bits; more than 27
  // decimals would run past kPow10.
  if (p != end || significant > 19 || decimals > 27) slow = true;  // an exponent, or long
  if (!slow) {
    // Texts without digits, such as "", "-" or ".", fail here rather than reaching TryStrToFloat.
    if (digits == 0) return false;
    // Both operands are exact, so the one division is correctly rounded, as strtold is.
    const long double v = static_cast<long double>(mantissa) / kPow10[decimals];
    value = negative ? -v : v;
    return true;
  }
  for (char c : text)
    if (IsBlank(c)) return false;  // TryStrToFloat would skip blanks around the number
  // Only exponent forms, long texts and malformed texts get here, e.g. "1.5e3" or "12a".
  return TryStrToFloat(text, value);
}

void AppendFixed(std::string& out, long double value, int decimals) {
  // The fast path needs kPow10Int[decimals], so only 0 to 18 decimals take it; NaN, infinities and
  // other decimal counts go to snprintf below.
  if (std::isfinite(value) && decimals >= 0 && decimals <= 18) {
    const long double scaled = std::fabs(value) * kPow10[decimals];
    // Below 2^62 the scaled value converts to uint64 without overflow and leaves room for the ++n
    // of rounding up.
    if (scaled < 0x1p62L) {
      std::uint64_t n = static_cast<std::uint64_t>(scaled);
      const long double fraction = scaled - static_cast<long double>(n);  // exact
      // The product may be off by half a unit in its last place; near a half the decimal
      // rounding is left to printf, which works on the exact binary value.
      const long double doubt = scaled * 0x1p-62L + 0x1p-62L;
      // Example: -3.14159 at 2 decimals scales to about 314.159; its fraction 0.159 is far from a
      // half, so n stays 314, and whole 3 with part 14 gives "-3.14".
      if (std::fabs(fraction - 0.5L) > doubt) {
        if (fraction > 0.5L) ++n;
        char buf[48];
        char* q = buf + sizeof buf;
        std::uint64_t whole = n / kPow10Int[decimals], part = n % kPow10Int[decimals];
        for (int i = 0; i < decimals; ++i) {
          *--q = static_cast<char>('0' + part % 10);
          part /= 10;
        }
        if (decimals > 0) *--q = '.';
        do {
          *--q = static_cast<char>('0' + whole % 10);
          whole /= 10;
        } while (whole != 0);
        // signbit also marks -0 and small negatives that round to zero, so -0.001 at 2 decimals
        // gives "-0.00"; Plain in the header turns -0 into 0 before this.
        if (std::signbit(value)) *--q = '-';
        out.append(q, static_cast<size_t>(buf + sizeof buf - q));
        return;
      }
    }
  }
  char buf[128];
  const int n = std::snprintf(buf, sizeof buf, "%.*Lf", decimals, value);
  // A result that fills the 128-byte buffer is printed again into a vector sized from snprintf's
  // count plus the terminator.
  if (n > 0 && static_cast<size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<size_t>(n));
  } else {
    std::vector<char> big(static_cast<size_t>(n > 0 ? n : 0) + 1);
    std::snprintf(big.data(), big.size(), "%.*Lf", decimals, value);
    out += big.data();
  }
}

}  // namespace kestrel
