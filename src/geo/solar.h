// Sunrise and sunset in UTC anywhere, with NOAA's solar calculator equations (Meeus's series
// for the sun's apparent longitude, the corrected obliquity, the declination and the equation
// of time; the upper limb with standard refraction, zenith 90.833 degrees). Good to about a
// minute below 60 degrees of latitude; each event is computed at its own moment.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/geo_point.h"

namespace kestrel {

struct SunEvents {
  // Minutes after 00:00 UTC of the date; an event of the local day may fall on the UTC day
  // before or after (below 0 or from 1440 on).
  std::optional<double> riseUtcMinutes, setUtcMinutes;
  bool upAllDay = false, downAllDay = false;  // no sunrise and no sunset that day
};

// The sunrise and sunset of the day whose solar noon falls on the given UTC date at the place.
SunEvents SunEventsUtc(int year, int month, int day, const GeoPoint& place);

// Where the sun stands in the zenith at a moment (seconds since 1970-01-01 00:00 UTC): the
// declination and the longitude where it is apparent noon, by the same equations (about 0.01
// degree), the longitude in -180..180.
GeoPoint SubSolarPointAt(std::int64_t unixSeconds);

// Seconds since 1970-01-01 00:00 UTC of a UTC date and time (proleptic Gregorian calendar).
std::int64_t UnixSecondsUtc(int year, int month, int day, int hour, int minute);

// "19:41" for a time of day in minutes (folded into one day), to the minute.
std::string ClockText(double minutes);
// The same with " UTC": "19:41 UTC".
std::string UtcTimeText(double minutes);

}  // namespace kestrel
