// A place on the earth: the one position type of the program.
//
// Degrees of geodetic latitude and longitude on WGS-84, north and EAST positive, as
// GeographicLib takes them. Every value is a real place, 0 included (the equator, the Greenwich
// meridian): "no position" is an empty std::optional<GeoPoint>, never a zero. Longitudes that
// count west positive (the program's coordinate texts, the preferences file's home fields, the
// country file) are turned into this form by their readers and back by their writers, and
// nowhere else.
#pragma once

namespace kestrel {

struct GeoPoint {
  double latNorthDeg = 0;  // -90..90
  double lonEastDeg = 0;   // -180..180 as a rule; any value names the same meridian modulo 360
  bool operator==(const GeoPoint&) const = default;
};

// A longitude counted west positive, as the program's texts and files count it, and back.
inline double EastFromWest(double lonWestDeg) { return -lonWestDeg; }
inline double WestFromEast(double lonEastDeg) { return -lonEastDeg; }

}  // namespace kestrel
