// The great-circle map's geometry: the projection against the program's own headings, the land
// drawn where the geography puts it for homes on every continent (also where the map tears at
// the antipode), the sub-solar point against an ephemeris, the night against sunrise and
// sunset, the land file's reading, and kestrel-calc azmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "azmap/azimuthal_map.h"
#include "azmap/azmap_picture.h"
#include "azmap/azmap_readout.h"
#include "azmap/map_window_place.h"
#include "azmap/land_file.h"
#include "calc/calc_commands.h"
#include "core/text.h"
#include "geo/coord_text.h"
#include "geo/geodesic.h"
#include "geo/solar.h"

namespace kestrel {
namespace {

constexpr double kPi = 3.14159265358979323846;

const std::vector<GeoRing>& ShippedLand() {
  static const std::vector<GeoRing> rings = [] {
    LandReading r = LoadLandFile(std::string(KESTREL_DATA_DIR) + "/" + kLandFileName);
    EXPECT_EQ(r.error, "");
    return r.rings;
  }();
  return rings;
}

struct Home {
  const char* name;
  GeoPoint at;
};
// Homes on every continent; the last two have their antipode on land (in Australia and in
// Antarctica), where the map must draw the land between its outline and the rim.
const Home kHomes[] = {
    {"Houston", {29.76, -95.37}},         {"Vienna", {48.21, 16.37}},
    {"Sydney", {-33.87, 151.21}},         {"Nairobi", {-1.29, 36.82}},
    {"Tokyo", {35.68, 139.69}},           {"Alert, Nunavut", {82.5, -62.3}},
    {"off Alice Springs' antipode", {23.70, -46.12}},
    {"McMurdo", {-77.85, 166.67}},
};

// ---- Containment by the even-odd rule, with a bounding box per ring ----

struct Box {
  double x0, y0, x1, y1;
};

template <typename P, typename X, typename Y>
bool RingHolds(const std::vector<P>& ring, double px, double py, X x, Y y) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    if ((y(ring[i]) > py) != (y(ring[j]) > py) &&
        px < (x(ring[j]) - x(ring[i])) * (py - y(ring[i])) / (y(ring[j]) - y(ring[i])) + x(ring[i]))
      inside = !inside;
  }
  return inside;
}

class ShapeTester {
 public:
  explicit ShapeTester(const MapShape& shape) : shape_(shape) {
    for (const auto& ring : shape.rings) {
      Box b{1e9, 1e9, -1e9, -1e9};
      for (const MapPoint& p : ring) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
      boxes_.push_back(b);
    }
  }
  bool Holds(MapPoint m) const {
    bool inside = shape_.withDisc && std::hypot(m.x, m.y) <= 1;
    for (size_t i = 0; i < shape_.rings.size(); ++i) {
      const Box& b = boxes_[i];
      if (m.x < b.x0 || m.x > b.x1 || m.y < b.y0 || m.y > b.y1) continue;
      if (RingHolds(shape_.rings[i], m.x, m.y, [](const MapPoint& p) { return p.x; },
                    [](const MapPoint& p) { return p.y; }))
        inside = !inside;
    }
    return inside;
  }

 private:
  const MapShape& shape_;
  std::vector<Box> boxes_;
};

// Land by the data's own definition: rings with straight edges in longitude and latitude.
bool OnLand(GeoPoint p) {
  static const std::vector<Box> boxes = [] {
    std::vector<Box> b;
    for (const GeoRing& ring : ShippedLand()) {
      Box x{1e9, 1e9, -1e9, -1e9};
      for (const GeoPoint& g : ring) x = {std::min(x.x0, g.lonEastDeg), std::min(x.y0, g.latNorthDeg), std::max(x.x1, g.lonEastDeg), std::max(x.y1, g.latNorthDeg)};
      // A ring across the 180th meridian spans every longitude; one round a pole reaches it.
      if (x.x1 - x.x0 > 350) (x.y0 < 0 ? x.y0 : x.y1) = x.y0 < 0 ? -90 : 90;
      b.push_back(x);
    }
    return b;
  }();
  bool inside = false;
  const auto& rings = ShippedLand();
  for (size_t i = 0; i < rings.size(); ++i) {
    const Box& b = boxes[i];
    if (p.lonEastDeg < b.x0 || p.lonEastDeg > b.x1 || p.latNorthDeg < b.y0 || p.latNorthDeg > b.y1) continue;
    if (RingContains(rings[i], p)) inside = !inside;
  }
  return inside;
}

// ---- The projection ----

TEST(LandRings, HoldTheirLandAcrossThe180thMeridianAndRoundThePole) {
  const struct {
    const char* place;
    GeoPoint at;
    bool land;
  } cases[] = {
      {"Chukotka, east of 180", {66.0, -172.0}, true},
      {"Chukotka, west of 180", {67.0, 175.0}, true},
      {"Yakutsk", {62.03, 129.73}, true},
      {"Bering Strait", {65.9, -168.9}, false},
      {"Wrangel Island", {71.2, -179.9}, true},
      {"South Pole", {-90, 0}, true},
      {"Vostok", {-78.46, 106.84}, true},
      {"Ross Sea", {-74.0, -175.0}, false},
      {"Southern Ocean", {-60.0, 0.0}, false},
      {"Arctic Ocean", {88.0, 100.0}, false},
      {"Taveuni, Fiji", {-16.85, -179.95}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(OnLand(c.at), c.land) << c.place;
}

TEST(AzimuthalMap, HeadingAndDistanceAreTheProgramsOwn) {
  const GeoPoint targets[] = {{48.14, 11.58}, {-33.92, 18.42}, {64.13, -21.9}, {-0.18, -78.47},
                              {21.3, -157.86}, {-77.85, 166.67}, {89.9, 0}, {-29.7, 84.5}};
  for (const Home& h : kHomes) {
    const AzimuthalMap map(h.at);
    for (const GeoPoint& t : targets) {
      if (std::fabs(t.latNorthDeg - h.at.latNorthDeg) < 1e-9 && std::fabs(t.lonEastDeg - h.at.lonEastDeg) < 1e-9) continue;  // no heading
      SCOPED_TRACE(std::string(h.name) + " to " + std::to_string(t.latNorthDeg) + "," + std::to_string(t.lonEastDeg));
      BearingResult b;
      ASSERT_TRUE(CalculateBearing(h.at, t, b));
      const HeadingDistance hd = map.Measure(t);
      double dAz = std::fabs(hd.azimuth - static_cast<double>(b.Azimuth));
      dAz = std::min(dAz, 360 - dAz);
      EXPECT_LT(dAz, 1e-6);
      EXPECT_NEAR(hd.metres, static_cast<double>(b.Distance), 1e-3);
      // The map point lies along the heading at the distance; the point under it is the target.
      const MapPoint m = map.Project(t);
      EXPECT_NEAR(std::hypot(m.x, m.y), hd.metres / kRimMetres, 1e-12);
      const std::optional<GeoPoint> back = map.Unproject(m);
      ASSERT_TRUE(back);
      EXPECT_NEAR(back->latNorthDeg, t.latNorthDeg, 1e-7);
      if (std::fabs(t.latNorthDeg) < 89) EXPECT_NEAR(std::remainder(back->lonEastDeg - t.lonEastDeg, 360.0), 0, 1e-7);
    }
  }
}

TEST(AzimuthalMap, TheRimIsTheAntipodeAndNothingLiesBeyondIt) {
  for (const Home& h : kHomes) {
    SCOPED_TRACE(h.name);
    const AzimuthalMap map(h.at);
    EXPECT_NEAR(map.Measure(map.antipode()).metres, kRimMetres, 1.0);
    EXPECT_FALSE(map.Unproject({0.8, 0.61}));  // radius 1.006
    EXPECT_TRUE(map.Unproject({0.8, 0.59}));
  }
}

// Every map point on a fine grid: land on the map exactly where the geography has land, but
// for points within a hair of a coast. A ring drawn across the map at the antipode, or the
// disc added the wrong way, floods or empties a large part and fails this by far.
TEST(AzimuthalMap, LandOnTheMapWhereTheGeographyHasIt) {
  for (const Home& h : kHomes) {
    SCOPED_TRACE(h.name);
    AzMapScene scene(h.at);
    SetSceneLand(scene, ShippedLand());
    const ShapeTester land(scene.land);
    int points = 0, landPoints = 0, wrong = 0;
    constexpr int kGrid = 72;
    for (int i = 0; i < kGrid; ++i) {
      for (int j = 0; j < kGrid; ++j) {
        const MapPoint m{-1 + (2 * i + 1.0) / kGrid, -1 + (2 * j + 1.0) / kGrid};
        const std::optional<GeoPoint> g = scene.map.Unproject(m);
        if (!g) continue;
        ++points;
        const bool geo = OnLand(*g);
        landPoints += geo;
        if (land.Holds(m) != geo) ++wrong;
      }
    }
    // About 29 % of the earth is land; the map shows it in other proportions, but never none.
    EXPECT_GT(landPoints, points / 10);
    EXPECT_LE(wrong, points / 1000) << wrong << " of " << points << " points";
  }
}

TEST(AzimuthalMap, ARingAroundTheAntipodeLeavesTheLandToTheRim) {
  // Home at the antipode of Alice Springs: Australia surrounds the rim.
  const GeoPoint alice{-23.70, 133.88};
  AzMapScene scene({-alice.latNorthDeg, alice.lonEastDeg - 180});
  SetSceneLand(scene, ShippedLand());
  EXPECT_TRUE(scene.land.withDisc);
  const ShapeTester land(scene.land);
  // Alice Springs itself lies on the rim, in every direction; just inside it, land all round.
  for (int az = 0; az < 360; az += 15) EXPECT_TRUE(land.Holds(AzimuthalMap::AlongHeading(az, kRimMetres - 20000))) << az;
  EXPECT_FALSE(land.Holds({0, 0}));  // the Atlantic at home
}

// ---- The sun ----

TEST(SubSolarPoint, AgreesWithAnEphemeris) {
  // The sun's apparent geocentric declination and the longitude where its hour angle is 0, from
  // PyEphem 4.1.4 (Debian python3-ephem; VSOP87), at the equinoxes and solstices of 2026 to the
  // minute (2026-03-20 14:46, 06-21 08:25, 09-23 00:05, 12-21 20:50 UTC) and at two other times.
  struct Case {
    int y, mo, d, h, mi;
    double lat, lon;
  } cases[] = {
      {2026, 3, 20, 14, 46, 0.0001, -39.6493},    {2026, 6, 21, 8, 25, 23.4379, 54.1961},
      {2026, 9, 23, 0, 5, 0.0000, 176.8868},      {2026, 12, 21, 20, 50, -23.4374, -132.9381},
      {2026, 12, 12, 23, 30, -23.1292, -174.0196}, {2026, 8, 1, 6, 0, 17.9986, 91.5934},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mo) + "-" + std::to_string(c.d));
    const GeoPoint s = SubSolarPointAt(UnixSecondsUtc(c.y, c.mo, c.d, c.h, c.mi));
    EXPECT_NEAR(s.latNorthDeg, c.lat, 0.02);
    EXPECT_NEAR(std::remainder(s.lonEastDeg - c.lon, 360.0), 0, 0.02);
  }
  EXPECT_EQ(UnixSecondsUtc(2026, 3, 20, 14, 46), 1774017960);
  EXPECT_EQ(UnixSecondsUtc(1970, 1, 1, 0, 0), 0);
}

// The night on the map against sunrise and sunset at home (NOAA's hour angles, reckoned apart):
// home lies in the night's shape exactly while the sun is down there; the anti-solar point is
// always in it, the sub-solar point never.
TEST(AzMapNight, HomeIsInTheNightWhileTheSunIsDown) {
  int compared = 0;
  for (const Home& h : kHomes) {
    for (int month : {3, 6, 12}) {
      for (int hour = 0; hour < 24; hour += 3) {
        const std::int64_t t = UnixSecondsUtc(2026, month, 15, hour, 20);
        AzMapScene scene(h.at);
        SetSceneNight(scene, t);
        ASSERT_TRUE(scene.sunDown && scene.subSolar);
        const ShapeTester night(*scene.sunDown);
        const GeoPoint anti{-scene.subSolar->latNorthDeg, scene.subSolar->lonEastDeg > 0 ? scene.subSolar->lonEastDeg - 180 : scene.subSolar->lonEastDeg + 180};
        EXPECT_TRUE(night.Holds(scene.map.Project(anti)));
        EXPECT_FALSE(night.Holds(scene.map.Project(*scene.subSolar)));
        // The sun's events of the UTC days around the moment.
        const double minute = hour * 60 + 20;
        bool up = false, known = true;
        for (int dayShift : {-1, 0, 1}) {
          const SunEvents e = SunEventsUtc(2026, month, 15 + dayShift, h.at);
          if (e.upAllDay || e.downAllDay) {
            if (dayShift == 0) up = e.upAllDay;
            continue;
          }
          if (!e.riseUtcMinutes || !e.setUtcMinutes) {
            known = false;
            continue;
          }
          const double rise = *e.riseUtcMinutes + dayShift * 1440, set = *e.setUtcMinutes + dayShift * 1440;
          if (std::fabs(minute - rise) < 20 || std::fabs(minute - set) < 20) known = false;
          if (minute > rise && minute < set) up = true;
        }
        if (!known) continue;
        SCOPED_TRACE(std::string(h.name) + " 2026-" + std::to_string(month) + "-15 " + std::to_string(hour) + ":20");
        EXPECT_EQ(night.Holds({0, 0}), !up);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 150);
}

TEST(AzMapNight, TheCornerSaysTheMomentOfTheNight) {
  struct Case {
    int y, mo, d, h, mi;
    const char* text;
  };
  for (const Case& c : {Case{2026, 3, 20, 14, 46, "2026-03-20 14:46 UTC"}, Case{2026, 12, 31, 23, 59, "2026-12-31 23:59 UTC"},
                        Case{2027, 1, 1, 0, 0, "2027-01-01 00:00 UTC"}, Case{2028, 2, 29, 12, 5, "2028-02-29 12:05 UTC"}}) {
    AzMapScene scene(kHomes[0].at);
    SetSceneNight(scene, UnixSecondsUtc(c.y, c.mo, c.d, c.h, c.mi));
    for (int size : {200, 1000}) {
      const AzMapPicture pic = DrawAzMap(scene, size);
      const auto label = std::find_if(pic.texts.begin(), pic.texts.end(), [&](const PictureText& t) { return t.text == c.text; });
      ASSERT_NE(label, pic.texts.end()) << c.text;
      // In the corner: inside the picture, outside the rim.
      EXPECT_GT(label->at.x, 0);
      EXPECT_LT(label->at.y, size);
      EXPECT_GT(std::hypot(label->at.x - size / 2.0, label->at.y - size / 2.0), RimRadius(size) + 10);
    }
  }
  AzMapScene noNight(kHomes[0].at);
  SetSceneNight(noNight, std::nullopt);
  for (const PictureText& t : DrawAzMap(noNight, 1000).texts) EXPECT_EQ(t.text.find("UTC"), std::string::npos) << t.text;
}

// ---- The land file ----

TEST(LandFile, ShippedFileAndFaults) {
  EXPECT_GT(ShippedLand().size(), 1000u);
  const LandReading good = ReadLandText("# comment\n10000 20000 1000 0 0 1000\r\n\n");
  ASSERT_EQ(good.error, "");
  ASSERT_EQ(good.rings.size(), 1u);
  ASSERT_EQ(good.rings[0].size(), 3u);
  EXPECT_DOUBLE_EQ(good.rings[0][2].latNorthDeg, 21.0);
  EXPECT_DOUBLE_EQ(good.rings[0][2].lonEastDeg, 11.0);
  const struct {
    const char* text;
    const char* error;
  } faults[] = {
      {"", "no land in it"},
      {"# only a comment\n", "no land in it"},
      {"0 0 1 1 2 x\n", "line 1: not a list of whole numbers"},
      {"0 0 1 1 2\n", "line 1: an odd count of numbers (they come in pairs: longitude, latitude)"},
      {"0 0 1 1\n", "line 1: a ring of fewer than three points"},
      {"0 0 1 1 1 1\n179000 0 2000 0 0 1\n", "line 2: a point beyond the earth (longitude -180..180, latitude -90..90)"},
      {"0 0 1 1 99999999999999999999 1\n", "line 1: not a list of whole numbers"},
      {"0 0 400000 0 0 1\n", "line 1: a step beyond the earth"},
  };
  for (const auto& f : faults) {
    const LandReading r = ReadLandText(f.text);
    EXPECT_EQ(r.error, f.error) << f.text;
    EXPECT_TRUE(r.rings.empty()) << f.text;
  }
  EXPECT_NE(LoadLandFile("/nonexistent/land.txt").error.find("cannot read \"/nonexistent/land.txt\""), std::string::npos);
}

// ---- The pointer's words and a click's aim ----

TEST(AzMapReadout, PairTextReadsBackToTheMinute) {
  const struct {
    GeoPoint at;
    const char* text;
  } cases[] = {
      {{29.3, -94.7833333}, "N\xB0" "29.18\\W\xB0" "94.47"},
      {{-33.8666667, 151.2}, "S\xB0" "33.52\\E\xB0" "151.12"},
      {{59.99999, -0.004}, "N\xB0" "60.00\\W\xB0" "0.00"},
      {{-0.004, 179.9999}, "N\xB0" "0.00\\E\xB0" "180.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PairText(c.at), c.text);
    const PairReading back = ReadCoordPair(c.text);
    ASSERT_TRUE(back.ok) << back.warning;
    EXPECT_NEAR(back.value.latNorthDeg, c.at.latNorthDeg, 1.0 / 120 + 1e-9);
    EXPECT_NEAR(back.value.lonEastDeg, c.at.lonEastDeg, 1.0 / 120 + 1e-9);
  }
}

TEST(AzMapReadout, PointerTextAndClickAim) {
  const AzimuthalMap map({29.76, -95.37});
  const MapPoint m = AzimuthalMap::AlongHeading(90, 5000e3);
  const std::string text = MapPointText(map, m, false);
  EXPECT_EQ(text.rfind("Heading 90.0\xB0  5,000 km  ", 0), 0u) << text;
  EXPECT_NE(MapPointText(map, m, true).find("  3,107 mi  "), std::string::npos);
  const std::optional<TargetPlace> place = MapPointPlace(map, m);
  ASSERT_TRUE(place);
  const GeoPoint p = *map.Unproject(m);
  EXPECT_EQ(place->note, "   " + PairText(p));
  EXPECT_EQ(place->source, TargetSource::MapClick);
  // The place is the pair as typed: to the minute of the point clicked.
  EXPECT_NEAR(place->position.latNorthDeg, p.latNorthDeg, 1.0 / 120);
  EXPECT_NEAR(place->position.lonEastDeg, p.lonEastDeg, 1.0 / 120);
  EXPECT_EQ(MapPointText(map, {0.9, 0.9}, false), "");  // beyond the rim
  EXPECT_FALSE(MapPointPlace(map, {0.9, 0.9}));
}

// ---- kestrel-calc azmap ----

CalcResult Azmap(std::vector<std::string> args) {
  args.insert(args.begin(), "azmap");
  return RunCalc(args, {}, CalcFolders{KESTREL_DATA_DIR, KESTREL_DATA_DIR});
}

TEST(CalcAzmap, PictureConventions) {
  const CalcResult r = Azmap({"--home", "EL29", "--size", "600", "--target", "JN58", "--time", "2026-03-20T14:46Z"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("width=\"600\" height=\"600\" viewBox=\"0 0 600 600\""), std::string::npos);
  for (const char* id : {"sea", "land", "sun-down", "past-twilight", "short-path", "long-path", "distance-rings"})
    EXPECT_NE(r.out.find(std::string("<path id=\"") + id + "\""), std::string::npos) << id;
  // The sea's disc: centred at 300,300 with radius 290, beginning at its east point.
  EXPECT_NE(r.out.find("<path id=\"sea\" fill=\"#b9d6ef\" fill-rule=\"evenodd\" d=\"M590 300L"), std::string::npos);
  const CalcResult day = Azmap({"--home", "EL29", "--no-night"});
  ASSERT_EQ(day.status, 0);
  EXPECT_EQ(day.out.find("sun-down"), std::string::npos);
  EXPECT_EQ(day.out.find("short-path"), std::string::npos);
  EXPECT_NE(day.out.find("width=\"1000\""), std::string::npos);
}

TEST(CalcAzmap, BadInputOneLineAndStatus2) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "azmap: needs --home POSITION"},
      {{"--home", "ZZ99"}, "azmap: --home \"ZZ99\": "},
      {{"--home", "EL29", "--target", "nowhere"}, "azmap: --target \"nowhere\": "},
      {{"--home", "EL29", "--size", "199"}, "azmap: --size must be a whole number of pixels from 200 to 10000, not \"199\""},
      {{"--home", "EL29", "--size", "10001"}, "not \"10001\""},
      {{"--home", "EL29", "--size", "5e2"}, "not \"5e2\""},
      {{"--home", "EL29", "--time", "2026-02-29T10:00Z"}, "azmap: --time \"2026-02-29T10:00Z\" is not a UTC time"},
      {{"--home", "EL29", "--time", "2026-03-20 14:46"}, "is not a UTC time of the form YYYY-MM-DDTHH:MMZ"},
      {{"--home", "EL29", "--time", "2026-03-20T24:00Z"}, "is not a UTC time"},
      {{"--home", "EL29", "JN58"}, "azmap: takes no arguments"},
      {{"--home", "EL29", "--from", "JN58"}, "azmap: --from does not apply"},
      {{"--home"}, "--home needs a value"},
  };
  for (const auto& c : cases) {
    const CalcResult r = Azmap(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(CalcAzmap, WritesTheFileOrSaysWhyNot) {
  const std::string path = ::testing::TempDir() + "azmap-out.svg";
  std::remove(path.c_str());
  const CalcResult r = Azmap({"--home", "JN58", "--out", path, "--size", "200"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("<?xml", 0), 0u);
  EXPECT_NE(text.str().find("</svg>"), std::string::npos);
  const CalcResult bad = Azmap({"--home", "JN58", "--out", "/nonexistent/folder/map.svg"});
  EXPECT_EQ(bad.status, 3);
  EXPECT_NE(bad.err.find("Cannot write file \"/nonexistent/folder/map.svg\""), std::string::npos) << bad.err;
  // A broken land file: said, status 1, nothing written.
  const std::string folder = ::testing::TempDir() + "azmap-broken";
  std::system(("mkdir -p " + folder + " && printf '1 2 x\\n' > " + folder + "/" + kLandFileName).c_str());
  const CalcResult broken = RunCalc({"azmap", "--home", "JN58"}, {}, CalcFolders{folder, folder});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("the land outlines: \"" + folder + "/" + kLandFileName + "\", line 1: not a list of whole numbers"),
            std::string::npos)
      << broken.err;
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Where the Great Circle Map window first goes: beside the main window where the desktop has
// room; on a desktop too narrow for that, where it covers least of the main window and never
// its Turn button; inside the desktop always.
TEST(MapWindowPlace, BesideTheMainWindowElseCoveringTheLeast) {
  const int w = 630, h = 680;  // the map's first size with a frame
  struct Case {
    const char* what;
    ScreenRect desk, main;
    std::optional<ScreenPoint> at;  // where it must go, when one place is right
  } cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, {100, 100, 472, 370}, ScreenPoint{580, 100}},
      {"room on the left only", {0, 0, 1920, 1080}, {1300, 200, 472, 370}, ScreenPoint{662, 200}},
      {"low on the desktop: kept inside", {0, 0, 1920, 1080}, {100, 900, 472, 170}, ScreenPoint{580, 400}},
      {"1280 wide, the main window in the middle", {0, 0, 1280, 1024}, {409, 327, 472, 370}, std::nullopt},
      {"the same, as openbox frames it", {0, 0, 1280, 1024}, {408, 325, 464, 358}, std::nullopt},
      {"1280 wide, the main window at the top left", {0, 0, 1280, 1024}, {0, 0, 472, 370}, ScreenPoint{480, 0}},
      {"a desktop smaller than the map", {0, 0, 800, 600}, {150, 100, 472, 370}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenPoint p = PlaceBeside(c.desk, c.main, w, h);
    if (c.at) EXPECT_EQ(p, *c.at);
    EXPECT_GE(p.x, c.desk.x);
    EXPECT_GE(p.y, c.desk.y);
    if (w <= c.desk.width) EXPECT_LE(p.x + w, c.desk.right());
    if (h <= c.desk.height) EXPECT_LE(p.y + h, c.desk.bottom());
    // The Turn button (348..382 of the tool bar, under a title bar of some 25 pixels) stays free.
    const ScreenRect turn{c.main.x + 348, c.main.y + 25, 34, 20};
    const bool covered = p.x < turn.right() && turn.x < p.x + w && p.y < turn.bottom() && turn.y < p.y + h;
    if (w <= c.desk.width && h <= c.desk.height) EXPECT_FALSE(covered) << p.x << "," << p.y;
  }
}

TEST(MapWindowPlace, AKeptPlaceSuitsWhileItsTitleBarIsOnTheDesktop) {
  const ScreenRect desk{0, 0, 1280, 1024};
  EXPECT_TRUE(PlaceStillSuits(desk, {600, 100, 620, 650}));
  EXPECT_TRUE(PlaceStillSuits(desk, {1180, 1004, 620, 650})) << "only its title bar's start shows: enough";
  EXPECT_FALSE(PlaceStillSuits(desk, {1200, 100, 620, 650})) << "a second screen's place, gone";
  EXPECT_FALSE(PlaceStillSuits(desk, {-50, 100, 620, 650}));
  EXPECT_FALSE(PlaceStillSuits(desk, {100, 1010, 620, 650}));
  EXPECT_FALSE(PlaceStillSuits(desk, {100, 100, 0, 650}));
}

}  // namespace
}  // namespace kestrel
