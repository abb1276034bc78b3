// Sunrise and sunset in UTC anywhere, with NOAA's solar calculator equations (Meeus's series
// for the sun's apparent longitude, the corrected obliquity, the declination and the equation
// of time; the upper limb with standard refraction, zenith 90.833 degrees). Good to about a
// minute below 60 degrees of latitude; each event is computed at its own moment.
#pragma once
#include <optional>
#include <string>

namespace kestrel {

struct SunEvents {
  // Minutes after 00:00 UTC of the date; an event of the local day may fall on the UTC day
  // before or after (below 0 or from 1440 on).
  std::optional<double> riseUtcMinutes, setUtcMinutes;
  bool upAllDay = false, downAllDay = false;  // no sunrise and no sunset that day
};

// The sunrise and sunset of the day whose solar noon falls on the given UTC date at the place
// (latitude north positive, longitude EAST positive).
SunEvents SunEventsUtc(int year, int month, int day, double latNorth, double lonEast);

// "19:41 UTC" for a time of day in minutes (folded into one day), to the minute.
std::string UtcTimeText(double minutes);

}  // namespace kestrel
