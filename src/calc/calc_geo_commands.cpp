// kestrel-calc's commands of geodesy and astronomy: bearing, grid, locator, sun.
#include <cmath>

#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_text.h"
#include "core/numbers.h"
#include "geo/geodesic.h"
#include "geo/locator.h"
#include "geo/sunrise.h"

namespace kestrel {
namespace {

// ---- Help texts (Latin-1, like every text inside the program; "\xB0" is the degree sign) ----

constexpr const char* kBearingHelp =
    "Usage: kestrel-calc bearing FROM TO [--json]\n"
    "       kestrel-calc bearing --batch [--json] < pairs\n"
    "The beam heading from FROM to TO on the WGS-84 ellipsoid (Vincenty's inverse formula;\n"
    "Karney's method at the poles and near the antipode), the long path (heading + 180, below\n"
    "360) and the distance. A heading of 359.95 or more is written 0.0.\n"
    "\n"
    "  kestrel-calc bearing EM10 JN58    ->  heading 40.4 long_path 220.4 km 8792.40 mi 5463.50\n"
    "Text: angles with one decimal, km and mi (statute, metres / 1.6093 / 1000) with two.\n"
    "JSON keys: azimuth, long_path, distance_m, distance_km, distance_mi.\n"
    "\n"
    "--batch reads lines \"LAT1 LON1 LAT2 LON2\" (decimal degrees, north and EAST positive,\n"
    "separated by blanks or tabs) and writes \"AZIMUTH LONG_PATH DISTANCE_M\" for each, with\n"
    "9, 9 and 6 decimals (or one JSON object per line with --json). A bad line gets\n"
    "\"error: <reason>\" on its output line and the run goes on; the exit status is then 1.\n"
    "Lines end with LF, CR LF or CR; a line longer than 65536 bytes is a bad line (its rest\n"
    "is skipped, so memory stays small whatever comes in).\n"
    "Latitudes lie in -90..90, longitudes in -180..180; 0 is a real place.\n"
    "Where the calculation meets an arithmetic fault (two equal positions at some\n"
    "latitudes) there is no answer: status 1.\n"
    "\n";

constexpr const char* kGridHelp =
    "Usage: kestrel-calc grid POSITION [--chars 4|6|8] [--json]\n"
    "The Maidenhead locator of the square holding POSITION (4 characters), with --chars 6 also\n"
    "the subsquare, with --chars 8 also the extended square. 90 N and 180 E count to the last\n"
    "field and square.\n"
    "  kestrel-calc grid 29.30,-94.78 --chars 6   ->  EL29OH\n"
    "JSON key: locator.\n"
    "\n";

constexpr const char* kLocatorHelp =
    "Usage: kestrel-calc locator LOCATOR [--json]\n"
    "The south-west corner of a 4- or 6-character locator: the pair text the Grid window\n"
    "shows (degrees.minutes) and the decimal corner, north and EAST positive, 9 decimals.\n"
    "  kestrel-calc locator EL29   ->  N\xB0" "29.00\\W\xB0" "96.00 29.000000000 -96.000000000\n"
    "JSON keys: text, lat, lon.\n"
    "\n";

constexpr const char* kSunHelp =
    "Usage: kestrel-calc sun POSITION OFFSET DATE [--military] [--json]\n"
    "Sunrise and sunset on DATE (YYYY-MM-DD, local) at POSITION, in local time of the GMT\n"
    "OFFSET in hours (-12 to 14, e.g. -6 or 5.5), as the main window's tool bar shows them:\n"
    "12-hour texts with A/P, or 24-hour texts with --military. The messages the program would\n"
    "show (\"No sunrise this date\", \"Sun up or down all day\") follow, one a line; a text\n"
    "that is not found is written \"-\" (empty in JSON). The texts come from one scan of a\n"
    "day from local noon, as at start-up: with a negative OFFSET the sunset is that of the\n"
    "evening before DATE, otherwise the sunrise is that of the morning after.\n"
    "  kestrel-calc sun 29.30,-94.78 -6 2024-01-15   ->  rise 7:14A set 5:42P\n"
    "JSON keys: rise, set, messages.\n"
    "\n";

// ---- The commands ----

std::optional<CalcFailure> RunBearing(const CalcArgs& a, CalcResult& r) {
  // Both positions must be given as positional arguments, FROM first.
  if (auto f = NeedArguments(a, 2, "FROM and TO")) return f;
  GeoPoint from, to;
  if (auto f = ReadPosition(a, 0, "FROM", from)) return f;
  if (auto f = ReadPosition(a, 1, "TO", to)) return f;
  BearingResult b;
  // A bearing that cannot be computed is a run result: the message goes to r.err with status 1,
  // not a usage failure.
  if (!CalculateBearing(from, to, b)) {
    r.err = std::string(kCalcTool) + ": bearing: " + CannotCompute(from, to) + "\n";
    r.status = 1;
    return std::nullopt;
  }
  // The long path is the heading plus 180, kept below 360: 40.4 gives 220.4, and 200 gives 20.
  const double longPath = LongPathOf(b.Azimuth);
  const long double km = MetresToKm(b.Distance);
  const long double mi = MetresToMiles(b.Distance);  // as the distance panel has it
  if (a.json) {
    r.out += '{';
    // Passing true for first leaves out the comma, because azimuth opens the object.
    AppendNumberField(r.out, "azimuth", b.Azimuth, 9, true);
    AppendNumberField(r.out, "long_path", longPath, 9);
    // Only JSON carries the distance in metres; the text form gives km and mi.
    AppendNumberField(r.out, "distance_m", b.Distance, 6);
    AppendNumberField(r.out, "distance_km", km, 9);
    AppendNumberField(r.out, "distance_mi", mi, 9);
    r.out += "}\n";
  } else {
    r.out += BearingText(b) + "\n";
  }
  return std::nullopt;
}

std::optional<CalcFailure> RunGrid(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a POSITION")) return f;
  GeoPoint pos;
  if (auto f = ReadPosition(a, 0, "POSITION", pos)) return f;
  // Four characters go through GridCalc and other sizes through GridLocator. For example,
  // 29.30,-94.78 with --chars 6 gives EL29OH.
  const std::string loc = a.chars == 4 ? GridCalc(pos) : GridLocator(pos, a.chars);
  if (a.json) {
    r.out += "{\"locator\":";
    AppendJsonString(r.out, loc);
    r.out += "}\n";
  } else {
    r.out += loc + "\n";
  }
  return std::nullopt;
}

std::optional<CalcFailure> RunLocator(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a LOCATOR")) return f;
  // The locator is trimmed before it is checked, while the error message quotes the raw argument
  // as typed.
  LocatorCheck check = ValidateLocator(Trim(a.positional[0]));
  if (!check.ok)
    return CalcFailure{"locator: \"" + Shown(a.rawPositional[0]) + "\": " + Latin1ToUtf8(check.warning)};
  const LocatorSquare corner = LocatorSquareOf(check.upper);
  const long double lat = corner.corner.latNorthDeg, lonEast = corner.corner.lonEastDeg;
  if (a.json) {
    r.out += "{\"text\":";
    AppendJsonString(r.out, Latin1ToUtf8(corner.pairText));
    AppendNumberField(r.out, "lat", lat, 9);
    AppendNumberField(r.out, "lon", lonEast, 9);
    r.out += "}\n";
  } else {
    // The text form is the pair text, then the corner's latitude and east longitude with nine
    // decimals, separated by single spaces.
    r.out += Latin1ToUtf8(corner.pairText) + " ";
    AppendFixed(r.out, Plain(lat), 9);
    r.out += ' ';
    AppendFixed(r.out, Plain(lonEast), 9);
    r.out += '\n';
  }
  return std::nullopt;
}

// Before 1583 every fourth year is a leap year, so 1500 counts; from 1583 the Gregorian rule
// applies, so 1900 does not count and 2000 does.
bool IsLeapYear(int y) {
  if (y < 1583) return y % 4 == 0;  // the Julian calendar, as the sun's day number takes it
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Accepts only the exact shape YYYY-MM-DD with digits, which keeps stoi from throwing. For
// example, 2023-02-29 fails, 2024-02-29 passes and 1500-02-29 passes. On failure y, m and d may
// already be overwritten.
bool ParseDate(const std::string& text, int& y, int& m, int& d) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!IsDigit(text[i])) return false;
  y = std::stoi(text.substr(0, 4));
  m = std::stoi(text.substr(5, 2));
  d = std::stoi(text.substr(8, 2));
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This rejects year 0000, month 00 or 13 and up, and day 00.
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // kDays is indexed only after the month has been checked to lie in 1..12.
  const int last = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
  return d <= last;
}

std::optional<CalcFailure> RunSun(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 3, "POSITION, OFFSET and DATE")) return f;
  GeoPoint pos;
  if (auto f = ReadPosition(a, 0, "POSITION", pos)) return f;
  long double offset = 0;
  // The offset may have a fraction, such as 5.5; the bounds -12 and 14 are themselves allowed.
  if (!TryStrToFloat(a.positional[1], offset))
    return CalcFailure{"sun: OFFSET \"" + Shown(a.rawPositional[1]) + "\" is not a number of hours"};
  if (offset < -12 || offset > 14)
    return CalcFailure{"sun: OFFSET " + Shown(a.rawPositional[1]) + " lies outside -12 to 14 hours"};
  SunInputs in;
  if (!ParseDate(a.positional[2], in.year, in.month, in.day))
    return CalcFailure{"sun: DATE \"" + Shown(a.rawPositional[2]) +
                   "\" is not a calendar date written YYYY-MM-DD"};
  in.place = pos;
  in.gmtOffset = static_cast<double>(offset);
  in.military = a.military;

  // The texts as the main window fills its tool bar at start-up.
  const SunStartTexts texts = SunTimesAtStart(in);
  // These references point into texts, which lives until the function returns.
  const std::string& rise = texts.sunrise;
  const std::string& set = texts.sunset;
  const std::vector<std::string>& messages = texts.messages;
  if (a.json) {
    r.out += "{\"rise\":";
    AppendJsonString(r.out, rise);
    r.out += ",\"set\":";
    AppendJsonString(r.out, set);
    r.out += ",\"messages\":[";
    for (size_t i = 0; i < messages.size(); ++i) {
      if (i) r.out += ',';
      AppendJsonString(r.out, messages[i]);
    }
    r.out += "]}\n";
  } else {
    // In text an empty rise or set shows as "-", while JSON keeps the empty string. Each message
    // gets its own line.
    r.out += "rise " + (rise.empty() ? std::string("-") : rise) + " set " +
             (set.empty() ? std::string("-") : set) + "\n";
    for (const std::string& m : messages) r.out += m + "\n";
  }
  return std::nullopt;
}

std::optional<CalcFailure> StartBearingBatch(const CalcArgs& a, CalcPlan& plan) {
  // Nothing is computed here: the plan only gets a BearingBatch that remembers --json, and that
  // batch then handles the lines read in.
  plan.batch = std::make_unique<BearingBatch>(a.json);
  return std::nullopt;
}

}  // namespace

// bearing alone has a batch starter, and locator takes no options at all.
const CalcCommand kBearingCommand{"bearing", kBearingHelp, true, kOptionBatch, RunBearing,
                                  StartBearingBatch, "pairs"};
const CalcCommand kGridCommand{"grid", kGridHelp, true, kOptionChars, RunGrid};
const CalcCommand kLocatorCommand{"locator", kLocatorHelp, false, 0, RunLocator};
const CalcCommand kSunCommand{"sun", kSunHelp, true, kOptionMilitary, RunSun};

}  // namespace kestrel
