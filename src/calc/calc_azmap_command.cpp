// kestrel-calc azmap: the great-circle map centred on a home as an SVG picture.
#include <ctime>

#include "azmap/azmap_picture.h"
#include "azmap/azmap_svg.h"
#include "azmap/land_file.h"
#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_text.h"
#include "core/civil_date.h"
#include "core/text_file.h"
#include "geo/solar.h"

namespace kestrel {
namespace {

// Shown by azmap --help. The limits it names are kSmallest and kLargest below.
constexpr const char* kAzmapHelp =
    "Usage: kestrel-calc azmap --home POSITION [--size N] [--target POSITION]\n"
    "                          [--time YYYY-MM-DDTHH:MMZ] [--no-night] [--log FILE] [--out FILE]\n"
    "Writes the great-circle map centred on POSITION as an SVG picture, to FILE or to standard\n"
    "output (without --out, or with --out -): the azimuthal equidistant map on the WGS-84 ellipsoid, where a straight line from\n"
    "the centre is a beam heading and the distance from the centre the geodesic distance.\n"
    "The picture is N x N pixels (200 to 10000, default 1000), home at its centre (N/2, N/2),\n"
    "north up, the rim (the antipode, 20003.93 km away) at radius N/2 - 10; rings every\n"
    "5000 km, headings every 30 degrees. --target draws the short path (solid) and the long\n"
    "path (dashed) to a place. The night side is drawn darker (the sun below the horizon;\n"
    "darker again past civil twilight) for the time given in UTC, or for now; --no-night\n"
    "leaves it out. --log draws the QSOs of an ADIF log (.adi, or .adx) as dots coloured by\n"
    "band, with a legend and their count: each at its LAT and LON, else at the centre of its\n"
    "GRIDSQUARE (QSOs with neither are counted and left out).\n"
    "  kestrel-calc azmap --home EL29 --target JN58 --time 2026-03-20T14:46Z --out map.svg\n"
    "\n";

constexpr int kDefaultSize = 1000, kSmallest = 200, kLargest = 10000;

// At most 6 digits keeps `v` below 1000000, well inside int, before the range check. "1500" gives
// 1500. "150" is below 200, and "+1000" or "1e3" are not all digits, so all three are refused.
std::optional<CalcFailure> ReadSize(const std::string& text, int& size) {
  const CalcFailure bad{"azmap: --size must be a whole number of pixels from 200 to 10000, not \"" + Shown(text) + "\""};
  if (text.empty() || text.size() > 6) return bad;
  int v = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return bad;
    v = v * 10 + (ch - '0');
  }
  if (v < kSmallest || v > kLargest) return bad;
  size = v;
  return std::nullopt;
}

// "2026-03-20T14:46Z": a real date and time of day in UTC.
std::optional<CalcFailure> ReadTime(const std::string& text, std::int64_t& unixSeconds) {
  // Each 'd' of the pattern must be a digit and every other character must match exactly. This
  // makes the std::stoi calls unable to throw.
  const CalcFailure bad{"azmap: --time \"" + Shown(text) +
                        "\" is not a UTC time of the form YYYY-MM-DDTHH:MMZ (e.g. 2026-03-20T14:46Z)"};
  const std::string form = "dddd-dd-ddTdd:ddZ";
  if (text.size() != form.size()) return bad;
  for (size_t i = 0; i < form.size(); ++i)
    if (form[i] == 'd' ? !IsDigit(text[i]) : text[i] != form[i]) return bad;
  auto num = [&text](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
  const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2);
  // Hours and minutes cannot be negative because they are digits. A day past its month's end is
  // left to the round trip below.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59) return bad;
  // A real day of the (proleptic Gregorian) calendar comes back whole from its day count.
  const CivilDate back = CivilFromDays(DaysFromCivil(y, mo, d));
  if (back.year != y || back.month != mo || back.day != d) return bad;
  unixSeconds = UnixSecondsUtc(y, mo, d, h, mi);
  return std::nullopt;
}

// `p` is written only when the position parses.
std::optional<CalcFailure> ReadMapPosition(const std::string& given, const char* option, GeoPoint& p) {
  GeoPoint pos;
  std::string why;
  if (!ParseCalcPosition(given, pos, why))
    return CalcFailure{std::string("azmap: ") + option + " \"" + Shown(given) + "\": " + why};
  p = pos;
  return std::nullopt;
}

// Every option is read and checked before the land file is loaded and anything is drawn.
std::optional<CalcFailure> RunAzmap(const CalcArgs& a, CalcResult& r) {
  if (!a.positional.empty())
    return CalcFailure{"azmap: takes no arguments, only options (see kestrel-calc azmap --help)"};
  if (!a.home) return CalcFailure{"azmap: needs --home POSITION, the map's centre (see kestrel-calc azmap --help)"};
  GeoPoint home;
  if (auto f = ReadMapPosition(*a.home, "--home", home)) return f;
  std::optional<GeoPoint> target;
  if (a.target) {
    GeoPoint t;
    if (auto f = ReadMapPosition(*a.target, "--target", t)) return f;
    target = t;
  }
  int size = kDefaultSize;
  if (a.size)
    if (auto f = ReadSize(*a.size, size)) return f;
  // The current time is the default for the night side; --time replaces it.
  std::int64_t when = static_cast<std::int64_t>(std::time(nullptr));
  if (a.time)
    if (auto f = ReadTime(*a.time, when)) return f;
  // An empty --out is refused, while "-" means standard output.
  if (a.out && a.out->empty()) return CalcFailure{"azmap: --out needs a file name"};
  std::optional<LogPlaces> log;
  if (a.log) {
    // A log that cannot be read fails the command. Faults within its records only warn and set
    // status 1, and the map is still drawn.
    log = ReadLogPlaces(*a.log);
    if (!log->error.empty()) return CalcFailure{"azmap: --log \"" + Shown(*a.log) + "\": " + ValidUtf8(log->error)};
    for (const std::string& p : log->problems) r.err += std::string(kCalcTool) + ": azmap: the log: " + ValidUtf8(p) + "\n";
    r.err += std::string(kCalcTool) + ": azmap: " + LogPlacesSummary(*log) + "\n";
    if (log->problemCount > 0) r.status = 1;
  }

  // Without the land outlines no picture is made: the message goes to err with status 1.
  const LandReading land = LoadLandFile(JoinPath(a.files.data, kLandFileName));
  if (!land.error.empty()) {
    r.err += std::string(kCalcTool) + ": azmap: the land outlines: " + ValidUtf8(land.error) + "\n";
    r.status = 1;
    return std::nullopt;
  }
  AzMapScene scene(home);
  SetSceneLand(scene, land.rings);
  if (!a.noNight) SetSceneNight(scene, when);
  scene.target = target;
  // The log's places are projected through the scene's map and shared read-only.
  if (log) scene.log = std::make_shared<const AzMapLog>(ProjectLog(scene.map, *log));
  const std::string svg = AzMapSvg(DrawAzMap(scene, size), "Great-circle map centred on " + ValidUtf8(*a.home));
  if (!a.out || *a.out == "-") {
    r.out = svg;
    return std::nullopt;
  }
  try {
    WriteOutput(*a.out, svg);
  } catch (const FileError& e) {
    r.err += std::string(kCalcTool) + ": azmap: " + ValidUtf8(e.what()) + "\n";
    r.status = 3;
  }
  return std::nullopt;
}

}  // namespace

const CalcCommand kAzmapCommand{"azmap", kAzmapHelp, true, kOptionAzmap | kOptionOut, RunAzmap};

}  // namespace kestrel
