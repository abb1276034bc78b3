#include "geo/solar.h"

#include <cmath>
#include <cstdio>

#include "core/civil_date.h"

namespace kestrel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

// Days from 1970-01-01 00:00 UTC to 2000-01-01 12:00 UTC (J2000.0).
constexpr double kJ2000From1970 = 10957.5;

// Days from J2000.0 to 00:00 UTC of the date.
double DaysFromJ2000(int y, int m, int d) { return static_cast<double>(DaysFromCivil(y, m, d)) - kJ2000From1970; }

struct SunAt {
  double declination;     // radians
  double equationOfTime;  // minutes
};

// The sun at a moment given in Julian centuries from J2000.0.
SunAt Sun(double t) {
  const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
  const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double c = std::sin(m * kRad) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                   std::sin(2 * m * kRad) * (0.019993 - 0.000101 * t) + std::sin(3 * m * kRad) * 0.000289;
  const double omega = 125.04 - 1934.136 * t;
  const double apparentLong = l0 + c - 0.00569 - 0.00478 * std::sin(omega * kRad);
  const double meanObliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = meanObliquity + 0.00256 * std::cos(omega * kRad);
  const double y = std::pow(std::tan(obliquity * kRad / 2), 2);
  const double eqTime = 4 / kRad *
                        (y * std::sin(2 * l0 * kRad) - 2 * e * std::sin(m * kRad) +
                         4 * e * y * std::sin(m * kRad) * std::cos(2 * l0 * kRad) -
                         0.5 * y * y * std::sin(4 * l0 * kRad) - 1.25 * e * e * std::sin(2 * m * kRad));
  return {std::asin(std::sin(obliquity * kRad) * std::sin(apparentLong * kRad)), eqTime};
}

double Centuries(double days0h, double minutes) { return (days0h + minutes / 1440) / 36525; }

// The cosine of the hour angle at which the sun's upper limb touches the horizon.
double CosHourAngle(double latNorth, double declination) {
  return std::cos(90.833 * kRad) / (std::cos(latNorth * kRad) * std::cos(declination)) -
         std::tan(latNorth * kRad) * std::tan(declination);
}

}  // namespace

SunEvents SunEventsUtc(int year, int month, int day, const GeoPoint& place) {
  const double latNorth = place.latNorthDeg, lonEast = place.lonEastDeg;
  const double days = DaysFromJ2000(year, month, day);
  // Solar noon, found at its own moment.
  double noon = 720 - 4 * lonEast;
  for (int round = 0; round < 2; ++round) noon = 720 - 4 * lonEast - Sun(Centuries(days, noon)).equationOfTime;
  SunEvents events;
  const double cosNoon = CosHourAngle(latNorth, Sun(Centuries(days, noon)).declination);
  if (cosNoon > 1) {
    events.downAllDay = true;
    return events;
  }
  if (cosNoon < -1) {
    events.upAllDay = true;
    return events;
  }
  // Each event at its own moment: a few rounds from solar noon.
  for (int side : {-1, 1}) {
    double at = noon;
    bool found = true;
    for (int round = 0; round < 4; ++round) {
      const SunAt sun = Sun(Centuries(days, at));
      const double cosH = CosHourAngle(latNorth, sun.declination);
      if (cosH > 1 || cosH < -1) {
        found = false;
        break;
      }
      const double hourAngle = std::acos(cosH) / kRad;
      at = 720 - 4 * (lonEast - side * hourAngle) - sun.equationOfTime;
    }
    if (!found) continue;
    (side < 0 ? events.riseUtcMinutes : events.setUtcMinutes) = at;
  }
  return events;
}

std::int64_t UnixSecondsUtc(int year, int month, int day, int hour, int minute) {
  return static_cast<std::int64_t>(DaysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60;
}

GeoPoint SubSolarPointAt(std::int64_t unixSeconds) {
  // Whole days and the minutes of the day apart, so that the fraction keeps its precision.
  std::int64_t days = unixSeconds / 86400;
  std::int64_t seconds = unixSeconds % 86400;
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  const double minutes = static_cast<double>(seconds) / 60;
  const SunAt sun = Sun(Centuries(static_cast<double>(days) - kJ2000From1970, minutes));
  // Apparent noon where the hour angle is 0: 720 - 4 * lon - equation of time = the UTC minute.
  double lon = (720 - minutes - sun.equationOfTime) / 4;
  lon = std::fmod(lon + 540, 360.0);
  if (lon < 0) lon += 360;
  return {sun.declination / kRad, lon - 180};
}

std::string ClockText(double minutes) {
  long whole = std::lround(minutes);
  whole = ((whole % 1440) + 1440) % 1440;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
  return text;
}

std::string UtcTimeText(double minutes) { return ClockText(minutes) + " UTC"; }

}  // namespace kestrel
