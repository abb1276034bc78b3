// Sunrise and sunset in UTC with NOAA's solar calculator equations, against the published
// times of the program's documented places (local times as the calculator and almanacs give
// them, written in UTC): within 2 minutes below 60 degrees; no sunrise or no sunset in the
// polar night and the midnight sun.
#include "geo/solar.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(SunEventsUtc, PublishedTimesWithinTwoMinutes) {
  struct Case {
    const char* place;
    double lat, lonEast;
    int y, m, d;
    double rise, set;  // minutes after 00:00 UTC of the date (the day before is negative)
  } cases[] = {
      // 7:14 AM CST; sunset 5:43 PM CST.
      {"Texas coast", 29.30, -94.78, 2024, 1, 15, 13 * 60 + 14, 23 * 60 + 43},
      // 4:41 AM and 7:06 PM AEST: 18:41 UTC the day before, 09:06 UTC.
      {"Sydney", -33.87, 151.22, 2024, 12, 21, -(5 * 60 + 19), 9 * 60 + 6},
      // 4:43 AM and 9:21 PM BST.
      {"London", 51.50, -0.10, 2024, 6, 21, 3 * 60 + 43, 20 * 60 + 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    const SunEvents e = SunEventsUtc(c.y, c.m, c.d, {c.lat, c.lonEast});
    ASSERT_TRUE(e.riseUtcMinutes && e.setUtcMinutes);
    EXPECT_NEAR(*e.riseUtcMinutes, c.rise, 2.0);
    EXPECT_NEAR(*e.setUtcMinutes, c.set, 2.0);
    EXPECT_FALSE(e.upAllDay || e.downAllDay);
  }
}

TEST(SunEventsUtc, PolarNightAndMidnightSun) {
  const SunEvents night = SunEventsUtc(2024, 12, 21, {69.65, 18.96});  // Tromso
  EXPECT_TRUE(night.downAllDay);
  EXPECT_FALSE(night.riseUtcMinutes || night.setUtcMinutes);
  const SunEvents midnightSun = SunEventsUtc(2024, 6, 21, {69.65, 18.96});
  EXPECT_TRUE(midnightSun.upAllDay);
  EXPECT_FALSE(midnightSun.riseUtcMinutes || midnightSun.setUtcMinutes);
  const SunEvents southPole = SunEventsUtc(2024, 12, 21, {-89.9, 0});
  EXPECT_TRUE(southPole.upAllDay);
}

TEST(SunEventsUtc, TimesAsTextFoldIntoTheDay) {
  EXPECT_EQ(UtcTimeText(13 * 60 + 14.4), "13:14 UTC");
  EXPECT_EQ(UtcTimeText(-79), "22:41 UTC");
  EXPECT_EQ(UtcTimeText(1440 + 5.6), "00:06 UTC");
  EXPECT_EQ(UtcTimeText(1439.6), "00:00 UTC");
}

}  // namespace
}  // namespace kestrel
