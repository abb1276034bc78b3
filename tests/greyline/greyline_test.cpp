// The grey-line planner against PyEphem's sun (tests/greyline/ephem_windows.py, its own
// ephemeris, meridian passages and halving): the same windows to within a minute at each edge,
// with the same dawn and dusk, for pairs at low, middle and high latitudes in both hemispheres
// over a whole year, a polar pair whose windows vanish and come back, another band, and a
// window over midnight UTC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/civil_date.h"
#include "geo/greyline.h"

namespace kestrel {
namespace {

struct Pair {
  const char* name;
  GeoPoint home, dx;
  int year, month, day, days;
  TwilightBand band;
};

const Pair kPairs[] = {
    {"Boston and Moscow", {42.36, -71.06}, {55.75, 37.62}, 2026, 1, 1, 365, {}},
    {"Singapore and Quito (equator, both hemispheres)", {1.35, 103.82}, {-0.18, -78.47}, 2026, 1, 1, 365, {}},
    {"Sydney and London", {-33.87, 151.21}, {51.51, -0.13}, 2026, 1, 1, 365, {}},
    {"Tromso and Anchorage (high north)", {69.65, 18.96}, {61.22, -149.90}, 2026, 1, 1, 365, {}},
    {"Longyearbyen and McMurdo (polar)", {78.22, 15.65}, {-77.85, 166.67}, 2026, 1, 1, 365, {}},
    {"Buenos Aires and Perth, -12 to 0", {-34.60, -58.38}, {-31.95, 115.86}, 2026, 5, 1, 60, {-12, 0}},
    {"two places on the equator, over midnight UTC", {0, -86}, {0, 94}, 2026, 2, 1, 28, {}},
};

std::int64_t DayStart(int y, int m, int d) { return static_cast<std::int64_t>(DaysFromCivil(y, m, d)) * 86400; }

// PyEphem's windows for every pair, in the order given.
std::vector<std::vector<GreylineOpening>> EphemWindows() {
  const std::string input = std::filesystem::temp_directory_path() / ("kestrel_greyline_" + std::to_string(::getpid()));
  {
    std::ofstream in(input);
    in.precision(10);
    for (const Pair& p : kPairs)
      in << p.home.latNorthDeg << ' ' << p.home.lonEastDeg << ' ' << p.dx.latNorthDeg << ' ' << p.dx.lonEastDeg << ' '
         << DayStart(p.year, p.month, p.day) << ' ' << p.days << ' ' << p.band.below << ' ' << p.band.above << '\n';
  }
  const std::string command =
      "/usr/bin/python3 " + std::string(KESTREL_TESTS_DIR) + "/greyline/ephem_windows.py < " + input;
  std::FILE* out = ::popen(command.c_str(), "r");
  std::vector<std::vector<GreylineOpening>> all(1);
  char line[256];
  while (out && std::fgets(line, sizeof line, out)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "end") {
      all.emplace_back();
      continue;
    }
    GreylineOpening w;
    std::string home, dx;
    w.start = std::stoll(first);
    words >> w.end >> home >> dx;
    w.home = home == "dawn" ? SunWay::Dawn : SunWay::Dusk;
    w.dx = dx == "dawn" ? SunWay::Dawn : SunWay::Dusk;
    all.back().push_back(w);
  }
  const int status = out ? ::pclose(out) : -1;
  std::filesystem::remove(input);
  EXPECT_EQ(status, 0) << "PyEphem could not be run (Debian package python3-ephem, installed by scripts/setup)";
  all.pop_back();
  return all;
}

std::string Text(const GreylineOpening& w) {
  return std::to_string(w.start) + ".." + std::to_string(w.end) + " " + SunWayName(w.home) + "/" + SunWayName(w.dx);
}

TEST(Greyline, WindowsAgreeWithPyEphemWithinAMinute) {
  const std::vector<std::vector<GreylineOpening>> reference = EphemWindows();
  ASSERT_EQ(reference.size(), std::size(kPairs));
  for (size_t k = 0; k < std::size(kPairs); ++k) {
    const Pair& p = kPairs[k];
    SCOPED_TRACE(p.name);
    const GreylinePlan plan = PlanGreyline(p.home, p.dx, DayStart(p.year, p.month, p.day), p.days, p.band);
    const std::vector<GreylineOpening>& ref = reference[k];
    EXPECT_FALSE(ref.empty());
    // Each window of one side has its twin on the other, edges within 60 s and the same ways;
    // a window of two minutes or less, where the sun grazes an edge of the band, may be missing
    // from one side.
    auto matchAll = [](const std::vector<GreylineOpening>& from, const std::vector<GreylineOpening>& in, const char* side) {
      int unmatched = 0;
      for (const GreylineOpening& w : from) {
        const auto twin = std::find_if(in.begin(), in.end(), [&](const GreylineOpening& o) {
          return std::llabs(o.start - w.start) <= 60 && std::llabs(o.end - w.end) <= 60;
        });
        if (twin == in.end()) {
          if (w.end - w.start > 120) ADD_FAILURE() << side << " window with no twin: " << Text(w);
          ++unmatched;
          continue;
        }
        EXPECT_TRUE(twin->home == w.home && twin->dx == w.dx) << Text(w) << " against " << Text(*twin);
      }
      return unmatched;
    };
    matchAll(plan.windows, ref, "Kestrel's");
    matchAll(ref, plan.windows, "PyEphem's");
  }
}

TEST(Greyline, PolarWindowsVanishAndComeBackWithTheirReasons) {
  const Pair& polar = kPairs[4];
  const GreylinePlan plan = PlanGreyline(polar.home, polar.dx, DayStart(2026, 1, 1), 365);
  auto windowsIn = [&](int month) {
    return std::count_if(plan.windows.begin(), plan.windows.end(), [&](const GreylineOpening& w) {
      return CivilFromDays(w.start / 86400).month == month;
    });
  };
  // Svalbard's polar night and McMurdo's midnight sun in January, the other way round in June:
  // no window; both have twilight in March and October.
  EXPECT_EQ(windowsIn(1), 0);
  EXPECT_EQ(windowsIn(6), 0);
  EXPECT_GT(windowsIn(3), 20);
  EXPECT_GT(windowsIn(10), 20);
  auto reasonOn = [&](int month, int day) -> std::optional<QuietReason> {
    for (const QuietDay& q : plan.quietDays)
      if (q.dayStart == DayStart(2026, month, day)) return q.reason;
    return std::nullopt;
  };
  // Svalbard's polar night (said first, though McMurdo has its midnight sun), its midnight sun;
  // in February Svalbard's sun comes back into the band while McMurdo's still stays above it.
  EXPECT_EQ(reasonOn(1, 5), QuietReason::HomeSunDown);
  EXPECT_EQ(reasonOn(6, 21), QuietReason::HomeSunUp);
  EXPECT_EQ(reasonOn(12, 21), QuietReason::HomeSunDown);
  EXPECT_EQ(reasonOn(2, 3), QuietReason::DxSunUp);
  EXPECT_FALSE(reasonOn(3, 15)) << "a day with windows is no quiet day";
  // Between quiet stretches every day is accounted for: a day has a window or a reason.
  for (std::int64_t day = DayStart(2026, 1, 1); day < DayStart(2027, 1, 1); day += 86400) {
    const bool window = std::any_of(plan.windows.begin(), plan.windows.end(),
                                    [&](const GreylineOpening& w) { return w.end > day && w.start < day + 86400; });
    const bool quiet = std::any_of(plan.quietDays.begin(), plan.quietDays.end(),
                                   [&](const QuietDay& q) { return q.dayStart == day; });
    EXPECT_NE(window, quiet) << day;
  }
}

TEST(Greyline, AWindowOverMidnightIsOneAndEdgesLieOnTheBand) {
  const Pair& equator = kPairs[6];
  const GreylinePlan plan = PlanGreyline(equator.home, equator.dx, DayStart(2026, 2, 1), 28);
  const auto over = std::find_if(plan.windows.begin(), plan.windows.end(), [](const GreylineOpening& w) {
    return w.start / 86400 != w.end / 86400;
  });
  ASSERT_NE(over, plan.windows.end()) << "no window runs over midnight UTC";
  EXPECT_LT(over->end - over->start, 3600);
  // Each edge is where one end's sun crosses an edge of the band, and inside it both stand in it.
  for (const GreylineOpening& w : plan.windows) {
    for (std::int64_t t = w.start + 30; t < w.end - 30; t += 60)
      for (const GeoPoint& p : {equator.home, equator.dx}) {
        const double e = SunElevationAt(p, t);
        EXPECT_TRUE(e >= -6.001 && e <= 3.001) << t << " " << e;
      }
    auto onEdge = [&](std::int64_t t) {
      for (const GeoPoint& p : {equator.home, equator.dx})
        for (double edge : {-6.0, 3.0})
          if (std::fabs(SunElevationAt(p, t) - edge) < 0.005) return true;
      return false;
    };
    EXPECT_TRUE(onEdge(w.start) && onEdge(w.end)) << Text(w);
  }
}

}  // namespace
}  // namespace kestrel
