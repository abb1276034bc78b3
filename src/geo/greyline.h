// The grey-line planner: the spans of time in which the sun stands in the twilight band at two
// places at once (home at dusk and the DX station at dawn, or both at dawn, ...), when signals on
// the low bands travel far along the terminator. The sun is NOAA's, as for sunrise and sunset
// and the map's night (SubSolarPointAt); the band is two elevations of the sun's centre,
// geometric (no refraction).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/geo_point.h"

namespace kestrel {

// The sun's centre above the horizon, in degrees, geometric, at a moment (seconds since 1970 UTC).
double SunElevationAt(const GeoPoint& place, std::int64_t unixSeconds);

struct TwilightBand {
  double below = -6;  // the band's lower edge: civil twilight's
  double above = 3;   // its upper edge
};

enum class SunWay { Dawn, Dusk };  // the sun rising, or setting
const char* SunWayName(SunWay way);  // "dawn", "dusk"

// A grey-line window: a span of time in which both ends are in twilight.
struct GreylineOpening {
  std::int64_t start = 0, end = 0;  // seconds since 1970 UTC, to the second
  SunWay home = SunWay::Dawn, dx = SunWay::Dawn;
};

// Why a UTC day has no window.
enum class QuietReason {
  HomeSunUp,       // the sun stays above the band at home all day (midnight sun)
  HomeSunDown,     // it stays below the band at home all day (polar night)
  DxSunUp,
  DxSunDown,
  NotAtOnce,       // both ends have twilight, never at the same time
};
struct QuietDay {
  std::int64_t dayStart = 0;  // 00:00 UTC of the day
  QuietReason reason = QuietReason::NotAtOnce;
};
std::string QuietReasonText(QuietReason reason);  // "no twilight at home: the sun stays above 3°"

struct GreylinePlan {
  std::vector<GreylineOpening> windows;  // in time order; one that runs over midnight UTC is one
  std::vector<QuietDay> quietDays;       // the UTC days touched by no window
};

// Every window from 00:00 UTC of the day `firstDay` (seconds since 1970 UTC, a whole day) for
// `days` days. A window is cut where the sun turns at either end (its highest or lowest of a
// day falling inside the band, as in polar twilight), so that each end is dawn or dusk.
GreylinePlan PlanGreyline(const GeoPoint& home, const GeoPoint& dx, std::int64_t firstDay, int days,
                          TwilightBand band = {});

}  // namespace kestrel
