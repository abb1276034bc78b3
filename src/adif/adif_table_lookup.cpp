/*
 * Looks up entries in the generated ADIF tables: entity codes and field names by binary search,
 * and bands by a scan in table order.
 */
#include <algorithm>
#include <cstring>

#include "adif/adif_record.h"
#include "adif/adif_tables.h"

namespace kestrel {

const AdifEntity* AdifEntityOf(int code) {
  const AdifEntity* end = kAdifEntities + kAdifEntityCount;
  // lower_bound relies on kAdifEntities being sorted by ascending code; the first entry not below
  // the code counts only on an exact match.
  const AdifEntity* it = std::lower_bound(kAdifEntities, end, code, [](const AdifEntity& e, int c) { return e.code < c; });
  return it != end && it->code == code ? it : nullptr;
}

const AdifBand* AdifBandOf(double mhz) {
  // Both bounds are inclusive, so a frequency on an edge two bands share goes to the band listed
  // first.
  for (size_t i = 0; i < kAdifBandCount; ++i)
    if (mhz >= kAdifBands[i].lowerMHz && mhz <= kAdifBands[i].upperMHz) return &kAdifBands[i];
  return nullptr;
}

const AdifBand* AdifBandNamed(std::string_view name) {
  const std::string upper = UpperName(name);
  for (size_t i = 0; i < kAdifBandCount; ++i)
    if (UpperName(kAdifBands[i].name) == upper) return &kAdifBands[i];
  return nullptr;
}

bool IsAdifField(std::string_view upperName) {
  const char* const* end = kAdifFields + kAdifFieldCount;
  const char* const* it = std::lower_bound(kAdifFields, end, upperName,
                                           [](const char* f, std::string_view n) { return std::string_view(f) < n; });
  return it != end && std::string_view(*it) == upperName;
}

}  // namespace kestrel
