/*
 * Checks the coordinate-text routines on pair texts made of a hemisphere marker, a degree sign,
 * degrees, a dot and minutes, with a backslash between latitude and longitude. ConvertToDecMins
 * turns minutes into hundredths of a degree or returns a warning. SplitCoordPair and
 * HomePairValues turn pair texts into signed degrees. ReadCoordPair runs the marker checks before
 * converting, PairRangeWarning checks the limits, and ToggleHemisphere edits one marker. Inputs
 * and expected texts are both passed through D before comparing.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "geo/coord_text.h"
#include "support/latin1.h"

namespace kestrel {
namespace {

using testing::D;

// One input and its expected text: the converted pair in one test, the warning in the next.
struct ConvertCase {
  const char* in;
  const char* out;
};

TEST(ConvertToDecMins, MinutesBecomeHundredths) {
  // Minutes are divided by 60 and rounded to two places: 18 gives 0.30, and 47 gives 0.7833, shown
  // as 0.78. The single digit 5 is read as 50 minutes, 0.8333, shown as 0.83.
  const ConvertCase cases[] = {
      {"N°29.18\\W°94.47", "N°29.30\\W°94.78"},
      {"S°33.52\\E°151.13", "S°33.87\\E°151.22"},
      {"N°29.00\\W°94.59", "N°29.00\\W°94.98"},
      {"N°29.01\\W°094.47", "N°29.02\\W°094.78"},     // a leading zero stays
      {"N°29.5\\W°94.47", "N°29.83\\W°94.78"},        // one digit counts as tens of minutes
      {"N°29.185\\W°94.47", "N°29.30\\W°94.78"},      // only two digits count
      {"Sydney  S°33.52\\E°151.13)", "S°33.87\\E°151.22"},  // name dropped, tail cut off
      {"N°29.18  \\W°94.47  ", "N°29.30\\W°94.78"},
      {"N°0.30\\E°0.30", "N°0.50\\E°0.50"},
  };
  for (const auto& c : cases) {
    DecMinsResult r = ConvertToDecMins(D(c.in));
    ASSERT_TRUE(r.ok) << c.in << ": " << r.warning;
    EXPECT_EQ(r.pair, D(c.out)) << c.in;
  }
}

TEST(ConvertToDecMins, UnreadableTextIsWarnedWithBothParts) {
  // The warning quotes the latitude and longitude parts, separated by two spaces. A part whose
  // marker is missing is quoted as empty, and without the backslash only the W° part is quoted.
  const ConvertCase cases[] = {
      {"29.18\\W°94.47", "Invalid degrees:   W°94.47"},        // no latitude marker
      {"N°\\W°94.47", "Invalid degrees: N°  W°94.47"},          // no minutes
      {"N°29.ab\\W°94.47", "Invalid degrees: N°29.ab  W°94.47"},
      {"N°29.18\\94.47", "Invalid degrees: N°29.18  "},         // no longitude marker
      {"N°29.18 W°94.47", "Invalid degrees:   W°94.47"},        // no separator
  };
  for (const auto& c : cases) {
    DecMinsResult r = ConvertToDecMins(D(c.in));
    EXPECT_FALSE(r.ok) << c.in;
    EXPECT_EQ(r.warning, D(c.out)) << c.in;
  }
}

TEST(ConvertToDecMins, MinutesOfSixtyOrMoreAreRefused) {
  // Without this check N°29.75 would silently become N°29.25.
  for (const char* in : {"N°29.75\\W°94.47", "N°29.18\\W°94.60", "N°29.99\\W°94.00"}) {
    DecMinsResult r = ConvertToDecMins(D(in));
    EXPECT_FALSE(r.ok) << in;
    EXPECT_EQ(r.warning, "Minutes must be between 00 and 59.") << in;
  }
}

TEST(SplitCoordPair, SignsFollowTheHemispheres) {
  // Northern and eastern values come out positive, southern and western negative. The decimals are
  // taken as hundredths already, with no minute conversion.
  struct Case { const char* pair; double lat, lonEast; } cases[] = {
      {"N°29.30\\W°94.78", 29.30, -94.78},
      {"S°33.87\\E°151.22", -33.87, 151.22},
      {"S°12.50\\W°77.05", -12.50, -77.05},
      {"N°0.00\\E°0.00", 0, 0},
  };
  for (const auto& c : cases) {
    const GeoPoint v = SplitCoordPair(D(c.pair));
    EXPECT_NEAR(v.latNorthDeg, c.lat, 1e-12) << c.pair;
    EXPECT_NEAR(v.lonEastDeg, c.lonEast, 1e-12) << c.pair;
  }
  // A non-digit in the decimals throws ConversionError instead of returning a value.
  EXPECT_THROW(SplitCoordPair(D("N°29.x0\\W°94.78")), ConversionError);
}

// The one reading of a typed or chosen pair that the place box, the Grid window and
// kestrel-calc share: the marker checks come first and in this order, then the conversion.
TEST(ReadCoordPair, WarningsInOrderThenTheValues) {
  // The checks run latitude marker, then longitude marker, then minute range, then conversion, so
  // a text with neither marker gets only the latitude warning. S°12.30 becomes 12 + 30/60 = 12.50,
  // made negative for the south. E°77.02 becomes 77.0333, rounded to 77.03.
  struct Case { const char* pair; const char* warning; double lat, lonEast; } cases[] = {
      {"W°94.47", "No N° or S° degrees in selected record.", 0, 0},
      {"94.47\\29.18", "No N° or S° degrees in selected record.", 0, 0},  // neither marker
      {"N°29.18", "No W° or E° degrees in selected record.", 0, 0},
      {"N°29.75\\W°94.47", "Minutes must be between 00 and 59.", 0, 0},
      {"N°29\\W°94.47", "Invalid degrees: N°29  W°94.47", 0, 0},
      {"N°29.18\\W°94.47", "", 29.30, -94.78},
      {"S°12.30\\E°77.02", "", -12.50, 77.03},
  };
  for (const auto& c : cases) {
    const PairReading r = ReadCoordPair(D(c.pair));
    EXPECT_EQ(r.ok, std::string(c.warning).empty()) << c.pair;
    EXPECT_EQ(r.warning, D(c.warning)) << c.pair;
    if (r.ok) {
      EXPECT_NEAR(r.value.latNorthDeg, c.lat, 1e-12) << c.pair;
      EXPECT_NEAR(r.value.lonEastDeg, c.lonEast, 1e-12) << c.pair;
    }
  }
  // Degrees that are not a number throw rather than warn, unlike missing minutes, which give the
  // Invalid degrees warning above.
  EXPECT_THROW(ReadCoordPair(D("N°2x.18\\W°94.47")), ConversionError) << "degrees that are no number";
}

TEST(PairRangeWarning, LatitudeBeyond90AndLongitudeBeyond180) {
  // The limits are inclusive: 90 and 180 pass on either side, and 0.01 beyond them fails. When
  // both values are out of range, only the latitude warning is returned.
  struct Case { double lat, lonEast; const char* warning; } cases[] = {
      {90, 180, ""}, {-90, -180, ""}, {90.01, 0, "Latitude must be between 0 and 90 degrees."},
      {-90.01, 0, "Latitude must be between 0 and 90 degrees."},
      {0, 180.01, "Longitude must be between 0 and 180 degrees."},
      {0, -180.01, "Longitude must be between 0 and 180 degrees."},
      {95, 190, "Latitude must be between 0 and 90 degrees."},  // the latitude first
  };
  for (const auto& c : cases)
    EXPECT_EQ(PairRangeWarning({c.lat, c.lonEast}), c.warning) << c.lat << " " << c.lonEast;
}

TEST(HomePairValues, TakesNumbersFromTheConvertedPairAndSignsFromTheTypedTexts) {
  // Magnitudes come from the converted pair and signs from the typed markers. N and W give 29.30
  // and -94.78, while S and E give -33.87 and 151.22.
  GeoPoint h = HomePairValues(D("N°29.18"), D("W°94.47"), D("N°29.30\\W°94.78"));
  EXPECT_NEAR(h.latNorthDeg, 29.30, 1e-12);
  EXPECT_NEAR(h.lonEastDeg, -94.78, 1e-12);
  h = HomePairValues(D("S°33.52"), D("E°151.13"), D("S°33.87\\E°151.22"));
  EXPECT_NEAR(h.latNorthDeg, -33.87, 1e-12);
  EXPECT_NEAR(h.lonEastDeg, 151.22, 1e-12);
}

TEST(ToggleHemisphere, InsertsThenFlipsTheMarker) {
  // With no marker present, the first letter and a degree sign are put in front. An existing
  // marker is swapped for the other letter of the pair.
  struct Case { const char* in; char a, b; const char* out; } cases[] = {
      {"", 'N', 'S', "N°"},
      {"29.18", 'N', 'S', "N°29.18"},
      {"N°29.18", 'N', 'S', "S°29.18"},
      {"S°29.18", 'N', 'S', "N°29.18"},
      {"", 'W', 'E', "W°"},
      {"W°94.47", 'W', 'E', "E°94.47"},
      {"E°94.47", 'W', 'E', "W°94.47"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToggleHemisphere(D(c.in), c.a, c.b), D(c.out)) << c.in;
  // Twice returns the text it started from.
  EXPECT_EQ(ToggleHemisphere(ToggleHemisphere(D("N°29.18"), 'N', 'S'), 'N', 'S'), D("N°29.18"));
}

}  // namespace
}  // namespace kestrel
