// The land outlines file: any text either reads whole (every point on the earth) or fails with a
// line named and no land kept; what it reads projects onto the map from any home without a point
// outside the rim or one that is not a number, and the ring test answers for any point.
#include <cmath>
#include <cstdint>
#include <string>

#include "azmap/azimuthal_map.h"
#include "azmap/land_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const kestrel::GeoPoint home{-90 + (data[0] * 256 + data[2]) * 180.0 / 65535,
                               -180 + (data[1] * 256 + data[3]) * 360.0 / 65535};
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  const kestrel::LandReading land = kestrel::ReadLandText(text);
  if (land.error.empty() == land.rings.empty()) __builtin_trap();
  if (!land.error.empty() && land.error.find("line") != 0 && land.error != "no land in it") __builtin_trap();
  for (const auto& ring : land.rings) {
    if (ring.size() < 3) __builtin_trap();
    for (const auto& p : ring)
      if (!(std::fabs(p.latNorthDeg) <= 90 && std::fabs(p.lonEastDeg) <= 180)) __builtin_trap();
    kestrel::RingContains(ring, home);
  }

  const kestrel::AzimuthalMap map(home);
  const kestrel::MapShape shape = map.ProjectRings(land.rings, 1.0 / 200);
  for (const auto& ring : shape.rings)
    for (const auto& m : ring)
      if (!std::isfinite(m.x) || !std::isfinite(m.y) || std::hypot(m.x, m.y) > 1 + 1e-9) __builtin_trap();
  return 0;
}
