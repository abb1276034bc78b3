#include "azmap/land_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kestrel {
namespace {

// Reads whole numbers separated by blanks; false on anything else or on a number out of range.
bool ReadIntegers(const std::string& line, std::vector<long>& out) {
  out.clear();
  const char* p = line.c_str();
  while (true) {
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (!*p) return true;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || (*end && *end != ' ' && *end != '\t' && *end != '\r')) return false;
    out.push_back(v);
    p = end;
  }
}

}  // namespace

LandReading ReadLandText(const std::string& text) {
  LandReading result;
  std::vector<long> numbers;
  size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& why) {
      result.rings.clear();
      result.error = "line " + std::to_string(lineNo) + ": " + why;
      return result;
    };
    if (!ReadIntegers(line, numbers)) return fail("not a list of whole numbers");
    if (numbers.size() % 2 != 0) return fail("an odd count of numbers (they come in pairs: longitude, latitude)");
    if (numbers.size() < 6) return fail("a ring of fewer than three points");
    GeoRing ring;
    ring.reserve(numbers.size() / 2);
    long lon = 0, lat = 0;
    for (size_t i = 0; i < numbers.size(); i += 2) {
      // Differences are bounded before adding, so a hostile file cannot overflow the sum.
      if (numbers[i] < -360000 || numbers[i] > 360000 || numbers[i + 1] < -180000 || numbers[i + 1] > 180000)
        return fail("a step beyond the earth");
      lon += numbers[i];
      lat += numbers[i + 1];
      if (lon < -180000 || lon > 180000 || lat < -90000 || lat > 90000)
        return fail("a point beyond the earth (longitude -180..180, latitude -90..90)");
      ring.push_back({lat / 1000.0, lon / 1000.0});
    }
    result.rings.push_back(std::move(ring));
  }
  if (result.rings.empty()) result.error = "no land in it";
  return result;
}

LandReading LoadLandFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    LandReading failed;
    failed.error = "cannot read \"" + path + "\": " + std::strerror(errno);
    return failed;
  }
  LandReading reading = ReadLandText(text.str());
  if (!reading.error.empty()) reading.error = "\"" + path + "\", " + reading.error;
  return reading;
}

namespace {

double Wrap180(double d) {
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace

bool RingContains(const GeoRing& ring, GeoPoint p) {
  if (ring.size() < 3) return false;
  // Longitudes unwrapped along the ring, each step the short way round: a ring that crosses
  // the 180th meridian stays whole, and one that goes round a pole ends 360 degrees from
  // where it began.
  std::vector<GeoPoint> u;
  u.reserve(ring.size() + 3);
  double lon = ring[0].lonEastDeg;
  double latSum = 0;
  u.push_back({ring[0].latNorthDeg, lon});
  for (size_t i = 1; i < ring.size(); ++i) {
    lon += Wrap180(ring[i].lonEastDeg - ring[i - 1].lonEastDeg);
    u.push_back({ring[i].latNorthDeg, lon});
    latSum += ring[i].latNorthDeg;
  }
  const double end = lon + Wrap180(ring[0].lonEastDeg - ring.back().lonEastDeg);
  if (std::fabs(end - ring[0].lonEastDeg) > 180) {
    // Round a pole: closed along the pole's line, at the pole on the ring's side of the equator.
    const double pole = latSum < 0 ? -90 : 90;
    u.push_back({ring[0].latNorthDeg, end});
    u.push_back({pole, end});
    u.push_back({pole, ring[0].lonEastDeg});
  }
  // The point at each of its longitudes that the unwrapped ring may reach.
  bool inside = false;
  for (int k = -2; k <= 2; ++k) {
    const double x = p.lonEastDeg + 360.0 * k;
    for (size_t i = 0, j = u.size() - 1; i < u.size(); j = i++) {
      const GeoPoint& a = u[i];
      const GeoPoint& b = u[j];
      if ((a.latNorthDeg > p.latNorthDeg) != (b.latNorthDeg > p.latNorthDeg) && x < (b.lonEastDeg - a.lonEastDeg) * (p.latNorthDeg - a.latNorthDeg) / (b.latNorthDeg - a.latNorthDeg) + a.lonEastDeg)
        inside = !inside;
    }
  }
  return inside;
}

}  // namespace kestrel
