/*
 * Converts between signed degrees and ADIF's Location text, and reads a record's pair of Location
 * fields into a point. AdifLocation works in whole thousandths of a minute, so rounding can carry
 * into the degrees. ReadAdifLocation checks the exact eleven-character shape before doing any
 * arithmetic. AdifRecordPosition needs both fields to read or gives nothing.
 */
#include "adif/adif_location.h"

#include <cmath>
#include <cstdio>

namespace kestrel {

std::string AdifLocation(double degrees, AdifAxis axis) {
  // Whole thousandths of a minute, so that 59.9996 minutes carries to the next degree; a value
  // that rounds to zero is north or east.
  const long long thousandths = std::llround(std::fabs(degrees) * 60000.0);
  // A negative value that rounds to zero thousandths gets N or E, never S or W: -0.0000001 becomes
  // 0 thousandths and is written "N000 00.000".
  const bool negative = degrees < 0 && thousandths > 0;
  // Example: 41.5 degrees is 2,490,000 thousandths, so whole is 41 and rest is 30,000, written as
  // "N041 30.000".
  const long long whole = thousandths / 60000, rest = thousandths % 60000;
  const char direction = axis == AdifAxis::Latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
  char text[32];
  std::snprintf(text, sizeof text, "%c%03lld %02lld.%03lld", direction, whole, rest / 1000, rest % 1000);
  return text;
}

std::optional<double> ReadAdifLocation(std::string_view t, AdifAxis axis) {
  if (t.size() != 11 || t[4] != ' ' || t[7] != '.') return std::nullopt;
  const char d = static_cast<char>(t[0] & ~0x20);  // upper case
  const bool lat = axis == AdifAxis::Latitude;
  if (lat ? (d != 'N' && d != 'S') : (d != 'E' && d != 'W')) return std::nullopt;
  for (size_t i : {1u, 2u, 3u, 5u, 6u, 8u, 9u, 10u})
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  const int deg = (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
  const double minutes = (t[5] - '0') * 10 + (t[6] - '0') + ((t[8] - '0') * 100 + (t[9] - '0') * 10 + (t[10] - '0')) / 1000.0;
  // A degree count past the axis limit fails here; "N090 00.001" passes this test but gives
  // 90.0000167 and fails the next one.
  if (minutes >= 60 || deg > (lat ? 90 : 180)) return std::nullopt;
  const double v = deg + minutes / 60;
  if (v > (lat ? 90 : 180)) return std::nullopt;
  return (d == 'S' || d == 'W') ? -v : v;
}

std::optional<GeoPoint> AdifRecordPosition(const AdifRecord& r, const char* latField, const char* lonField) {
  const std::string* lat = r.Get(latField);
  const std::string* lon = r.Get(lonField);
  if (!lat || !lon) return std::nullopt;
  const std::optional<double> la = ReadAdifLocation(*lat, AdifAxis::Latitude);
  const std::optional<double> lo = ReadAdifLocation(*lon, AdifAxis::Longitude);
  if (!la || !lo) return std::nullopt;
  return GeoPoint{*la, *lo};
}

}  // namespace kestrel
