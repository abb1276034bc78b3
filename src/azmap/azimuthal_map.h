// The azimuthal equidistant map centred on the home station, on the WGS-84 ellipsoid: a point's
// direction from the centre is its heading from home and its distance from the centre its
// geodesic distance from home, north up. Map points are in units of the rim: the rim (the
// antipode, 20,003.93 km away by the meridian) has radius 1; x grows to the east of the map,
// y to its north (upwards).
//
// Shapes on the earth (land rings, the night's edge) are projected with their edges bent as
// the map bends them: each edge is cut in halves until its pieces lie straight on the map.
// Near the antipode the map tears (every direction meets at the rim); an edge that crosses the
// tear goes round along the rim, and a ring that holds the antipode is drawn as the map's
// whole disc less the ring (the shapes are filled by the even-odd rule).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "core/geo_point.h"

namespace kestrel {


struct MapPoint {
  double x = 0;
  double y = 0;
};

// Half a meridian of WGS-84 in metres: the longest geodesic there is, from home to its antipode.
inline constexpr double kRimMetres = 20003931.4586;

struct HeadingDistance {
  double azimuth = 0;  // degrees clockwise from north, 0..360
  double metres = 0;
};

// A filled shape: rings by the even-odd rule, and whether the map's whole disc is added
// (a ring around the antipode leaves the land between itself and the rim).
struct MapShape {
  std::vector<std::vector<MapPoint>> rings;
  bool withDisc = false;
};

class AzimuthalMap {
 public:
  explicit AzimuthalMap(GeoPoint home);
  GeoPoint home() const { return home_; }
  GeoPoint antipode() const;

  // Heading and geodesic distance from home (Karney's method, GeographicLib).
  HeadingDistance Measure(GeoPoint p) const;
  MapPoint Project(GeoPoint p) const;
  // The point of the earth at a map point; none outside the rim.
  std::optional<GeoPoint> Unproject(MapPoint m) const;
  // The heading and distance a map point stands for (none outside the rim).
  static std::optional<HeadingDistance> ReadMapPoint(MapPoint m);
  static MapPoint AlongHeading(double azimuth, double metres);

  // A closed curve on the earth: the point at s, for s in [0, vertices); vertices at whole s.
  using Curve = std::function<GeoPoint(double s)>;
  // The curve on the map, each edge cut until its pieces bend less than `tolerance` (in rim
  // units) from straight.
  std::vector<MapPoint> ProjectCurve(const Curve& curve, int vertices, double tolerance) const;

  // Rings of points joined by straight edges in longitude and latitude (the land data).
  MapShape ProjectRings(const std::vector<std::vector<GeoPoint>>& rings, double tolerance) const;

  // The cap of the earth within `radiusDegrees` of great-circle angle from `centre`, taken on
  // the sphere of the geodetic normals (where the sun's elevation is measured).
  MapShape ProjectCap(GeoPoint centre, double radiusDegrees, double tolerance) const;

 private:
  GeoPoint home_;
};

// The great-circle angle in degrees between two points on the sphere of the geodetic normals.
double NormalAngle(GeoPoint a, GeoPoint b);
// The point `angle` degrees from `from` on the sphere of the normals, starting at `bearing`.
GeoPoint NormalDestination(GeoPoint from, double bearing, double angle);

}  // namespace kestrel
