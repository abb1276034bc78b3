/*
 * Reads and writes coordinate-pair texts. ReadCoordPair checks the hemisphere markers, then
 * ConvertToDecMins rewrites each part's minutes as hundredths of a degree, and SplitCoordPair
 * turns that converted text into a signed GeoPoint. HomePairValues reads the same converted text
 * but takes the hemispheres from the typed boxes. PairText goes the other way, writing a GeoPoint
 * as a degrees.minutes pair.
 */
#include "geo/coord_text.h"

#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "core/text.h"

namespace kestrel {
namespace {

// The characters from the first `marker` up to, not including, the first "\".
std::string LatitudePart(const std::string& pair, const std::string& marker) {
  size_t from = pair.find(marker);
  size_t slash = pair.find('\\');
  // A latitude is only what lies before the "\": a marker found after it, or no "\" at all, gives
  // an empty part, which ConvertPart reports as unreadable.
  if (from == std::string::npos || slash == std::string::npos || slash <= from) return "";
  return pair.substr(from, slash - from);
}

// The characters from the first `marker` to the end, at most 100.
std::string LongitudePart(const std::string& pair, const std::string& marker) {
  size_t from = pair.find(marker);
  if (from == std::string::npos) return "";
  return pair.substr(from, 100);
}

enum class PartOutcome { Ok, Unreadable, MinutesOutOfRange };

// Rewrites one part from minutes to hundredths of a degree in place.
PartOutcome ConvertPart(std::string& part) {
  size_t dot = part.find('.');
  // Without a "." the first characters are read, as the minutes would be; they never form a
  // fraction, so the part is reported as unreadable.
  std::string minutesText = dot == std::string::npos ? part.substr(0, 3) : part.substr(dot, 3);
  long double minutes = 0;
  if (minutesText.empty() || minutesText[0] != '.' || !TryStrToFloat(minutesText, minutes) ||
      minutes < 0)
    return PartOutcome::Unreadable;
  // Two minute digits reach at most .59; ".60" and above are refused rather than turned into a
  // hundredths value of 1.00 or more.
  if (minutes >= 0.6L) return PartOutcome::MinutesOutOfRange;
  long double fraction = minutes / 0.6L;
  // Everything from the "." on (the minutes and up to seven more characters) is dropped before the
  // hundredths are appended: "N°29.18" becomes "N°29", then 0.18 / 0.6 = 0.3 gives "N°29.30".
  part.erase(dot, 10);
  std::string hundredths = FormatFloat("0.00", fraction);  // "0.30"
  part += hundredths.substr(1);                            // drop the 0 before the point
  return PartOutcome::Ok;
}

}  // namespace

DecMinsResult ConvertToDecMins(const std::string& coordPair) {
  std::string lat = LatitudePart(coordPair, Marker('N'));
  // When both markers appear, the southern one wins, as the western one does for the longitude
  // below.
  if (Contains(coordPair, Marker('S'))) lat = LatitudePart(coordPair, Marker('S'));
  std::string lon = LongitudePart(coordPair, Marker('E'));
  if (Contains(coordPair, Marker('W'))) lon = LongitudePart(coordPair, Marker('W'));

  DecMinsResult result;
  std::string latOut = lat, lonOut = lon;
  for (std::string* part : {&latOut, &lonOut}) {
    PartOutcome o = ConvertPart(*part);
    if (o == PartOutcome::Unreadable) {
      // The warning quotes both parts as found, not as partly converted, and the latitude is
      // converted first, so its error is the one shown.
      result.warning = "Invalid degrees: " + lat + "  " + lon;
      return result;
    }
    if (o == PartOutcome::MinutesOutOfRange) {
      result.warning = "Minutes must be between 00 and 59.";
      return result;
    }
  }
  result.ok = true;
  result.pair = latOut + "\\" + lonOut;
  return result;
}

std::string NoNorthSouthWarning() {
  return "No " + Marker('N') + " or " + Marker('S') + " degrees in selected record.";
}

std::string NoWestEastWarning() {
  return "No " + Marker('W') + " or " + Marker('E') + " degrees in selected record.";
}

GeoPoint SplitCoordPair(const std::string& pair) {
  GeoPoint out;
  size_t slash = pair.find('\\');
  auto between = [&](size_t markerPos) {
    size_t from = markerPos + 2;
    // The number starts after the two-character marker and stops at the "\", or at the end when
    // there is none or it lies before the number.
    size_t to = slash == std::string::npos || slash < from ? pair.size() : slash;
    return pair.substr(from, to - from);
  };
  auto number = [](const std::string& text) { return static_cast<double>(StrToFloat(text)); };
  if (size_t n = pair.find(Marker('N')); n != std::string::npos) out.latNorthDeg = number(between(n));
  // Later finds override earlier ones, so a text with both N and S reads as south and one with
  // both W and E reads as east.
  if (size_t s = pair.find(Marker('S')); s != std::string::npos) out.latNorthDeg = -number(between(s));
  if (size_t w = pair.find(Marker('W')); w != std::string::npos) out.lonEastDeg = -number(pair.substr(w + 2));
  if (size_t e = pair.find(Marker('E')); e != std::string::npos) out.lonEastDeg = number(pair.substr(e + 2));
  return out;
}

PairReading ReadCoordPair(const std::string& pairText) {
  PairReading r;
  if (!Contains(pairText, Marker('N')) && !Contains(pairText, Marker('S'))) {
    r.warning = NoNorthSouthWarning();
    return r;
  }
  if (!Contains(pairText, Marker('E')) && !Contains(pairText, Marker('W'))) {
    r.warning = NoWestEastWarning();
    return r;
  }
  DecMinsResult converted = ConvertToDecMins(pairText);
  if (!converted.ok) {
    r.warning = converted.warning;
    return r;
  }
  r.value = SplitCoordPair(converted.pair);
  r.ok = true;
  return r;
}

std::string PairRangeWarning(const GeoPoint& value) {
  if (std::fabs(value.latNorthDeg) > 90) return "Latitude must be between 0 and 90 degrees.";
  if (std::fabs(value.lonEastDeg) > 180) return "Longitude must be between 0 and 180 degrees.";
  return "";
}

GeoPoint HomePairValues(const std::string& latTyped, const std::string& lonTyped,
                        const std::string& convertedPair) {
  GeoPoint out;
  size_t slash = convertedPair.find('\\');
  // The longitude begins three characters past the "\", skipping it and its two-character marker.
  std::string lonText = slash == std::string::npos ? "" : convertedPair.substr(slash + 3);
  const double lonWest = static_cast<double>(StrToFloat(lonText));
  // The hemisphere comes from the typed text, not from the marker in the converted pair.
  out.lonEastDeg = Contains(lonTyped, "E") ? lonWest : EastFromWest(lonWest);
  size_t deg = convertedPair.find(kDeg);
  std::string latText;
  if (deg != std::string::npos && slash != std::string::npos && slash > deg)
    latText = convertedPair.substr(deg + 1, slash - deg - 1);
  out.latNorthDeg = static_cast<double>(StrToFloat(latText));
  if (Contains(latTyped, "S")) out.latNorthDeg = -out.latNorthDeg;
  return out;
}

std::string ToggleHemisphere(const std::string& text, char a, char b) {
  std::string ma = Marker(a), mb = Marker(b);
  if (!Contains(text, ma) && !Contains(text, mb)) return ma + text;
  std::string out = text;
  // The first two characters are taken as the marker and replaced: if the text holds the b marker
  // anywhere it becomes a, otherwise b.
  out.replace(0, std::min<size_t>(2, out.size()), Contains(text, mb) ? ma : mb);
  return out;
}

std::string PairText(const GeoPoint& p) {
  auto part = [](double v, char positive, char negative) {
    // Rounding the whole value to minutes before splitting carries correctly: 29.3 is 1758
    // minutes, written "29.18", and 29.9999 is 1800, written "30.00" rather than "29.60".
    const long minutes = std::lround(std::fabs(v) * 60);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld.%02ld", minutes / 60, minutes % 60);
    // A value that rounds to zero minutes keeps the positive marker, so a tiny negative is not
    // written as "S°0.00".
    return Marker(v < 0 && minutes > 0 ? negative : positive) + digits;
  };
  return part(p.latNorthDeg, 'N', 'S') + "\\" + part(WestFromEast(p.lonEastDeg), 'W', 'E');
}

}  // namespace kestrel
