// The rules of following: which client, settling, repeats, manual aims, holding, clients that
// go; and when the antenna turns.
#include <gtest/gtest.h>

#include "follow/follower.h"
#include "follow/turn_plan.h"

namespace kestrel {
namespace {

// Messages are built as datagrams and read back, so the follower sees what the reader makes from
// real bytes. The layout is chosen by client id, and the dereference expects the read to succeed.
WsjtxMessage Status(const std::string& id, const std::string& call, const std::string& grid, bool tx = false) {
  WsjtxStatus s;
  s.dxCall = call;
  s.dxGrid = grid;
  s.transmitting = tx;
  std::string why;
  return *ReadWsjtxDatagram(WsjtxStatusDatagram(id, s, LayoutOfClient(id)), why);
}

WsjtxMessage Heartbeat(const std::string& id) {
  std::string why;
  return *ReadWsjtxDatagram(WsjtxHeartbeatDatagram(id, {3, "2.6.1", ""}, LayoutOfClient(id)), why);
}

WsjtxMessage Close(const std::string& id) {
  std::string why;
  return *ReadWsjtxDatagram(WsjtxCloseDatagram(id), why);
}

// Runs the follower to `t` and returns the station handed out, as "SOURCE CALL GRID" ("" none).
std::string At(Follower& f, long long t) {
  // Tick comes first, so a station that finished settling by t is released. TakeStation then
  // empties it, so a second At with no news returns "".
  f.Tick(t);
  auto s = f.TakeStation();
  return s ? s->source + " " + s->call + " " + s->grid : "";
}

TEST(Follower, TheCallThenTheGridSettleIntoOneStation) {
  Follower f;
  // Settling trace: the call heard at 1000 is still held at 1100. The grid at 1150 restarts the
  // wait, so 1400 (250 ms later) is still early and 1450 (300 ms) releases the station with its
  // call upper-cased.
  f.HeardWsjtx(Status("WSJT-X", "vk9xx", ""), 1000);
  EXPECT_EQ(At(f, 1100), "") << "still settling";
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", "OH29"), 1150);  // the grid a moment later
  EXPECT_EQ(At(f, 1400), "") << "the grid started the settle time again";
  EXPECT_EQ(At(f, 1450), "WSJT-X VK9XX OH29");
  EXPECT_EQ(At(f, 1500), "") << "taken once";
  // The same DX said again (every status repeats it) aims at nothing new.
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", "OH29"), 2000);
  EXPECT_EQ(At(f, 3000), "");
  // The DX call cleared, then the same station again: it was handed out last, nothing new.
  f.HeardWsjtx(Status("WSJT-X", "", ""), 4000);
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", "OH29"), 4100);
  EXPECT_EQ(At(f, 5000), "");
  // ZL2ABC heard at 6000 is released by 6300 with an empty grid, so the string ends in a space.
  f.HeardWsjtx(Status("WSJT-X", "ZL2ABC", ""), 6000);
  EXPECT_EQ(At(f, 6300), "WSJT-X ZL2ABC ");
}

TEST(Follower, TheClientWhoseDxChangedLastOrTheChosenOne) {
  Follower f;
  f.HeardWsjtx(Status("WSJT-X - IC7300", "JA1XYZ", "PM95"), 0);
  f.HeardWsjtx(Status("JTDX", "G4ABC", "IO91"), 100);
  // Both clients change within the settle time, yet only one station comes out: the one whose
  // change came last, JTDX at 100.
  EXPECT_EQ(At(f, 1000), "JTDX G4ABC IO91") << "the last change wins";
  f.HeardWsjtx(Status("WSJT-X - IC7300", "JA1XYZ", "PM95"), 1100);  // a repeat: no change
  EXPECT_EQ(At(f, 2000), "");
  // Once a client is chosen, changes from every other client are ignored.
  f.ChooseClient("WSJT-X - IC7300");
  f.HeardWsjtx(Status("JTDX", "DL1ABC", ""), 2100);
  EXPECT_EQ(At(f, 3000), "") << "another client than the chosen one";
  f.HeardWsjtx(Status("WSJT-X - IC7300", "KH6XX", "BL11"), 3100);
  EXPECT_EQ(At(f, 4000), "WSJT-X - IC7300 KH6XX BL11");
  // A logger's call is a change too, under the logger's name.
  f.HeardLogger({"lookupinfo", "N1MM", "w1aw", "fn31"}, "logger at 10.0.0.5", 5000);
  // The app field names the source, and the call and grid are upper-cased. With no app, as below,
  // the name passed in is the source instead.
  EXPECT_EQ(At(f, 6000), "N1MM W1AW FN31");
  f.HeardLogger({"lookupinfo", "", "K1ABC", ""}, "logger at 10.0.0.5", 7000);
  EXPECT_EQ(At(f, 8000), "logger at 10.0.0.5 K1ABC ");
  f.HeardLogger({"lookupinfo", "N1MM", "", ""}, "x", 9000);  // the call box cleared
  // A cleared call box releases nothing.
  EXPECT_EQ(At(f, 10000), "");
}

TEST(Follower, AManualAimWinsUntilTheNextNewStation) {
  Follower f;
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", "OH29"), 0);
  EXPECT_EQ(At(f, 400), "WSJT-X VK9XX OH29");
  f.HeardWsjtx(Status("WSJT-X", "JA1XYZ", ""), 500);
  f.ManualAim();  // while JA1XYZ settles
  // ManualAim drops the station that was still settling.
  EXPECT_EQ(At(f, 1000), "") << "what settled is dropped";
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", "OH29"), 1100);
  // ManualAim also forgets the station handed out last, so VK9XX heard at 1100 counts as new and
  // is released by 1500.
  EXPECT_EQ(At(f, 1500), "WSJT-X VK9XX OH29") << "new against the manual aim, though worked before";
}

TEST(Follower, HeldStationsWaitAndTheNewestGoesWhenLetGo) {
  Follower f;
  // While held, nothing is released. On letting go only the newest settled station goes, and VK9XX
  // is dropped.
  f.Hold(true);
  f.HeardWsjtx(Status("WSJT-X", "VK9XX", ""), 0);
  EXPECT_EQ(At(f, 400), "");
  f.HeardWsjtx(Status("WSJT-X", "JA1XYZ", ""), 500);
  EXPECT_EQ(At(f, 900), "");
  f.Hold(false);
  EXPECT_EQ(At(f, 1000), "WSJT-X JA1XYZ ");
}

TEST(Follower, ClientsComeAndGo) {
  Follower f;
  // A heartbeat registers a client with its version. A status alone registers JTDX by name only,
  // and its later heartbeat adds a note with the version. JTDX's status with transmit set makes
  // Transmitting true, and its Close makes it false again.
  f.HeardWsjtx(Heartbeat("WSJT-X"), 0);
  f.HeardWsjtx(Status("JTDX", "", "", true), 10);
  EXPECT_TRUE(f.Transmitting());
  EXPECT_EQ(f.TakeNotes(), (std::vector<std::string>{"WSJT-X is heard (WSJT-X 2.6.1)", "JTDX is heard (JTDX)"}));
  f.HeardWsjtx(Heartbeat("JTDX"), 20);
  EXPECT_EQ(f.TakeNotes(), std::vector<std::string>{"JTDX is JTDX 2.6.1"});
  ASSERT_EQ(f.clients().size(), 2u);
  f.HeardWsjtx(Close("JTDX"), 30);
  EXPECT_FALSE(f.Transmitting());
  // The next tick falls when WSJT-X, last heard at 0, has been silent for kWsjtxGoneMs. One ms
  // before that, only the closed JTDX is dropped. At that time WSJT-X goes too, and no tick is
  // left to wait for.
  ASSERT_EQ(f.NextTickMs(), std::optional<long long>(kWsjtxGoneMs));
  f.Tick(kWsjtxGoneMs - 1);
  EXPECT_EQ(f.clients().size(), 1u);
  f.Tick(kWsjtxGoneMs);
  EXPECT_TRUE(f.clients().empty());
  EXPECT_EQ(f.TakeNotes(), (std::vector<std::string>{"JTDX is gone (closed)", "WSJT-X is gone (silent for 45 s)"}));
  EXPECT_EQ(f.NextTickMs(), std::nullopt);
}

// A turn's way, step by step: (time, what happens, the antenna, whether it transmits) -> the
// heading turned to, or -1 for none.
TEST(TurnPlan, WhenTheAntennaTurns) {
  // Trace with a 5° dead band and a 5000 ms interval. The turn to 40 at 0 starts the interval, so
  // 120 at 2000 waits. At 5000 it is due, but transmitting holds it. 200 at 6000 replaces it and
  // goes at 7000 once transmitting stops. At 13000 the interval since 7000 has passed, so only the
  // dead band stops 358 against 2 (4° apart), while 355 (7°) turns.
  TurnRules rules;
  rules.turn = true;
  rules.deadBand = 5;
  rules.intervalMs = 5000;
  struct Step { long long t; double newStation; std::optional<double> antenna; bool tx; double turned; const char* why; } steps[] = {
      {0, 40, 0.0, false, 40, "a new station, far from the antenna"},
      {1000, 43, 40.0, false, -1, "within the dead band: no turn"},
      {2000, 120, 40.0, false, -1, "the interval has not passed"},
      {3000, -1, 40.0, false, -1, "still waiting for the interval"},
      {5000, -1, 40.0, true, -1, "the interval passed, but it transmits"},
      {6000, 200, 40.0, true, -1, "a later station replaces the waiting one"},
      {7000, -1, 40.0, false, 200, "the transmission ended: the latest goes"},
      {13000, 358, 2.0, false, -1, "4 degrees apart across north: within the dead band"},
      {13100, 355, 2.0, false, 355, "7 degrees apart across north: beyond it"},
  };
  TurnPlan plan(rules);
  for (const Step& s : steps) {
    // A negative newStation in a step means no new station in that step.
    if (s.newStation >= 0) plan.NewStation(s.newStation);
    const std::optional<double> due = plan.Due(s.t, s.tx, s.antenna);
    // value_or(-1) makes "no turn" comparable with the table's -1.
    EXPECT_EQ(due.value_or(-1), s.turned) << s.t << ": " << s.why;
  }
}

TEST(TurnPlan, SwitchLongPathAndDeadBandAcrossNorth) {
  TurnRules rules;
  // With turn off nothing is ever due. The long path adds 180, so 300 becomes 120. With the
  // antenna unknown there is no dead band to check.
  TurnPlan off(rules);
  off.NewStation(90);
  EXPECT_FALSE(off.Due(0, false, 0.0)) << "off until switched on";
  rules.turn = true;
  rules.longPath = true;
  TurnPlan longPath(rules);
  longPath.NewStation(300);
  EXPECT_EQ(longPath.Due(0, false, std::nullopt), 120.0) << "the long path; the antenna unknown";
  rules.longPath = false;
  TurnPlan north(rules);
  north.NewStation(358);
  EXPECT_FALSE(north.Due(0, false, 2.0)) << "4 degrees apart across north";
  north.NewStation(350);
  EXPECT_EQ(north.Due(0, false, 2.0), 350.0);
  north.NewStation(10);
  // Cancel drops the waiting station, so Due returns nothing later, even after the interval has
  // passed.
  north.Cancel();
  EXPECT_FALSE(north.Due(10000, false, 350.0)) << "cancelled by a manual aim";
  // HeadingDifference is the smaller way round: 359 and 1 are 2 apart, 10 and 190 are 180 apart,
  // and -10 is the same heading as 350.
  EXPECT_DOUBLE_EQ(HeadingDifference(359, 1), 2);
  EXPECT_DOUBLE_EQ(HeadingDifference(10, 190), 180);
  EXPECT_DOUBLE_EQ(HeadingDifference(-10, 350), 0);
}

}  // namespace
}  // namespace kestrel
