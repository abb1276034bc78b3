// Where a followed station is, and the settings of following.
#include <gtest/gtest.h>

#include <cmath>

#include "follow/follow_place.h"
#include "follow/follow_settings.h"
#include "geo/locator.h"

namespace kestrel {
namespace {

// The resolver is built from the country file under KESTREL_DATA_DIR on first use and reused by
// every later call in the run. A function-local static is initialised once, even when tests run on
// several threads.
const CallResolver& Resolver() {
  static const CallResolver r(LoadCountryFile(std::string(KESTREL_DATA_DIR) + "/cty.dat"));
  return r;
}

TEST(GridSquareCentre, SquaresSubsquaresAndExtendedSquares) {
  // The expected centres follow Maidenhead sizes: a field is 20° of longitude by 10° of latitude,
  // a square 2° by 1°, a subsquare 5′ by 2.5′ and an extended square 30″ by 15″. For FN31, F gives
  // -180+5·20 = -80 and 3 adds 6, so longitude spans -74 to -72 with centre -73. N gives -90+13·10
  // = 40 and 1 adds 1, so latitude centres at 41.5. Lower case reads the same, and a lone field
  // such as FN is accepted.
  struct Case { const char* grid; double lat, lon; } cases[] = {
      {"FN31", 41.5, -73.0},         {"fn31", 41.5, -73.0},           {"AA00", -89.5, -179.0},
      {"RR99", 89.5, 179.0},         {"JJ00", 0.5, 1.0},             {"FN", 45.0, -70.0},             {"FN31pr", 41.729166667, -72.708333333},
      {"IO91wm", 51.520833333, -0.125}, {"FN31pr45", 41.73125, -72.7125}, {"RR99XX99", 89.9979166667, 179.9958333333},
  };
  for (const Case& c : cases) {
    const auto centre = GridSquareCentre(c.grid);
    ASSERT_TRUE(centre) << c.grid;
    EXPECT_NEAR(centre->latNorthDeg, c.lat, 1e-6) << c.grid;
    EXPECT_NEAR(centre->lonEastDeg, c.lon, 1e-6) << c.grid;
  }
  // These are refused: lengths other than 2, 4, 6 or 8, field letters past R, a letter where a
  // digit belongs or the reverse, subsquare letters past X, and a space.
  for (const char* bad : {"", "F", "FS", "FN3", "FN31P", "SN31", "FN3A", "FN31YA", "FN31PA4", "FN31PAX1", "FN31pr45ab", "FN 31"})
    EXPECT_FALSE(GridSquareCentre(bad)) << "\"" << bad << "\"";
}

TEST(FollowPlace, TheLocatorsCentreElseTheCallsEntity) {
  std::string why;
  // The locator's centre gives the position, while the entity and its number still come from the
  // call. OH29 centres at -10.5, 105: O gives 100 and 2 adds 4, plus 1 for the centre, so 105; H
  // gives -20 and 9 adds 9, plus 0.5, so -10.5. The note is the source, the call and the locator.
  const auto byGrid = PlaceOfStation({"WSJT-X", "VK9XX", "OH29"}, &Resolver(), why);
  ASSERT_TRUE(byGrid) << why;
  EXPECT_TRUE(byGrid->byLocator);
  EXPECT_NEAR(byGrid->position.latNorthDeg, -10.5, 1e-9);
  EXPECT_NEAR(byGrid->position.lonEastDeg, 105.0, 1e-9);
  EXPECT_EQ(byGrid->entity, "Christmas Island");
  EXPECT_EQ(byGrid->dxcc, 35);
  EXPECT_EQ(byGrid->note, "WSJT-X: VK9XX OH29");

  // With no locator the position is the entity's, and the note names the entity in brackets
  // instead of a locator.
  const auto byCall = PlaceOfStation({"N1MM", "JA1XYZ", ""}, &Resolver(), why);
  ASSERT_TRUE(byCall) << why;
  EXPECT_FALSE(byCall->byLocator);
  EXPECT_EQ(byCall->entity, "Japan");
  EXPECT_NEAR(byCall->position.latNorthDeg, 36.40, 1e-9);
  EXPECT_EQ(byCall->note, "N1MM: JA1XYZ (Japan)");

  // An unreadable locator is not a failure as long as the call still resolves to an entity.
  const auto badGrid = PlaceOfStation({"WSJT-X", "JA1XYZ", "ZZ99"}, &Resolver(), why);
  ASSERT_TRUE(badGrid) << "a locator that is none: the call's entity";
  EXPECT_EQ(badGrid->entity, "Japan");

  // Without a resolver a locator alone is enough, and an empty call is shown as "?".
  const auto gridOnly = PlaceOfStation({"WSJT-X", "", "PM95"}, nullptr, why);
  ASSERT_TRUE(gridOnly) << why;
  EXPECT_EQ(gridOnly->note, "WSJT-X: ? PM95");

  // Each refusal explains itself through why, prefixed by the call when there is one. A bad
  // locator fails only when the call fails too.
  struct Bad { FollowedStation s; const CallResolver* r; const char* why; } bad[] = {
      {{"WSJT-X", "QQ9XX", ""}, &Resolver(), "QQ9XX: No prefix of the country file begins \"QQ9XX\"."},
      {{"WSJT-X", "N0", ""}, &Resolver(), "N0: \"N0\" is not a call sign: it does not have the shape of one (a prefix, "
                                           "a digit and a suffix, as in W1AW, 9A1A or 2E0ABC)."},
      {{"WSJT-X", "QQ9XX", "ZZ99"}, &Resolver(), "QQ9XX: \"ZZ99\" is no locator, and the call tells no entity"},
      {{"WSJT-X", "", ""}, &Resolver(), "no call and no locator"},
      {{"WSJT-X", "JA1XYZ", ""}, nullptr, "JA1XYZ: no country file to find it in"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(PlaceOfStation(b.s, b.r, why)) << b.why;
    EXPECT_EQ(why, b.why);
  }
}

TEST(FollowSettings, ReadAndWrittenAsKestrelIniKeepsThem) {
  FollowSettings s;
  s.wsjtx = true;
  s.wsjtxAddress = {"239.255.0.1", 2238};
  s.client = "WSJT-X - IC7300";
  s.logger = true;
  s.loggerPort = 12061;
  s.rotorServer = true;
  s.rotorPort = 12041;
  s.rotorReplyPort = 13011;
  s.turn.turn = true;
  s.turn.longPath = true;
  s.turn.deadBand = 7.5;
  std::vector<std::string> problems;
  // Writing the settings as an ini group and reading that group back must give them unchanged and
  // report no problems.
  EXPECT_EQ(ReadFollowSettings(FollowSettingsGroup(s), problems), s);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(ReadFollowSettings({}, problems), FollowSettings{}) << "off until switched on";
  EXPECT_FALSE(FollowSettings{}.wsjtx || FollowSettings{}.logger || FollowSettings{}.rotorServer || FollowSettings{}.turn.turn);

  // Each bad value falls back to its default and adds one problem naming the key, its text, the
  // rule and the value used instead. The unknown key "other" adds none, and the good "turn" still
  // applies. The address named in the message is what UdpAddress{} holds.
  const FollowSettings broken = ReadFollowSettings(
      {{"wsjtx", "yes"}, {"wsjtx_address", "localhost:2237"}, {"logger_port", "70000"}, {"dead_band", "-1"},
       {"turn", "true"}, {"other", "kept"}},
      problems);
  EXPECT_TRUE(broken.turn.turn);
  EXPECT_FALSE(broken.wsjtx);
  EXPECT_EQ(broken.wsjtxAddress, UdpAddress{});
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "wsjtx=yes: it must be true or false; false is used",
                          "wsjtx_address=localhost:2237: \"localhost\" is no IPv4 address (such as 127.0.0.1 or the "
                          "multicast group 239.255.0.1); 127.0.0.1:2237 is used",
                          "logger_port=70000: a port is a whole number from 1 to 65535; 12060 is used",
                          "dead_band=-1: the dead band is degrees from 0 to 90; 5 is used",
                      }));
}

TEST(FollowSettings, AddressesToListenOn) {
  struct Case { const char* text; const char* ip; int port; bool multicast; } cases[] = {
      {"127.0.0.1:2237", "127.0.0.1", 2237, false}, {"239.255.0.1", "239.255.0.1", 2237, true},
      {"224.0.0.1:2240", "224.0.0.1", 2240, true},  {"2238", "127.0.0.1", 2238, false},
      {"0.0.0.0:2237", "0.0.0.0", 2237, false},     {"240.0.0.1:1", "240.0.0.1", 1, false},
  };
  for (const Case& c : cases) {
    UdpAddress a;
    std::string why;
    ASSERT_TRUE(ReadUdpAddress(c.text, a, why)) << c.text << ": " << why;
    EXPECT_EQ(a.ip, c.ip);
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.Multicast(), c.multicast) << c.text;
  }
  // These are refused: an empty or zero port, an octet over 255, three or five octets, a port over
  // 65535, and IPv6. Each refusal gives a reason.
  for (const char* bad : {"", "127.0.0.1:", "127.0.0.1:0", "256.0.0.1", "1.2.3", "1.2.3.4.5", "1.2.3.4:99999", "::1"}) {
    UdpAddress a;
    std::string why;
    EXPECT_FALSE(ReadUdpAddress(bad, a, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace kestrel
