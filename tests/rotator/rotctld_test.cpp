// The rotator client against the real Hamlib daemon (rotctld -m 1, the dummy rotator turning
// at 6 degrees a second), and against ports that refuse or never answer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "rotator/rotator_socket.h"
#include "support/calc_program.h"
#include "support/rotctld.h"

namespace kestrel {
namespace {

using testing::Rotctld;
using testing::SilentPort;
using State = RotatorSession::State;

// Parses the text as ReadRotatorAddress does. A failed parse is a test failure with the reason
// attached, and the address is returned as ReadRotatorAddress left it.
RotatorAddress At(const std::string& text) {
  RotatorAddress a;
  std::string why;
  EXPECT_TRUE(ReadRotatorAddress(text, a, why)) << why;
  return a;
}

struct Link {
  RotatorSocket socket;
  RotatorSession session;
  // Bundles one socket and one session for a test. The offset goes to the session. The constructor
  // opens the address, calls Begin and runs the first Exchange in that order, so a Link is already
  // talking to the daemon when built. Any failure becomes a non-fatal test failure carrying the
  // socket's reason or the session's status.
  explicit Link(const std::string& address, double offset = 0) : session(offset) {
    std::string why;
    EXPECT_TRUE(socket.Open(At(address), why)) << why;
    session.Begin();
    EXPECT_TRUE(socket.Exchange(session)) << session.StatusText();
  }
  // Polls every 0.2 s until `done` holds (at most `seconds`); false when it never did.
  template <class Done>
  bool PollUntil(double seconds, Done done) {
    // The deadline is in steady milliseconds, with fractions of a millisecond truncated: 5 seconds
    // gives a deadline 5000 ms ahead.
    const long long end = SteadyMs() + static_cast<long long>(seconds * 1000);
    while (SteadyMs() < end) {
      session.Poll();
      // A failed Exchange ends the wait at once with false, so a lost connection is not waited out
      // to the deadline.
      if (!socket.Exchange(session)) return false;
      // `done` is checked after the exchange, so it sees the reply just read; the 200 ms sleep
      // comes only when it does not yet hold.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }
  // Position() is dereferenced as it is, so call this only after an exchange has read a position.
  double Az() const { return session.Position()->az; }
};

TEST(Rotctld, ATurnArrivesAndTheRangeIsRead) {
  Rotctld daemon;
  Link link(daemon.address(), 100.0);  // the rotator's 0 points the antenna at 100
  EXPECT_EQ(link.session.Range(), (RotatorRange{-180, 450, 0, 90}));  // Hamlib's dummy
  EXPECT_NEAR(*link.session.Antenna(), 100.0, 0.01);
  link.session.TurnTo(103.0);
  ASSERT_TRUE(link.socket.Exchange(link.session)) << link.session.StatusText();
  // The rotator is sent the heading less the offset: 103 - 100 = 3.
  EXPECT_NEAR(*link.session.SentAzimuth(), 3.0, 1e-9);
  EXPECT_EQ(link.session.StatusText(), "turning to 103.0");
  // Three degrees at the dummy's 6 degrees a second takes about half a second, well inside the
  // 5-second limit.
  ASSERT_TRUE(link.PollUntil(5, [&] { return !link.session.Turning(); })) << link.session.StatusText();
  EXPECT_EQ(link.session.state(), State::Arrived);
  EXPECT_NEAR(*link.session.Antenna(), 103.0, 1.0);
}

TEST(Rotctld, ANegativeRangeGetsTheNegativeFormAndStopStopsItShort) {
  Rotctld daemon("min_az=-180,max_az=180");
  Link link(daemon.address());
  EXPECT_EQ(link.session.Range(), (RotatorRange{-180, 180, 0, 90}));
  link.session.TurnTo(330);
  ASSERT_TRUE(link.socket.Exchange(link.session)) << link.session.StatusText();
  // 330 is outside -180..180, so its other form, 330 - 360 = -30, is sent.
  EXPECT_EQ(*link.session.SentAzimuth(), -30.0);
  // It turns the short way, through the negative numbers.
  ASSERT_TRUE(link.PollUntil(3, [&] { return link.Az() < -3; }));
  link.session.Stop();
  ASSERT_TRUE(link.socket.Exchange(link.session));
  EXPECT_EQ(link.session.state(), State::Stopped);
  const double stoppedAt = link.Az();
  // Had Stop not held, 700 ms at 6 degrees a second would move the rotator about 4 degrees, far
  // past the 0.5 tolerance below.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  link.session.Poll();
  ASSERT_TRUE(link.socket.Exchange(link.session));
  EXPECT_NEAR(link.Az(), stoppedAt, 0.5);  // it stays where it stopped
  EXPECT_GT(link.Az(), -29.0);              // short of the goal
  // Only the start of the text is checked, since the exact stopping point depends on timing.
  EXPECT_EQ(link.session.StatusText().rfind("stopped at 3", 0), 0u) << link.session.StatusText();
}

// Takes half a minute: the dummy must first get past 181 before the overlap is the shorter way.
TEST(Rotctld, AnOverlapRangeTakesTheOverlapWhenItIsTheShorterMove) {
  Rotctld daemon("min_az=0,max_az=450");
  Link link(daemon.address());
  // From 0 at 6 degrees a second, 185 takes about 31 seconds, so the wait allows 45.
  link.session.TurnTo(185);
  ASSERT_TRUE(link.socket.Exchange(link.session));
  ASSERT_TRUE(link.PollUntil(45, [&] { return !link.session.Turning(); })) << link.session.StatusText();
  ASSERT_EQ(link.session.state(), State::Arrived);
  link.session.TurnTo(0);  // 360 is 175 degrees away, 0 is 185
  ASSERT_TRUE(link.socket.Exchange(link.session));
  EXPECT_EQ(*link.session.SentAzimuth(), 360.0);
  const double from = link.Az();
  // Clockwise means the rotator azimuth grows from where it arrived; more than 3 degrees within 3
  // seconds shows the move toward 360 began.
  ASSERT_TRUE(link.PollUntil(3, [&] { return link.Az() > from + 3; })) << "it did not turn clockwise";
  // Stopped so the daemon is not left turning toward 360 when the test ends.
  link.session.Stop();
  EXPECT_TRUE(link.socket.Exchange(link.session));
}

TEST(Rotctld, ARefusedHeadingIsSaidInWords) {
  Rotctld daemon("min_az=0,max_az=180");
  Link link(daemon.address());
  link.session.TurnTo(270);  // no form of 270 lies in 0..180: nothing is sent
  ASSERT_TRUE(link.socket.Exchange(link.session));
  EXPECT_EQ(link.session.StatusText(), "270.0 is outside the rotator's range (0.0 to 180.0)");
  // An empty SentAzimuth shows that no turn command went out.
  EXPECT_FALSE(link.session.SentAzimuth());
}

TEST(Rotctld, AClosedPortAndASilentOneFailInTime) {
  std::string why;
  RotatorSocket closed;
  const int port = testing::FreePort();
  // t0 is taken before the refused open, so t1 - t0 below covers that open and the silent port's
  // setup.
  const long long t0 = SteadyMs();
  EXPECT_FALSE(closed.Open(At("127.0.0.1:" + std::to_string(port)), why));
  EXPECT_EQ(why, "nothing answers at 127.0.0.1:" + std::to_string(port) +
                     " (connection refused): is rotctld running?");

  SilentPort silent;
  RotatorSocket hanging;
  ASSERT_TRUE(hanging.Open(At(silent.address()), why)) << why;  // the system completes it
  RotatorSession session;
  session.Begin();
  const long long t1 = SteadyMs();
  EXPECT_FALSE(hanging.Exchange(session));
  const long long waited = SteadyMs() - t1;
  EXPECT_EQ(session.StatusText(), "no answer from the rotator at " + silent.address() + " within 3 s");
  // The wait may fall up to 100 ms short of kRotatorReplyMs but must end under 5 s.
  EXPECT_GE(waited, kRotatorReplyMs - 100);
  EXPECT_LT(waited, 5000);
  EXPECT_LT(t1 - t0, 1000);  // a refused connection is said at once

  // A service on the port that answers, but not as rotctld: said with what it said.
  testing::ChattyPort web("HTTP/1.1 400 Bad Request\r\n");
  RotatorSocket chatty;
  ASSERT_TRUE(chatty.Open(At(web.address()), why)) << why;
  RotatorSession talked;
  talked.Begin();
  // The first reply is not a rotctld reply, so the exchange fails and quotes that reply in the
  // status.
  EXPECT_FALSE(chatty.Exchange(talked));
  EXPECT_EQ(talked.StatusText(),
            "the rotator at " + web.address() + " does not answer as rotctld does: \"HTTP/1.1 400 Bad Request\"");

  RotatorAddress unknown;
  // A host in the .invalid domain never resolves. Only the start of the reason is checked, because
  // the resolver's own words may follow.
  unknown.host = "no-such-host.invalid";
  EXPECT_FALSE(RotatorSocket().Open(unknown, why));
  EXPECT_EQ(why.rfind("the rotator's host \"no-such-host.invalid\" is not known", 0), 0u) << why;
}

TEST(Rotctld, ADaemonThatGoesAwayIsSaid) {
  // The daemon is held by pointer so it can be ended mid-test. The address is copied first,
  // because nothing can be asked of the daemon after reset.
  auto daemon = std::make_unique<Rotctld>();
  Link link(daemon->address());
  const std::string address = daemon->address();
  daemon.reset();  // stopped by its process id
  link.session.Poll();
  EXPECT_FALSE(link.socket.Exchange(link.session));
  EXPECT_EQ(link.session.state(), State::Unreachable);
  // Once the rotator is unreachable, no antenna heading is reported.
  EXPECT_FALSE(link.session.Antenna());
  EXPECT_NE(link.session.StatusText().find(address), std::string::npos) << link.session.StatusText();
}

// ---- kestrel-calc turn and rotator, the real program ----

struct CalcRun {
  // -1 when the program could not be run or did not exit; otherwise its exit status.
  int status;
  std::string out, err;
};

CalcRun Calc(const std::vector<std::string>& args) {
  char outName[] = "/tmp/kestrel-calc-out.XXXXXX", errName[] = "/tmp/kestrel-calc-err.XXXXXX";
  // Output and error go to temporary files. Standard input is /dev/null, so the program cannot
  // block reading it.
  const int out = mkstemp(outName), err = mkstemp(errName);
  const int in = open("/dev/null", O_RDONLY);
  // RunCalcProgram waits for the program to exit, so both files are complete before they are read
  // below.
  CalcRun r{testing::RunCalcProgram(args, in, out, err), "", ""};
  close(in);
  auto slurp = [](const char* name) {
    std::ifstream f(name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  r.out = slurp(outName);
  r.err = slurp(errName);
  close(out);
  close(err);
  // The descriptors are closed and the file names removed, so repeated runs leave nothing behind.
  unlink(outName);
  unlink(errName);
  return r;
}

TEST(RotctldCalc, TurnWaitsUntilTheAntennaIsThere) {
  Rotctld daemon;
  // EM10 to JN58 is 40.4; with the antenna's 0 at 38 the rotator turns 2.4 degrees.
  CalcRun r = Calc({"turn", "JN58", "--from", "EM10", "--rotator", daemon.address(), "--offset", "38"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.rfind("turning to 40.4 (rotator azimuth 2.4)\n", 0), 0u) << r.err;
  double at = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "at %lf\n", &at), 1) << r.out;
  EXPECT_NEAR(at, 40.4, 1.0);

  // The rotator command with --json reports the daemon's default range.
  r = Calc({"rotator", "--rotator", daemon.address(), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"min_az\":-180.00,\"max_az\":450.00"), std::string::npos) << r.out;

  // The long path is the short bearing plus 180: 40.4 + 180 = 220.4. With --no-wait, only the
  // turning line reaches standard output.
  r = Calc({"turn", "JN58", "--from", "EM10", "--long-path", "--rotator", daemon.address(), "--no-wait"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "turning to 220.4\n");
}

// A rotator that refuses or never answers gives status 1; arguments that are wrong or missing give
// status 2.
TEST(RotctldCalc, FailuresAreOneLineAndAStatus) {
  const std::string nobody = "127.0.0.1:" + std::to_string(testing::FreePort());
  SilentPort silent;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"turn", "JN58", "--from", "EM10", "--rotator", nobody}, 1,
       "kestrel-calc: turn: nothing answers at " + nobody + " (connection refused): is rotctld running?\n"},
      {{"rotator", "--rotator", silent.address()}, 1,
       "kestrel-calc: rotator: no answer from the rotator at " + silent.address() + " within 3 s\n"},
      {{"turn", "JN58", "--from", "EM10", "--rotator", "host:99999"}, 2,
       "kestrel-calc: turn: --rotator \"host:99999\": the port must be a number from 1 to 65535\n"},
      {{"turn", "JN58", "--from", "EM10", "--offset", "north"}, 2,
       "kestrel-calc: turn: --offset \"north\": the offset must be degrees from -360 to 360\n"},
      {{"turn", "JN58"}, 2,
       "kestrel-calc: turn: needs --from POSITION, the home station (see kestrel-calc turn --help)\n"},
      {{"rotator", "--long-path"}, 2,
       "kestrel-calc: rotator: --long-path does not apply (see kestrel-calc rotator --help)\n"},
  };
  // For every case, the error must be exactly the one expected line and standard output must stay
  // empty.
  for (const Case& c : cases) {
    const CalcRun r = Calc(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace kestrel
