#include "target/target.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <limits>
#include <stdexcept>
#include <vector>

#include "support/latin1.h"

namespace kestrel {
namespace {

using testing::D;
using Change = Target::Change;

// A home station and the target that follows it, with every change the target told.
struct Watched {
  HomeStation home;
  Target target{home};
  std::vector<Change> told;
  Watched() { target.Subscribe([this](Change c) { told.push_back(c); }); }
};

// GeographicLib's heading and distance, the reference the program's own geodesic is held to.
void ExpectBearing(const Target& t, const GeoPoint& from, const GeoPoint& to) {
  double metres = 0, azimuth = 0, azimuth2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.latNorthDeg, from.lonEastDeg, to.latNorthDeg, to.lonEastDeg, metres,
                                           azimuth, azimuth2);
  if (azimuth < 0) azimuth += 360;
  ASSERT_TRUE(t.bearing());
  EXPECT_NEAR(static_cast<double>(t.bearing()->Azimuth), azimuth, 1e-6);
  EXPECT_NEAR(static_cast<double>(t.bearing()->Distance), metres, 1e-3);
  EXPECT_NEAR(*t.Heading(false), azimuth, 1e-6);
  EXPECT_NEAR(*t.Heading(true), std::fmod(azimuth + 180, 360), 1e-6);
}

TEST(Target, RecomputesWhenTheHomeMovesAndTellsItsListeners) {
  Watched w;
  ASSERT_EQ(w.home.SetPosition(D("N°29.18"), D("W°94.47")), "");  // 29.30 N 94.78 W
  const GeoPoint london{51.5, -0.1};
  w.target.AimAt({london, "   London", TargetSource::TypedPair});
  EXPECT_EQ(w.told, std::vector<Change>{Change::Aimed});
  ExpectBearing(w.target, {29.30, -94.78}, london);

  ASSERT_EQ(w.home.SetPosition(D("S°33.52"), D("E°151.13")), "");  // 33.87 S 151.22 E
  EXPECT_EQ(w.told, (std::vector<Change>{Change::Aimed, Change::Recomputed}));
  EXPECT_EQ(w.target.place()->note, "   London");
  ExpectBearing(w.target, {-33.87, 151.22}, london);

  // Options that do not move the home leave the heading alone.
  w.home.SetMiles(true);
  w.home.SetLongPath(true);
  EXPECT_EQ(w.told.size(), 2u);

  w.target.Clear();
  EXPECT_EQ(w.told.back(), Change::Cleared);
  EXPECT_FALSE(w.target.place());
  EXPECT_FALSE(w.target.Heading(false));
  // Without a place a moving home has nothing to recompute and tells nobody.
  ASSERT_EQ(w.home.SetPosition(D("N°29.18"), D("W°94.47")), "");
  EXPECT_EQ(w.told.size(), 3u);
}

TEST(Target, WithoutAHomePositionAnAimIsRefusedAndNothingChanges) {
  Watched w;
  try {
    w.target.AimAt({{51.5, -0.1}, "   London", TargetSource::TypedPair});
    ADD_FAILURE() << "aimed without a home position";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The home position is not set. Enter it under Preferences.");
  }
  EXPECT_FALSE(w.target.place());
  EXPECT_TRUE(w.told.empty());

  // A home that loses its position (texts that give 0, as the preferences file means "not
  // set") keeps the place but has no heading to it.
  ASSERT_EQ(w.home.SetPosition(D("N°29.18"), D("W°94.47")), "");
  w.target.AimAt({{51.5, -0.1}, "   London", TargetSource::TypedPair});
  ASSERT_EQ(w.home.SetPosition(D("N°0.00"), D("W°94.47")), "");
  EXPECT_EQ(w.told.back(), Change::Recomputed);
  EXPECT_TRUE(w.target.place());
  EXPECT_FALSE(w.target.bearing());
  EXPECT_FALSE(w.target.Heading(false));
}

// 0 is a real latitude and longitude for the target: the squares on the equator and the
// Greenwich meridian, and the point where they cross.
TEST(Target, TheEquatorAndTheGreenwichMeridianAreRealPlaces) {
  Watched w;
  ASSERT_EQ(w.home.SetPosition(D("N°29.18"), D("W°94.47")), "");
  for (const GeoPoint& at : {GeoPoint{0, 32}, GeoPoint{0, 0}, GeoPoint{51.48, 0}, GeoPoint{-1.5, 0}}) {
    SCOPED_TRACE(std::to_string(at.latNorthDeg) + "," + std::to_string(at.lonEastDeg));
    w.target.AimAt({at, "", TargetSource::Locator});
    EXPECT_FALSE(w.target.faulted());
    ExpectBearing(w.target, {29.30, -94.78}, at);
  }
}

// Where the calculation meets an arithmetic fault the place is taken and the heading before it
// stays. (A home is given to the hundredth of a degree, which never lands on the band near a
// reduced latitude of 45 degrees where a place equal to home faults; a position that is not
// a number faults the same way.)
TEST(Target, AnArithmeticFaultKeepsTheHeadingBefore) {
  Watched w;
  ASSERT_EQ(w.home.SetPosition(D("N°29.18"), D("W°94.47")), "");
  const GeoPoint broken{std::numeric_limits<double>::quiet_NaN(), 7};

  w.target.AimAt({broken, "   nowhere", TargetSource::OtherProgram});
  EXPECT_TRUE(w.target.faulted());
  EXPECT_FALSE(w.target.bearing()) << "no heading before it";
  EXPECT_FALSE(w.target.Heading(false));

  w.target.AimAt({{51.5, -0.1}, "   London", TargetSource::TypedPair});
  EXPECT_FALSE(w.target.faulted());
  const BearingResult before = *w.target.bearing();
  w.target.AimAt({broken, "   nowhere", TargetSource::OtherProgram});
  EXPECT_TRUE(w.target.faulted());
  EXPECT_EQ(w.target.place()->note, "   nowhere");
  EXPECT_EQ(w.target.bearing()->Azimuth, before.Azimuth);
  EXPECT_EQ(w.target.bearing()->Distance, before.Distance);
}

}  // namespace
}  // namespace kestrel
