// The state buttons' centres against an independent source: the US Census Bureau's outlines of
// the states (tests/places/us_state_outlines.txt, written by tools/places/state_outlines.js).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "azmap/land_file.h"
#include "places/state_table.h"

namespace kestrel {
namespace {

using Outlines = std::map<std::string, std::vector<GeoRing>>;

Outlines ReadOutlines() {
  std::ifstream in(KESTREL_TESTS_DIR "/places/us_state_outlines.txt");
  Outlines outlines;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const LandReading ring = ReadLandText(line.substr(tab + 1) + "\n");
    EXPECT_TRUE(ring.error.empty()) << ring.error;
    for (const GeoRing& r : ring.rings) outlines[line.substr(0, tab)].push_back(r);
  }
  return outlines;
}

// Kilometres from a point to a state: 0 inside its outline (by the even-odd rule of its
// rings), else to its nearest edge (flat within a few hundred kilometres, as this needs).
double KmToState(const std::vector<GeoRing>& rings, GeoPoint p) {
  int inside = 0;
  for (const GeoRing& r : rings) inside += RingContains(r, p) ? 1 : 0;
  if (inside % 2 == 1) return 0;
  const double kmPerDegree = 111.2, cosLat = std::cos(p.latNorthDeg * 3.14159265358979323846 / 180);
  double best = 1e9;
  for (const GeoRing& r : rings)
    for (size_t i = 0; i < r.size(); ++i) {
      const GeoPoint& a = r[i];
      const GeoPoint& b = r[(i + 1) % r.size()];
      auto x = [&](const GeoPoint& q) { return std::remainder(q.lonEastDeg - p.lonEastDeg, 360.0) * cosLat; };
      const double ax = x(a), ay = a.latNorthDeg - p.latNorthDeg, bx = x(b), by = b.latNorthDeg - p.latNorthDeg;
      const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
      const double t = len > 0 ? std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0) : 0;
      best = std::min(best, std::hypot(ax + t * dx, ay + t * dy) * kmPerDegree);
    }
  return best;
}

// Each state button aims at a point of its own state: inside its outline, or (where the outline
// leaves out a bay) within 30 km of it and nearer to it than to any other state. A swapped or
// mistyped centre lands in another state or far from its own.
TEST(StateCentres, EachLiesInItsOwnState) {
  const Outlines outlines = ReadOutlines();
  ASSERT_EQ(outlines.size(), 50u);
  for (const StateCentre& s : StateCentreTable) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(outlines.count(s.name), 1u) << "no outline";
    const GeoPoint centre = StatePosition(s);
    const double own = KmToState(outlines.at(s.name), centre);
    EXPECT_LT(own, 30) << "km from its own state";
    for (const auto& [name, rings] : outlines)
      if (name != s.name) EXPECT_LT(own, KmToState(rings, centre)) << "nearer to " << name;
  }
}

}  // namespace
}  // namespace kestrel
