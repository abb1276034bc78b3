/*
 * Maps a primary prefix to its DXCC number by binary search in a generated table sorted by prefix.
 */
#include "dxcc/dxcc_numbers.h"

#include <algorithm>
#include <iterator>

namespace kestrel {
namespace {

struct NumberRow {
  std::string_view prefix;
  int number;
};

// Sorted by prefix (byte order), written by tools/cty/generate.js with the country file.
constexpr NumberRow kNumbers[] = {
#include "dxcc/dxcc_numbers.inc"
};

constexpr bool SortedByPrefix() {
  for (size_t i = 1; i < std::size(kNumbers); ++i)
    if (!(kNumbers[i - 1].prefix < kNumbers[i].prefix)) return false;
  return true;
}
// A strict less-than between neighbours also rules out repeated prefixes, checked at compile time.
static_assert(SortedByPrefix(), "dxcc_numbers.inc must be sorted by prefix, each prefix once");

}  // namespace

int DxccNumberOf(std::string_view primaryPrefix) {
  // lower_bound finds the first row not below the prefix; only an exact match gives its number,
  // and anything else gives 0.
  auto it = std::lower_bound(std::begin(kNumbers), std::end(kNumbers), primaryPrefix,
                             [](const NumberRow& row, std::string_view p) { return row.prefix < p; });
  return it != std::end(kNumbers) && it->prefix == primaryPrefix ? it->number : 0;
}

}  // namespace kestrel
