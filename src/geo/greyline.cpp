#include "geo/greyline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geo/solar.h"

namespace kestrel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
constexpr std::int64_t kDay = 86400;
// The sun's hour angle grows by 360 degrees in a solar day.
constexpr double kDegreesPerSecond = 360.0 / 86400;

// The hour angle of the sun at a place, in -180..180 degrees.
double HourAngle(const GeoPoint& place, std::int64_t t) {
  double h = std::fmod(place.lonEastDeg - SubSolarPointAt(t).lonEastDeg + 540, 360.0);
  if (h < 0) h += 360;
  return h - 180;
}

// The moments the sun turns at a place (its hour angle 0 or 180 degrees: highest and lowest of
// the day) from before `from` to after `to`: between two of them its elevation only rises or
// only falls.
std::vector<std::int64_t> TurningMoments(const GeoPoint& place, std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> turns;
  std::int64_t t = from - kDay;
  // The first turn after t, then every next one, each found to the second by a few steps of
  // the hour angle's own rate.
  while (t < to + kDay) {
    const double h = HourAngle(place, t);
    const double ahead = h < 0 ? -h : 180 - h;  // degrees to the next 0 or 180
    std::int64_t next = t + std::max<std::int64_t>(1, std::llround(ahead / kDegreesPerSecond));
    const double target = h < 0 ? 0 : 180;
    for (int round = 0; round < 3; ++round) {
      double off = HourAngle(place, next) - target;
      if (off > 180) off -= 360;
      if (off < -180) off += 360;
      next -= std::llround(off / kDegreesPerSecond);
    }
    if (next <= t) next = t + 1;
    turns.push_back(next);
    t = next + 60;  // past this turn
  }
  return turns;
}

// The second nearest where the elevation, monotonic on [a, b] and on opposite sides of `level`
// at the two ends, crosses it.
std::int64_t Crossing(const GeoPoint& place, std::int64_t a, std::int64_t b, double level) {
  const bool risingThrough = SunElevationAt(place, a) < level;
  while (b - a > 1) {
    const std::int64_t mid = a + (b - a) / 2;
    if ((SunElevationAt(place, mid) < level) == risingThrough) a = mid;
    else b = mid;
  }
  return std::fabs(SunElevationAt(place, a) - level) <= std::fabs(SunElevationAt(place, b) - level) ? a : b;
}

struct Span {
  std::int64_t start, end;
  SunWay way;
};

// The spans in which the sun stands in the band at a place, from before `from` to after `to`.
std::vector<Span> TwilightSpans(const GeoPoint& place, std::int64_t from, std::int64_t to, TwilightBand band) {
  std::vector<Span> spans;
  const std::vector<std::int64_t> turns = TurningMoments(place, from, to);
  for (size_t i = 0; i + 1 < turns.size(); ++i) {
    const std::int64_t a = turns[i], b = turns[i + 1];
    const double ea = SunElevationAt(place, a), eb = SunElevationAt(place, b);
    const bool rising = eb > ea;
    const double low = std::min(ea, eb), high = std::max(ea, eb);
    if (high < band.below || low > band.above) continue;  // all of it below, or above, the band
    // Where the elevation enters the band and where it leaves it.
    std::int64_t in = a, out = b;
    if (rising) {
      if (ea < band.below) in = Crossing(place, a, b, band.below);
      if (eb > band.above) out = Crossing(place, a, b, band.above);
    } else {
      if (ea > band.above) in = Crossing(place, a, b, band.above);
      if (eb < band.below) out = Crossing(place, a, b, band.below);
    }
    if (out > in) spans.push_back({in, out, rising ? SunWay::Dawn : SunWay::Dusk});
  }
  return spans;
}

}  // namespace

double SunElevationAt(const GeoPoint& place, std::int64_t unixSeconds) {
  const GeoPoint sun = SubSolarPointAt(unixSeconds);
  const double phi = place.latNorthDeg * kRad, delta = sun.latNorthDeg * kRad;
  const double h = (place.lonEastDeg - sun.lonEastDeg) * kRad;
  const double s = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h);
  return std::asin(std::clamp(s, -1.0, 1.0)) / kRad;
}

const char* SunWayName(SunWay way) { return way == SunWay::Dawn ? "dawn" : "dusk"; }

std::string QuietReasonText(QuietReason reason) {
  switch (reason) {
    case QuietReason::HomeSunUp: return "no twilight at home: the sun stays above the band all day";
    case QuietReason::HomeSunDown: return "no twilight at home: the sun stays below the band all day";
    case QuietReason::DxSunUp: return "no twilight at the DX station: the sun stays above the band all day";
    case QuietReason::DxSunDown: return "no twilight at the DX station: the sun stays below the band all day";
    case QuietReason::NotAtOnce: return "twilight at both ends, never at once";
  }
  return {};
}

GreylinePlan PlanGreyline(const GeoPoint& home, const GeoPoint& dx, std::int64_t firstDay, int days,
                          TwilightBand band) {
  GreylinePlan plan;
  const std::int64_t from = firstDay, to = firstDay + static_cast<std::int64_t>(days) * kDay;
  const std::vector<Span> h = TwilightSpans(home, from, to, band), d = TwilightSpans(dx, from, to, band);
  // Where the two lists overlap, in time order.
  for (size_t i = 0, j = 0; i < h.size() && j < d.size();) {
    const std::int64_t start = std::max(h[i].start, d[j].start), end = std::min(h[i].end, d[j].end);
    if (end > start && end > from && start < to) plan.windows.push_back({start, end, h[i].way, d[j].way});
    if (h[i].end < d[j].end) ++i;
    else ++j;
  }
  // The days no window touches, and why.
  auto touches = [](const std::vector<Span>& spans, std::int64_t a, std::int64_t b) {
    return std::any_of(spans.begin(), spans.end(), [&](const Span& s) { return s.end > a && s.start < b; });
  };
  for (std::int64_t day = from; day < to; day += kDay) {
    const bool any = std::any_of(plan.windows.begin(), plan.windows.end(),
                                 [&](const GreylineOpening& w) { return w.end > day && w.start < day + kDay; });
    if (any) continue;
    QuietReason why = QuietReason::NotAtOnce;
    if (!touches(h, day, day + kDay))
      why = SunElevationAt(home, day) > band.above ? QuietReason::HomeSunUp : QuietReason::HomeSunDown;
    else if (!touches(d, day, day + kDay))
      why = SunElevationAt(dx, day) > band.above ? QuietReason::DxSunUp : QuietReason::DxSunDown;
    plan.quietDays.push_back({day, why});
  }
  return plan;
}

}  // namespace kestrel
