// The land outlines of the great-circle map (data/land-50m.txt, written by tools/land from
// Natural Earth): one closed ring per line, the first point in thousandths of a degree
// "lon lat", then the differences to the point before; '#' lines are comments.
#pragma once
#include <string>
#include <vector>

#include "azmap/azimuthal_map.h"

namespace kestrel {

inline constexpr const char* kLandFileName = "land-50m.txt";

using GeoRing = std::vector<GeoPoint>;

struct LandReading {
  std::vector<GeoRing> rings;
  std::string error;  // empty when the whole file was read; otherwise what is wrong, and where
};

// Reads the file's text. A line that cannot be read makes the whole reading fail (a map with
// part of its land missing would mislead): `rings` is then empty and `error` says which line.
LandReading ReadLandText(const std::string& text);
// Reads the file; when it cannot be read, `error` says so with the file's name.
LandReading LoadLandFile(const std::string& path);

// Whether a ring holds a point, on the earth: the ring's edges run straight in longitude and
// latitude the short way round (they may cross the 180th meridian), and a ring that goes round
// a pole (Antarctica's coast) holds that pole.
bool RingContains(const GeoRing& ring, GeoPoint p);

}  // namespace kestrel
