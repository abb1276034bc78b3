// ADIF's own tables, as the ADIF standard publishes them: the DXCC entity codes with their
// names, the bands with their frequency ranges, and the field names. Written by
// tools/adif/generate.js.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

struct AdifEntity {
  int code;
  const char* name;  // "UNITED STATES OF AMERICA"
  bool deleted;
};

struct AdifBand {
  const char* name;  // "20m"
  double lowerMHz, upperMHz;
};

extern const char* const kAdifVersion;  // "3.1.6"
extern const AdifEntity kAdifEntities[];
extern const size_t kAdifEntityCount;
extern const AdifBand kAdifBands[];
extern const size_t kAdifBandCount;
extern const char* const kAdifFields[];  // sorted
extern const size_t kAdifFieldCount;

// The entity of a DXCC code, or null.
const AdifEntity* AdifEntityOf(int code);
// The band a frequency in MHz lies in, or null.
const AdifBand* AdifBandOf(double mhz);
// The band of its name in any case ("20M"), or null.
const AdifBand* AdifBandNamed(std::string_view name);
// Whether the ADIF standard defines a field of that name (upper case).
bool IsAdifField(std::string_view upperName);

}  // namespace kestrel
