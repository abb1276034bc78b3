/*
 * Turns a command-line position into a GeoPoint and chooses the reading by what the text holds. A
 * degree sign or a backslash means a degrees.minutes pair read by ReadCoordPair. A comma means
 * decimal latitude and longitude. A letter followed only by letters or digits means a locator, and
 * its square's corner is used. Every failure leaves its reason in why, in UTF-8. The file also
 * words bearing results and the message for a heading that could not be computed.
 */
#include "calc/calc_position.h"

#include <cmath>

#include "calc/calc_text.h"
#include "core/numbers.h"
#include "core/text.h"
#include "geo/coord_text.h"
#include "geo/geodesic.h"
#include "geo/locator.h"

namespace kestrel {
namespace {

// The text is in Latin-1 and upper-cased. Only the run of blanks just before the first longitude
// marker becomes one backslash, and only when the text has no backslash yet.
bool ParsePairText(const std::string& text, GeoPoint& pos, std::string& why) {
  std::string pair = UpperAscii(text);
  if (pair.find('\\') == std::string::npos) {
    // A blank (or several) may stand for the backslash before the longitude marker.
    size_t lon = pair.find(Marker('W'));
    if (lon == std::string::npos) lon = pair.find(Marker('E'));
    // lon > 0 keeps pair[lon - 1] inside the text when the marker opens it.
    if (lon != std::string::npos && lon > 0 && IsBlank(pair[lon - 1])) {
      size_t from = lon;
      while (from > 0 && IsBlank(pair[from - 1])) --from;
      pair.replace(from, lon - from, "\\");
    }
  }
  PairReading reading;
  try {
    reading = ReadCoordPair(pair);
  } catch (const ConversionError& e) {
    why = Latin1ToUtf8(e.what());
    return false;
  }
  // The Grid window's limits for a typed pair.
  why = Latin1ToUtf8(reading.ok ? PairRangeWarning(reading.value) : reading.warning);
  if (!why.empty()) return false;
  pos = reading.value;
  return true;
}

bool ParseDecimalPair(const std::string& text, GeoPoint& pos, std::string& why) {
  const size_t comma = text.find(',');
  // This is only called when a comma is present, so comma is a real index; any second comma after
  // it fails.
  if (text.find(',', comma + 1) != std::string::npos) {
    why = "LAT,LON takes exactly one comma";
    return false;
  }
  const std::string latText = Trim(std::string_view(text).substr(0, comma));
  const std::string lonText = Trim(std::string_view(text).substr(comma + 1));
  long double lat = 0, lon = 0;
  if (!TryStrToFloat(latText, lat)) {
    why = "latitude \"" + Shown(latText) + "\" is not a number";
    return false;
  }
  if (!TryStrToFloat(lonText, lon)) {
    why = "longitude \"" + Shown(lonText) + "\" is not a number";
    return false;
  }
  // Ranges are checked only after both halves parsed, so a bad number is reported before a bad
  // range; messages quote the text as typed.
  if (std::fabs(lat) > 90) {
    why = "latitude " + Shown(latText) + " is outside -90 to 90";
    return false;
  }
  if (std::fabs(lon) > 180) {
    why = "longitude " + Shown(lonText) + " is outside -180 to 180";
    return false;
  }
  // Values are read as long double and narrowed to double only once they are in range.
  pos = {static_cast<double>(lat), static_cast<double>(lon)};
  return true;
}

bool ParseLocator(const std::string& text, GeoPoint& pos, std::string& why) {
  LocatorCheck check = ValidateLocator(text);
  if (!check.ok) {
    why = Latin1ToUtf8(check.warning);
    return false;
  }
  pos = LocatorSquareOf(check.upper).corner;
  return true;
}

}  // namespace

bool ParseCalcPosition(const std::string& raw, GeoPoint& pos, std::string& why) {
  // Decimal pairs are read (and quoted) as given; pairs and locators in the program's Latin-1.
  const std::string given = Trim(raw);
  const std::string text = Utf8ToLatin1(given);
  if (text.empty()) {
    why = "empty position";
    return false;
  }
  // The degree sign is looked for in the Latin-1 text, so it is found whether it was typed as
  // UTF-8 or as the single Latin-1 byte.
  if (text.find(kDeg) != std::string::npos || text.find('\\') != std::string::npos)
    return ParsePairText(text, pos, why);
  // Decimal pairs get the untouched UTF-8 text, so their messages quote exactly what was typed.
  if (given.find(',') != std::string::npos) return ParseDecimalPair(given, pos, why);
  // A locator must start with a letter and hold only ASCII letters and digits: "EL29" passes,
  // while "29.30 -94.78" falls through to the message below.
  bool alnum = IsAlpha(text[0]);
  for (char c : text) alnum = alnum && (IsAlpha(c) || IsDigit(c));
  if (alnum) return ParseLocator(text, pos, why);
  why = "not a locator (EL29, EL29AB), a pair with degree signs (N\xC2\xB0" "29.18\\W\xC2\xB0" "94.47) or LAT,LON (29.30,-94.78)";
  return false;
}

std::string BearingText(const BearingResult& b) {
  return "heading " + FormatHeading(b.Azimuth) + " long_path " + FormatHeading(LongPathOf(b.Azimuth)) +
         " km " + FormatFloat("0.00", MetresToKm(b.Distance)) + " mi " +
         FormatFloat("0.00", MetresToMiles(b.Distance));
}

std::string CannotCompute(const GeoPoint& from, const GeoPoint& to) {
  std::string why = "the heading cannot be computed for these positions";
  // Equal points are the one case named here; every other cause gets the plain sentence.
  if (from == to) why += " (they are the same place)";
  return why;
}

}  // namespace kestrel
