// The home station: the position from the texts as typed, the preferences file's five lines,
// and what the views are told.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "home/home_station.h"
#include "support/latin1.h"

namespace kestrel {
namespace {

using testing::D;
using Change = HomeStation::Change;

// A station that records what its listeners were told.
struct Watched {
  HomeStation home;
  std::vector<Change> told;
  Watched() { home.Subscribe([this](Change c) { told.push_back(c); }); }
};

TEST(HomeStation, PositionFromTheTypedTexts) {
  struct Case { const char* lat; const char* lon; const char* warning; double latValue, lonEast; } cases[] = {
      {"N°29.18", "W°94.47", "", 29.30, -94.78},
      {"S°33.52", "E°151.13", "", -33.87, 151.22},
      {"N°29.75", "W°94.47", "Minutes must be between 00 and 59.", 0, 0},
      {"N°29", "W°94.47", "Invalid degrees: N°29  W°94.47", 0, 0},
  };
  for (const auto& c : cases) {
    Watched w;
    EXPECT_EQ(w.home.SetPosition(D(c.lat), D(c.lon)), D(c.warning)) << c.lat;
    const bool ok = std::string(c.warning).empty();
    EXPECT_NEAR(w.home.typedValues().latNorthDeg, c.latValue, 1e-12) << c.lat;
    EXPECT_NEAR(w.home.typedValues().lonEastDeg, c.lonEast, 1e-12) << c.lat;
    EXPECT_EQ(w.home.HasPosition(), ok) << c.lat;
    // A refused pair changes nothing and tells nobody.
    EXPECT_EQ(w.home.latText(), ok ? D(c.lat) : "") << c.lat;
    EXPECT_EQ(w.told, ok ? std::vector<Change>{Change::Position} : std::vector<Change>{}) << c.lat;
  }
}

TEST(HomeStation, AHeadingNeedsBothCoordinates) {
  HomeStation home;
  try {
    home.RequirePosition();
    ADD_FAILURE() << "no home position, yet one was given";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The home position is not set. Enter it under Preferences.");
  }
  ASSERT_EQ(home.SetPosition(D("N°29.18"), D("W°94.47")), "");
  EXPECT_NEAR(home.RequirePosition().lonEastDeg, -94.78, 1e-12);
  // The preferences file has always meant "not set" by a coordinate of 0, and the home station
  // keeps that meaning (files written so rely on it); nothing else does.
  for (const auto& [lat, lon] : {std::pair{"N°0.00", "W°94.47"}, std::pair{"N°29.18", "E°0.00"}}) {
    ASSERT_EQ(home.SetPosition(D(lat), D(lon)), "");
    EXPECT_FALSE(home.position()) << lat << " " << lon;
    EXPECT_THROW(home.RequirePosition(), std::runtime_error);
  }
}

TEST(HomeStation, ZoneChoiceSetsTheOffsetAndSelectingDoesNot) {
  Watched w;
  w.home.ChooseZone(74);  // India (+05:30)
  EXPECT_EQ(w.home.gmtOffset(), 5.5);
  w.home.ChooseZone(-1);  // a typed text that names no entry
  EXPECT_EQ(w.home.zoneIndex(), -1);
  EXPECT_EQ(w.home.gmtOffset(), 5.5);
  w.home.SetZoneIndex(1);
  EXPECT_EQ(w.home.gmtOffset(), 5.5);
  EXPECT_EQ(w.told, (std::vector<Change>{Change::Zone, Change::Zone, Change::Zone}));
  w.home.SetMiles(false);  // no change: nobody is told
  EXPECT_EQ(w.told.size(), 3u);
}

TEST(HomeStation, PreferencesFileReadAndWrittenBack) {
  Watched w;
  w.home.SetLongPath(true);  // ticked before the file is read: a '0' leaves it ticked
  w.told.clear();
  const std::vector<std::string> lines = {"0110000001000000001", D("E°151.13"), D("S°33.52"), "10", "80"};
  HomeStation::PrefsApplied applied = w.home.ApplyPrefs(lines);
  EXPECT_TRUE(applied.problems.empty());
  EXPECT_TRUE(applied.positionSet);
  // The views first get everything, then the converted position.
  EXPECT_EQ(w.told, (std::vector<Change>{Change::All, Change::Position}));
  EXPECT_TRUE(w.home.longPath());
  EXPECT_TRUE(w.home.militaryTime());
  EXPECT_TRUE(w.home.militaryAtStart());
  EXPECT_TRUE(w.home.miles());
  EXPECT_NEAR(w.home.RequirePosition().latNorthDeg, -33.87, 1e-12);
  EXPECT_EQ(w.home.gmtOffset(), 10);
  EXPECT_EQ(w.home.zoneIndex(), 80);
  // Military time chosen now shows at the next start; the file gets the options as they are.
  w.home.SetMilitaryTime(false);
  w.home.SetLongPath(false);
  EXPECT_TRUE(w.home.militaryAtStart());
  EXPECT_EQ(w.home.PrefsFileLines(),
            (std::vector<std::string>{"0010000001000000001", D("E°151.13"), D("S°33.52"), "10", "80"}));
  EXPECT_FALSE(w.home.militaryAtStart());
}

TEST(HomeStation, TextsThatDoNotConvertStayWithoutAPosition) {
  Watched w;
  HomeStation::PrefsApplied applied =
      w.home.ApplyPrefs({"100", D("W°94.47"), D("N°29.x8"), "-6"});
  EXPECT_FALSE(applied.positionSet);
  EXPECT_EQ(applied.positionWarning, D("Invalid degrees: N°29.x8  W°94.47\n(\"prefs.kestrel\", lines 3 and 2)"));
  ASSERT_EQ(applied.problems.size(), 1u);
  EXPECT_NE(applied.problems[0].find("has only 4 of its 5 lines"), std::string::npos);
  EXPECT_EQ(w.told, std::vector<Change>{Change::All});
  EXPECT_EQ(w.home.latText(), D("N°29.x8"));  // kept, to be mended under Preferences
  EXPECT_FALSE(w.home.position());
  EXPECT_EQ(w.home.PrefsFileLines(),
            (std::vector<std::string>{"100", D("W°94.47"), D("N°29.x8"), "-6", "0"}));
}

TEST(HomeStation, FirstRunWritesNineteenOptionCharacters) {
  HomeStation home;
  EXPECT_FALSE(home.militaryAtStart());
  EXPECT_EQ(home.PrefsFileLines(), (std::vector<std::string>{"0000000000000000000", "", "", "0", "0"}));
}

}  // namespace
}  // namespace kestrel
