// kestrel-calc greyline: the spans of time in which home and the DX station are both in
// twilight, for a number of days, with the heading and distance to turn to.
#include <cmath>
#include <ctime>

#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_text.h"
#include "core/civil_date.h"
#include "core/numbers.h"
#include "dxcc/call_book.h"
#include "geo/geodesic.h"
#include "geo/greyline.h"

namespace kestrel {
namespace {

constexpr const char* kGreylineHelp =
    "Usage: kestrel-calc greyline --home POSITION (--dx POSITION | --call CALL [--cty FILE])\n"
    "                             [--from YYYY-MM-DD] [--days N] [--below DEG] [--above DEG]\n"
    "                             [--quiet-days] [--json]\n"
    "The grey-line windows: every span of time in which the sun's centre stands in the\n"
    "twilight band at home and at the DX station at once (the DX station's position, or the\n"
    "place of its call's DXCC entity), from 00:00 UTC of the day given (today without --from)\n"
    "for N days (1 to 366, default 7). The band lies between two elevations of the sun's\n"
    "centre, geometric (no refraction): --below (default -6, civil twilight's edge) and\n"
    "--above (default 3), from -20 to 20 degrees. The sun is NOAA's (the solar calculator's\n"
    "equations, as for sunrise and sunset and the Great Circle Map's night); its elevation is\n"
    "good to about a hundredth of a degree, a window's ends to well within a minute.\n"
    "The first line gives the heading and distance to turn to:\n"
    "  heading H long_path L km K mi M long_path_km LK\n"
    "then one line a window, its ends in UTC to the minute, its length, and for each end\n"
    "whether the sun is rising (dawn) or setting (dusk):\n"
    "  2026-12-14 21:03 2026-12-14 21:31 UTC 28 min home dusk dx dawn\n"
    "A window that runs over midnight UTC is one window; one is cut where the sun turns at\n"
    "either end while it stands in the band (its highest or lowest of the day, as in polar\n"
    "twilight). --quiet-days adds a line for each day with no window and why (no twilight at\n"
    "one end: midnight sun or polar night; or never at once):\n"
    "  2026-06-21 no window: no twilight at home: the sun stays above the band all day\n"
    "JSON keys: azimuth, long_path, distance_km, distance_mi, long_path_km (the first object);\n"
    "start, end (YYYY-MM-DDTHH:MM:SSZ), minutes, home, dx (\"dawn\" or \"dusk\") for a window;\n"
    "day, no_window for a quiet day.\n"
    "  kestrel-calc greyline --home FN42 --dx KO85 --from 2026-12-14\n"
    "\n";

// Seconds in a UTC day, used to step and floor times to midnight.
constexpr std::int64_t kDay = 86400;

// "2026-12-14": a real day of the calendar, as seconds since 1970 of its 00:00 UTC.
std::optional<CalcFailure> ReadDay(const std::string& text, std::int64_t& day) {
  // The failure is built first so that every rejection below returns the same message.
  const CalcFailure bad{"greyline: --from \"" + Shown(text) + "\" is not a date of the form YYYY-MM-DD (e.g. 2026-12-14)"};
  const std::string form = "dddd-dd-dd";
  if (text.size() != form.size()) return bad;
  for (size_t i = 0; i < form.size(); ++i)
    if (form[i] == 'd' ? !IsDigit(text[i]) : text[i] != form[i]) return bad;
  const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
  // The round trip catches impossible days: 2026-02-30 comes back as March 2 and is rejected.
  const CivilDate back = CivilFromDays(DaysFromCivil(y, m, d));
  if (y < 1 || back.year != y || back.month != m || back.day != d) return bad;
  // On success, day is seconds since 1970 at 00:00 UTC of that date; it is left untouched on
  // failure.
  day = static_cast<std::int64_t>(DaysFromCivil(y, m, d)) * kDay;
  return std::nullopt;
}

std::optional<CalcFailure> ReadElevation(const std::optional<std::string>& given, const char* option, double& value) {
  // An option that is not given leaves the band's default value in place.
  if (!given) return std::nullopt;
  long double v = 0;
  // Written as !(in range) so that a NaN also fails.
  if (!TryStrToFloat(*given, v) || !(v >= -20 && v <= 20))
    return CalcFailure{std::string("greyline: ") + option + " must be an elevation of the sun from -20 to 20 degrees, not \"" +
                       Shown(*given) + "\""};
  value = static_cast<double>(v);
  return std::nullopt;
}

// "2026-12-14 21:03" (to the nearest minute), or with `seconds` "2026-12-14T21:03:12Z".
std::string Moment(std::int64_t t, bool seconds) {
  // Rounds to the nearest minute, half up: 21:03:30 gives 21:04 and 21:03:29 gives 21:03.
  if (!seconds) t = (t + 30) / 60 * 60;
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm utc{};
  gmtime_r(&tt, &utc);
  char text[32];
  std::strftime(text, sizeof text, seconds ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M", &utc);
  return text;
}

// Only the date part of the minute-rounded moment, as used for quiet-day lines that start at
// midnight.
std::string Day(std::int64_t t) { return Moment(t, false).substr(0, 10); }

std::optional<CalcFailure> RunGreyline(const CalcArgs& a, CalcResult& r) {
  if (!a.positional.empty())
    return CalcFailure{"greyline: takes no arguments, only options (see kestrel-calc greyline --help)"};
  if (!a.home) return CalcFailure{"greyline: needs --home POSITION (see kestrel-calc greyline --help)"};
  // Exactly one of --dx and --call is required; both or neither fail.
  if (a.dx.has_value() == a.call.has_value())
    return CalcFailure{"greyline: needs the DX station: --dx POSITION or --call CALL, one of them"};
  GeoPoint home, dx;
  std::string why;
  if (!ParseCalcPosition(*a.home, home, why)) return CalcFailure{"greyline: --home \"" + Shown(*a.home) + "\": " + why};
  if (a.dx && !ParseCalcPosition(*a.dx, dx, why)) return CalcFailure{"greyline: --dx \"" + Shown(*a.dx) + "\": " + why};
  // Today's UTC midnight: a time of 1,000,000,000 floors to 999,993,600.
  std::int64_t first = static_cast<std::int64_t>(std::time(nullptr)) / kDay * kDay;
  if (a.from)
    if (auto f = ReadDay(*a.from, first)) return f;
  int days = 7;
  if (a.days) {
    long double n = 0;
    // The digit check rejects "7.0", "+7" and "1e1", even though they parse to whole numbers.
    if (!TryStrToFloat(*a.days, n) || n != std::floor(n) || n < 1 || n > 366 ||
        a.days->find_first_not_of("0123456789") != std::string::npos)
      return CalcFailure{"greyline: --days must be a whole number of days from 1 to 366, not \"" + Shown(*a.days) + "\""};
    days = static_cast<int>(n);
  }
  TwilightBand band;
  if (auto f = ReadElevation(a.below, "--below", band.below)) return f;
  if (auto f = ReadElevation(a.above, "--above", band.above)) return f;
  // The two bounds may not be equal; with the defaults the band runs from -6 to 3.
  if (band.below >= band.above)
    return CalcFailure{"greyline: --below (" + ShortestDecimal(band.below) + ") must be lower than --above (" +
                       ShortestDecimal(band.above) + ")"};
  // An unreadable country file and an unknown call end with status 1, while a malformed call is a
  // usage failure.
  if (a.call) {
    const std::unique_ptr<CallBook> book = CalcCallBook(a);
    const CallResolver* resolver = book->Resolver();
    if (!resolver) {
      r.err += std::string(kCalcTool) + ": greyline: " + Latin1ToUtf8(book->TakeReport()) + "\n";
      r.status = 1;
      return std::nullopt;
    }
    const CallResult found = resolver->Resolve(*a.call);
    if (found.status == CallStatus::BadCall) return CalcFailure{"greyline: --call: " + ValidUtf8(found.message)};
    if (!found.Found()) {
      r.err += std::string(kCalcTool) + ": greyline: " + ValidUtf8(found.message) + "\n";
      r.status = 1;
      return std::nullopt;
    }
    dx = found.position;
  }

  BearingResult b;
  if (!CalculateBearing(home, dx, b)) {
    r.err += std::string(kCalcTool) + ": greyline: " + CannotCompute(home, dx) + "\n";
    r.status = 1;
    return std::nullopt;
  }
  // Without a long-path distance, its JSON field and its text part are both left out.
  const std::optional<double> longMetres = LongPathDistance(home, dx);
  if (a.json) {
    r.out += '{';
    AppendNumberField(r.out, "azimuth", b.Azimuth, 9, true);
    AppendNumberField(r.out, "long_path", LongPathOf(b.Azimuth), 9);
    AppendNumberField(r.out, "distance_km", MetresToKm(b.Distance), 9);
    AppendNumberField(r.out, "distance_mi", MetresToMiles(b.Distance), 9);
    if (longMetres) AppendNumberField(r.out, "long_path_km", *longMetres / 1000, 9);
    r.out += "}\n";
  } else {
    r.out += BearingText(b);
    if (longMetres) {
      r.out += " long_path_km ";
      AppendFixed(r.out, *longMetres / 1000, 2);
    }
    r.out += "\n";
  }

  const GreylinePlan plan = PlanGreyline(home, dx, first, days, band);
  // q counts the quiet days already written, so each quiet day is written once.
  size_t q = 0;
  auto quietUpTo = [&](std::int64_t t) {
    // Writes every quiet day starting at or before t, which keeps the lines in time order; without
    // --quiet-days it writes nothing.
    for (; a.quietDays && q < plan.quietDays.size() && plan.quietDays[q].dayStart <= t; ++q) {
      const QuietDay& d = plan.quietDays[q];
      if (a.json) {
        r.out += "{\"day\":\"" + Day(d.dayStart) + "\",\"no_window\":";
        AppendJsonString(r.out, QuietReasonText(d.reason));
        r.out += "}\n";
      } else {
        r.out += Day(d.dayStart) + " no window: " + QuietReasonText(d.reason) + "\n";
      }
    }
  };
  for (const GreylineOpening& w : plan.windows) {
    quietUpTo(w.start);
    // A window of 1680 s gives 28 minutes: the text rounds with lround, while JSON keeps two
    // decimals.
    const double minutes = static_cast<double>(w.end - w.start) / 60;
    if (a.json) {
      r.out += "{\"start\":\"" + Moment(w.start, true) + "\",\"end\":\"" + Moment(w.end, true) + "\"";
      AppendNumberField(r.out, "minutes", minutes, 2);
      r.out += std::string(",\"home\":\"") + SunWayName(w.home) + "\",\"dx\":\"" + SunWayName(w.dx) + "\"}\n";
    } else {
      r.out += Moment(w.start, false) + " " + Moment(w.end, false) + " UTC " + std::to_string(std::lround(minutes)) +
               " min home " + SunWayName(w.home) + " dx " + SunWayName(w.dx) + "\n";
    }
  }
  // Quiet days after the last window are flushed up to the end of the span, first plus days times
  // kDay.
  quietUpTo(first + static_cast<std::int64_t>(days) * kDay);
  return std::nullopt;
}

}  // namespace

const CalcCommand kGreylineCommand{"greyline", kGreylineHelp, true, kOptionGreyline | kOptionFrom | kOptionCty,
                                   RunGreyline};

}  // namespace kestrel
