/*
 * Builds the arrow end-point table once, every 2 degrees, from points computed on the circle with
 * hand-placed positions put over them, and turns headings into arrow ends, the antenna needle's
 * line and the north rest position.
 */
#include "compass/compass_geometry.h"

#include <cmath>

#include "compass/pie_arrow.h"

namespace kestrel {
namespace {

// Positions placed by hand on the compass picture; the others follow the circle.
constexpr CompassRecord kPlaced[] = {
    {0, 128, 33, 128, 217},   {2, 131, 33, 126, 217},   {44, 193, 62, 67, 192},
    {46, 195, 65, 65, 190},   {54, 204, 74, 58, 181},   {56, 203, 77, 56, 178},
    {90, 218, 127, 42, 128},  {98, 218, 140, 42, 116},  {100, 213, 143, 43, 112},
    {134, 191, 189, 63, 65},  {178, 132, 217, 125, 32},
};

Point OnCircle(double degrees) {
  const double a = degrees * M_PI / 180;
  return {Nearest(kCompassCentreX + kCompassRadius * std::sin(a)),
          Nearest(kCompassCentreY - kCompassRadius * std::cos(a))};
}

std::array<CompassRecord, 181> BuildTable() {
  std::array<CompassRecord, 181> t{};
  for (int k = 0; k < 90; ++k) {
    const int heading = 2 * k;
    const Point a = OnCircle(heading), b = OnCircle(heading + 180);
    t[k] = {heading, a.x, a.y, b.x, b.y};
    // A hand-placed record with the same heading replaces the computed one.
    for (const CompassRecord& placed : kPlaced)
      if (placed.heading == heading) t[k] = placed;
  }
  // The copies let index n / 2 reach 180 for n = 360 without leaving the table.
  for (int k = 0; k < 90; ++k) t[90 + k] = t[k];
  t[180] = t[89];
  return t;
}

}  // namespace

const std::array<CompassRecord, 181>& CompassPointTable() {
  static const std::array<CompassRecord, 181> table = BuildTable();
  return table;
}

CompassEnds CompassArrowEnds(long double heading) {
  // Only out-of-range headings are folded: fmod keeps the sign, so -90 gives 270, and a NaN fails
  // every test and becomes 0.
  if (!(heading >= 0 && heading < 360)) {
    heading = std::fmod(heading, 360.0L);
    if (heading < 0) heading += 360;
    if (!(heading >= 0 && heading < 360)) heading = 0;  // not a number: north
  }
  int n = static_cast<int>(std::trunc(heading));
  // Odd whole parts go up: 37.6 gives n = 38 and record 19; 359 gives 360 and record 180, a copy
  // of heading 178, whose opposite point at 358 becomes the tip.
  if (n % 2 != 0) n += 1;
  const CompassRecord& r = CompassPointTable()[n / 2];
  if (n <= 179) return {{r.x2, r.y2}, {r.x1, r.y1}};
  return {{r.x1, r.y1}, {r.x2, r.y2}};
}

NeedleLine AntennaNeedleLine(double direction) {
  // The direction is not reduced here; sin and cos take any angle.
  const double a = direction * 3.14159265358979323846 / 180.0;
  return {{Nearest(kCompassCentreX), Nearest(kCompassCentreY)},
          {Nearest(kCompassCentreX + kNeedleLength * std::sin(a)),
           Nearest(kCompassCentreY - kNeedleLength * std::cos(a))}};
}

CompassEnds CompassRestEnds() {
  const CompassRecord& r = CompassPointTable()[0];
  return {{r.x2, r.y2}, {r.x1, r.y1}};
}

}  // namespace kestrel
