// The conversation with a rotator daemon, replayed line by line: what is sent, what each reply
// does to what is known and shown.
#include "rotator/rotator_session.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

constexpr const char* kDump = "1\n1\nmin_az=-180.000000\nmax_az=180.000000\nmin_el=0.000000\nmax_el=90.000000\ndone\n";
using State = RotatorSession::State;

// Answers the command the session sends with `reply` (which may come in pieces).
void Answer(RotatorSession& s, const std::string& expected, std::initializer_list<std::string> pieces,
            long long now = 0) {
  ASSERT_EQ(s.NextCommand(), expected);
  ASSERT_TRUE(s.Waiting());
  for (const std::string& p : pieces) s.Receive(p, now);
}

TEST(RotatorSession, ATurnAsksRangeAndPositionThenSendsTheFormTheRangeAllows) {
  RotatorSession s(5.0);  // the antenna points at 5 when the rotator shows 0
  s.Begin();
  s.TurnTo(330);
  Answer(s, "\\dump_state\n", {"1\n1\nmin_az=-180.0", "00000\nmax_az=180.000000\n", "min_el=0\nmax_el=90\ndone\n"});
  EXPECT_EQ(s.Range(), (RotatorRange{-180, 180, 0, 90}));
  Answer(s, "p\n", {"10.000000\n1.500000\n"});
  EXPECT_EQ(s.StatusText(), "at 15.0");
  Answer(s, "p\n", {"10.000000\n1.500000\n"});  // the turn's own fresh position
  Answer(s, "P -35.00 1.50\n", {"RPRT 0\n"}, 1000);  // 330 - 5 = 325, as -35 in -180..180
  EXPECT_TRUE(s.Turning());
  EXPECT_EQ(s.StatusText(), "turning to 330.0");
  EXPECT_EQ(s.NextCommand(), "");
  s.Poll();
  Answer(s, "p\n", {"-20.000000\n1.5\n"}, 1400);
  EXPECT_EQ(s.StatusText(), "turning to 330.0");
  EXPECT_NEAR(*s.Antenna(), 345.0, 1e-9);
  s.Poll();
  Answer(s, "p\n", {"-34.200000\n1.5\n"}, 1800);  // within a degree of -35
  EXPECT_EQ(s.state(), State::Arrived);
  EXPECT_EQ(s.StatusText(), "at 330.8");
}

TEST(RotatorSession, StoppedByStopOrByStayingPut) {
  RotatorSession s;
  s.Begin();
  Answer(s, "\\dump_state\n", {kDump});
  Answer(s, "p\n", {"0\n0\n"});
  s.TurnTo(90);
  Answer(s, "p\n", {"0\n0\n"});
  Answer(s, "P 90.00 0.00\n", {"RPRT 0\n"}, 0);
  s.Poll();
  Answer(s, "p\n", {"12\n0\n"}, 2000);
  s.Poll();
  Answer(s, "p\n", {"12.02\n0\n"}, 4500);  // a hundredth is no move, but 3 s have not passed
  EXPECT_TRUE(s.Turning());
  s.Poll();
  Answer(s, "p\n", {"12.02\n0\n"}, 5000);
  EXPECT_EQ(s.state(), State::Stopped);
  EXPECT_EQ(s.StatusText(), "stopped at 12.0");

  s.TurnTo(60);
  Answer(s, "p\n", {"12\n0\n"});
  Answer(s, "P 60.00 0.00\n", {"RPRT 0\n"}, 6000);
  s.Stop();
  Answer(s, "S\n", {"RPRT 0\n"});
  EXPECT_EQ(s.state(), State::Stopped);
  Answer(s, "p\n", {"14.5\n0\n"});
  EXPECT_EQ(s.StatusText(), "stopped at 14.5");
}

TEST(RotatorSession, RefusalsKeepThePositionFailuresForgetIt) {
  RotatorSession s;
  s.Begin();
  Answer(s, "\\dump_state\n", {"1\n1\nmin_az=0\nmax_az=180\ndone\n"});
  Answer(s, "p\n", {"40\n0\n"});
  s.TurnTo(270);  // beyond 0..180: nothing is sent
  Answer(s, "p\n", {"40\n0\n"});
  EXPECT_EQ(s.NextCommand(), "");
  EXPECT_EQ(s.state(), State::Refused);
  EXPECT_EQ(s.StatusText(), "270.0 is outside the rotator's range (0.0 to 180.0)");
  EXPECT_TRUE(s.Antenna());

  s.TurnTo(100);
  Answer(s, "p\n", {"40\n0\n"});
  Answer(s, "P 100.00 0.00\n", {"RPRT -9\n"});
  EXPECT_EQ(s.StatusText(), "the rotator refused 100.0: command rejected by the rotator's controller");
  EXPECT_NEAR(*s.Antenna(), 40, 1e-9);

  struct Garbage {
    RotatorAsk ask;
    std::string reply, words;
  } garbage[] = {
      {RotatorAsk::GetPosition, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n", "the rotator's answer is no position: \"HTTP/1.1 400 Bad Request|Content-Length:...\""},
      {RotatorAsk::GetPosition, "\x01\x02\n\xff\n", "the rotator's answer is no position: \"??|?\""},
      {RotatorAsk::GetPosition, std::string(5000, 'x'), "the rotator's answer is too long to be one: \"" + std::string(40, 'x') + "...\""},
  };
  for (const Garbage& g : garbage) {
    RotatorSession t;
    t.Begin();
    Answer(t, "\\dump_state\n", {kDump});
    Answer(t, "p\n", {g.reply});
    EXPECT_EQ(t.state(), State::Unreachable);
    EXPECT_EQ(t.StatusText(), g.words);
    EXPECT_FALSE(t.Antenna());
    EXPECT_EQ(t.NextCommand(), "");
  }
}

TEST(RotatorSession, ANewConnectionAsksTheRangeAgainAndKeepsAWaitingTurn) {
  RotatorSession s;
  s.Begin();
  Answer(s, "\\dump_state\n", {kDump});
  Answer(s, "p\n", {"0\n0\n"});
  s.Fail("no answer from the rotator at 127.0.0.1:4533 within 3 s");
  EXPECT_EQ(s.StatusText(), "no answer from the rotator at 127.0.0.1:4533 within 3 s");
  s.TurnTo(200);  // the next click: connect again, then turn
  s.Begin();
  Answer(s, "\\dump_state\n", {kDump});
  Answer(s, "p\n", {"0\n0\n"});
  Answer(s, "p\n", {"0\n0\n"});
  Answer(s, "P -160.00 0.00\n", {"RPRT 0\n"});
  EXPECT_EQ(s.StatusText(), "turning to 200.0");
  // Bytes nobody asked for are not taken as an answer.
  s.Receive("RPRT 0\n", 0);
  EXPECT_FALSE(s.Waiting());
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Replies a hostile or broken daemon gives, and the words each is shown with: a position or a
// range no rotator has is none; a bare "RPRT 0" to p is no position; bytes that never make a
// whole reply are not rotctld's (and not "no answer").
TEST(RotatorSession, ImpossibleRepliesAreSaidForWhatTheyAre) {
  struct Case {
    const char* what;
    std::string dump, position;  // the replies to \dump_state and p; empty: not answered
    State state;
    const char* words;           // a part of the status words
  } cases[] = {
      {"a position of 1e308", kDump, "1e308\n0\n", State::Refused, "a position no rotator has (azimuth 1e+308"},
      {"an elevation of -500", kDump, "10\n-500\n", State::Refused, "a position no rotator has"},
      {"a range of -1e308 to 1e308", "min_az=-1e308\nmax_az=1e308\nmin_el=0\nmax_el=90\ndone\n", "",
       State::Unreachable, "a range no rotator has (-1e+308 to 1e+308); it is refused"},
      {"RPRT 0 to p", kDump, "RPRT 0\n", State::Refused, "gave no position (it answered \"RPRT 0\" to p)"},
      {"a position of two turns and a half is still one", kDump, "719\n0\n", State::Idle, "at 359.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RotatorSession s;
    s.Begin();
    Answer(s, "\\dump_state\n", {c.dump});
    if (!c.position.empty()) Answer(s, "p\n", {c.position});
    EXPECT_EQ(s.state(), c.state);
    EXPECT_NE(s.StatusText().find(c.words), std::string::npos) << s.StatusText();
    if (c.state != State::Idle) EXPECT_FALSE(s.Antenna());
  }

  // Bytes that never make a whole reply: not rotctld, said with the bytes.
  RotatorSession s;
  s.Begin();
  Answer(s, "\\dump_state\n", {"HTTP/1.1 400 Bad Request\r\n"});
  EXPECT_EQ(s.TimeoutWords("10.0.0.7:4533"),
            "the rotator at 10.0.0.7:4533 does not answer as rotctld does: \"HTTP/1.1 400 Bad Request\"");
  RotatorSession silent;
  silent.Begin();
  ASSERT_EQ(silent.NextCommand(), "\\dump_state\n");
  EXPECT_EQ(silent.TimeoutWords("10.0.0.7:4533"), "no answer from the rotator at 10.0.0.7:4533 within 3 s");
}

}  // namespace
}  // namespace kestrel
