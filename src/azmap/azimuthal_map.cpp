/*
 * Projects points and shapes onto the map centred on home. Measure and Unproject use
 * GeographicLib's inverse and direct geodesic solutions, and AlongHeading and ReadMapPoint convert
 * between a heading with a distance and map coordinates. ProjectCurve samples a curve through
 * Project, halving each edge until its pieces are flat, and goes round the rim where an edge
 * tears. ProjectRings and ProjectCap build their curves for it and decide whether the whole disc
 * must be added. NormalAngle and NormalDestination use spherical trigonometry on the sphere of the
 * normals.
 */
#include "azmap/azimuthal_map.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>

#include "azmap/land_file.h"

namespace kestrel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
// An edge is cut at most this often (a 50 km edge into pieces of 0.2 m).
constexpr int kMaxDepth = 18;
// A piece longer than this on the map is cut again even when its middle lies on its chord.
constexpr double kLongestPiece = 0.02;

const GeographicLib::Geodesic& Wgs84() { return GeographicLib::Geodesic::WGS84(); }

// fmod keeps the input's sign, so -30 becomes 330 by adding 360. The last test catches a tiny
// negative such as -1e-14, which rounds to exactly 360 once 360 is added.
double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

double Distance(MapPoint a, MapPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// How far the middle lies from the chord of its two ends.
double Bend(MapPoint a, MapPoint m, MapPoint b) {
  const double len = Distance(a, b);
  // When the ends coincide the chord has no direction, so the middle's distance from the end is
  // used instead.
  if (len < 1e-12) return Distance(a, m);
  // The cross product of the chord and a-to-m, divided by the chord's length, gives the
  // perpendicular distance.
  return std::fabs((b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x)) / len;
}

// Along the rim from one point's direction to another's, the shorter way round, one degree a step.
void AlongRim(MapPoint from, MapPoint to, std::vector<MapPoint>& out) {
  const double a0 = std::atan2(from.y, from.x);
  // The turn is wrapped into -pi..pi so the walk takes the shorter way; going from 170 to -170
  // degrees turns +20, not -340.
  double turn = std::atan2(to.y, to.x) - a0;
  while (turn > kPi) turn -= 2 * kPi;
  while (turn < -kPi) turn += 2 * kPi;
  // One step per degree, with at least one step. A 20.5-degree turn gives 21 steps and 22 points
  // on the rim, and then the exact end point is added.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kRad)));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + turn * i / steps;
    out.push_back({std::cos(a), std::sin(a)});
  }
  out.push_back(to);
}

}  // namespace

AzimuthalMap::AzimuthalMap(GeoPoint home) : home_(home) {}

GeoPoint AzimuthalMap::antipode() const {
  // The latitude is mirrored, and the longitude moves 180 degrees while staying within -180..180:
  // 30 becomes -150, -30 becomes 150, and 0 becomes 180.
  return {-home_.latNorthDeg, home_.lonEastDeg > 0 ? home_.lonEastDeg - 180 : home_.lonEastDeg + 180};
}

HeadingDistance AzimuthalMap::Measure(GeoPoint p) const {
  double s12 = 0, azi1 = 0, azi2 = 0;
  Wgs84().Inverse(home_.latNorthDeg, home_.lonEastDeg, p.latNorthDeg, p.lonEastDeg, s12, azi1, azi2);
  return {Wrap360(azi1), s12};
}

MapPoint AzimuthalMap::AlongHeading(double azimuth, double metres) {
  // Heading 90 (east) at half the rim distance gives (0.5, 0). Sine goes to x and cosine to y
  // because azimuths count clockwise from north.
  const double r = metres / kRimMetres;
  return {r * std::sin(azimuth * kRad), r * std::cos(azimuth * kRad)};
}

MapPoint AzimuthalMap::Project(GeoPoint p) const {
  const HeadingDistance hd = Measure(p);
  return AlongHeading(hd.azimuth, hd.metres);
}

std::optional<HeadingDistance> AzimuthalMap::ReadMapPoint(MapPoint m) {
  const double r = std::hypot(m.x, m.y);
  if (r > 1) return std::nullopt;
  // atan2(x, y), not atan2(y, x), turns the map angle back into a heading clockwise from north.
  // The centre has no direction, so it gets 0.
  return HeadingDistance{r == 0 ? 0 : Wrap360(std::atan2(m.x, m.y) / kRad), r * kRimMetres};
}

std::optional<GeoPoint> AzimuthalMap::Unproject(MapPoint m) const {
  const std::optional<HeadingDistance> hd = ReadMapPoint(m);
  if (!hd) return std::nullopt;
  double lat = 0, lon = 0;
  Wgs84().Direct(home_.latNorthDeg, home_.lonEastDeg, hd->azimuth, hd->metres, lat, lon);
  return GeoPoint{lat, lon};
}

std::vector<MapPoint> AzimuthalMap::ProjectCurve(const Curve& curve, int vertices, double tolerance) const {
  std::vector<MapPoint> out;
  // Fewer than two vertices give no edges, so the result is empty.
  if (vertices < 2) return out;
  out.reserve(static_cast<size_t>(vertices) * 2);
  // Cuts the edge from s0 to s1 (its ends already projected) and adds its pieces' ends, s1's last.
  std::function<void(double, MapPoint, double, MapPoint, int)> cut = [&](double s0, MapPoint p0, double s1,
                                                                          MapPoint p1, int depth) {
    const double sm = (s0 + s1) / 2;
    const MapPoint pm = Project(curve(sm));
    const double len = Distance(p0, p1);
    // An edge counts as straight only when three things hold: its middle lies near the chord, the
    // piece is short, and the middle is no farther from either end than the ends are from each
    // other. The last test catches a middle that jumps across the map.
    const bool straight = Bend(p0, pm, p1) <= tolerance && len <= kLongestPiece &&
                          Distance(p0, pm) <= len && Distance(pm, p1) <= len;
    if (straight) {
      out.push_back(p1);
      return;
    }
    if (depth >= kMaxDepth) {
      // Still not straight this short on the earth: the edge crosses the map's tear at the
      // antipode. Round it along the rim rather than across the map.
      if (len > kLongestPiece && std::hypot(p0.x, p0.y) > 0.99 && std::hypot(p1.x, p1.y) > 0.99)
        AlongRim(p0, p1, out);
      else
        out.push_back(p1);
      return;
    }
    cut(s0, p0, sm, pm, depth + 1);
    cut(sm, pm, s1, p1, depth + 1);
  };
  MapPoint first = Project(curve(0));
  out.push_back(first);
  MapPoint prev = first;
  for (int i = 0; i < vertices; ++i) {
    const double s1 = i + 1;
    // The closing edge ends at the first point already projected, so the ring closes exactly.
    const MapPoint p1 = i + 1 == vertices ? first : Project(curve(s1));
    // Each cut adds its pieces' ends but not its start, so the first point ends up in the list
    // twice, once at the start and once at the end.
    cut(i, prev, s1, p1, 0);
    prev = p1;
  }
  out.pop_back();  // the first point again
  return out;
}

MapShape AzimuthalMap::ProjectRings(const std::vector<std::vector<GeoPoint>>& rings, double tolerance) const {
  MapShape shape;
  const GeoPoint far = antipode();
  for (const std::vector<GeoPoint>& ring : rings) {
    // Fewer than three points enclose nothing, so such a ring is skipped.
    if (ring.size() < 3) continue;
    const int n = static_cast<int>(ring.size());
    // Straight in longitude and latitude, as the data draws its edges.
    auto at = [&ring, n](double s) {
      // Any s at or past the last vertex is clamped to n - 1, whose edge wraps round to ring[0].
      const int i = std::min(static_cast<int>(s), n - 1);
      const double f = s - i;
      const GeoPoint& a = ring[i];
      const GeoPoint& b = ring[(i + 1) % n];
      if (f == 0) return a;
      // The longitude difference is taken the short way across the date line, so 170 to -170 steps
      // +20, and the result is wrapped back into range.
      double dlon = b.lonEastDeg - a.lonEastDeg;
      if (dlon > 180) dlon -= 360;
      if (dlon < -180) dlon += 360;
      double lon = a.lonEastDeg + f * dlon;
      if (lon > 180) lon -= 360;
      if (lon < -180) lon += 360;
      return GeoPoint{a.latNorthDeg + f * (b.latNorthDeg - a.latNorthDeg), lon};
    };
    shape.rings.push_back(ProjectCurve(at, n, tolerance));
    // Each ring that holds the antipode but not home flips withDisc, so an even number of such
    // rings cancels out, as the even-odd fill does.
    if (RingContains(ring, far) && !RingContains(ring, home_)) shape.withDisc = !shape.withDisc;
  }
  return shape;
}

double NormalAngle(GeoPoint a, GeoPoint b) {
  const double c = std::sin(a.latNorthDeg * kRad) * std::sin(b.latNorthDeg * kRad) +
                   std::cos(a.latNorthDeg * kRad) * std::cos(b.latNorthDeg * kRad) * std::cos((b.lonEastDeg - a.lonEastDeg) * kRad);
  // The spherical law of cosines; clamped because rounding can push the cosine just past ±1, where
  // acos would return NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

GeoPoint NormalDestination(GeoPoint from, double bearing, double angle) {
  const double lat1 = from.latNorthDeg * kRad, d = angle * kRad, b = bearing * kRad;
  const double lat2 = std::asin(std::clamp(
      std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b), -1.0, 1.0));
  const double lon2 = from.lonEastDeg * kRad + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                                   std::cos(d) - std::sin(lat1) * std::sin(lat2));
  // remainder brings the longitude back into -180..180.
  double lon = std::remainder(lon2 / kRad, 360.0);
  return {lat2 / kRad, lon};
}

MapShape AzimuthalMap::ProjectCap(GeoPoint centre, double radiusDegrees, double tolerance) const {
  constexpr int kVertices = 360;
  MapShape shape;
  auto at = [centre, radiusDegrees](double s) {
    // 360 vertices, one per degree of bearing round the centre.
    return NormalDestination(centre, s * 360.0 / kVertices, radiusDegrees);
  };
  shape.rings.push_back(ProjectCurve(at, kVertices, tolerance));
  // Strict less-than: a point lying exactly on the cap's edge counts as outside.
  const bool holdsHome = NormalAngle(centre, home_) < radiusDegrees;
  const bool holdsAntipode = NormalAngle(centre, antipode()) < radiusDegrees;
  shape.withDisc = holdsAntipode && !holdsHome;
  return shape;
}

}  // namespace kestrel
