// kestrel-calc's rotator commands: turn (the antenna to the heading of a target, through
// Hamlib's rotctld) and rotator (where it points and its range).
#include <chrono>
#include <thread>

#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_text.h"
#include "core/numbers.h"
#include "geo/geodesic.h"
#include "rotator/rotator_settings.h"
#include "rotator/rotator_socket.h"

namespace kestrel {
namespace {

constexpr const char* kTurnHelp =
    "Usage: kestrel-calc turn TARGET --from POSITION [--long-path] [--rotator HOST:PORT]\n"
    "                         [--offset DEG] [--no-wait] [--json]\n"
    "Turns the antenna to the beam heading from POSITION (the home station) to TARGET, as\n"
    "bearing computes it, or with --long-path to the long path, through Hamlib's rotator\n"
    "daemon rotctld (default 127.0.0.1:4533). The heading is sent in the form the rotator's\n"
    "range allows (-180..180, 0..360, 0..450); where two forms are possible (an overlap), the\n"
    "one nearer the rotator's current position. --offset DEG is the antenna's mounting error:\n"
    "the direction the antenna points when the rotator shows 0 (-360 to 360).\n"
    "It waits until the rotator reports the heading within 1 degree or stops moving (3 s\n"
    "without a change), writing the progress on standard error and then \"at A\" on standard\n"
    "output, A the antenna's direction. --no-wait writes \"turning to H\" once the rotator took\n"
    "the command. A rotator that cannot be reached, does not answer within 3 s, refuses the\n"
    "heading or stops short: one line on standard error, status 1.\n"
    "  kestrel-calc turn JN58 --from EM10   ->  at 40.4\n"
    "JSON keys: at, goal, azimuth (the rotator's own azimuth).\n"
    "\n";

constexpr const char* kRotatorHelp =
    "Usage: kestrel-calc rotator [--rotator HOST:PORT] [--offset DEG] [--json]\n"
    "Asks Hamlib's rotator daemon rotctld (default 127.0.0.1:4533) where it points and how far\n"
    "it turns:\n"
    "  at A azimuth Z elevation E range MIN to MAX\n"
    "A is the antenna's direction (the rotator's azimuth Z plus --offset), MIN and MAX the\n"
    "rotator's azimuth limits. A rotator that cannot be reached or does not answer within 3 s:\n"
    "one line on standard error, status 1.\n"
    "JSON keys: at, azimuth, elevation, min_az, max_az.\n"
    "\n";

// The time a turn may take at most before kestrel-calc gives up waiting.
constexpr long long kLongestTurnMs = 10 * 60 * 1000;
// The pause between two polls of a turning rotator; within the ten-minute limit that makes about
// 1500 polls at most.
constexpr int kPollMs = 400;

// What --rotator and --offset give; each field keeps its default when its option is absent.
struct RotatorOptions {
  RotatorAddress address;
  double offset = 0;
};

// The address is read before the offset, so when both are bad only the address is reported; each
// message quotes the option as given, through Shown.
std::optional<CalcFailure> ReadRotatorOptions(const CalcArgs& a, RotatorOptions& o) {
  std::string why;
  if (a.rotator && !ReadRotatorAddress(*a.rotator, o.address, why))
    return CalcFailure{a.command + ": --rotator \"" + Shown(*a.rotator) + "\": " + why};
  if (a.offset && !ReadAntennaOffset(*a.offset, o.offset, why))
    return CalcFailure{a.command + ": --offset \"" + Shown(*a.offset) + "\": " + why};
  return std::nullopt;
}

// One decimal for the text output; Plain keeps a zero azimuth from printing as -0.0.
std::string Decimal1(double v) {
  std::string s;
  AppendFixed(s, Plain(v), 1);
  return s;
}

// The one line that says why the rotator failed; status 1.
void RotatorFailed(const CalcArgs& a, CalcResult& r, const std::string& why) {
  // why may carry bytes from the rotator or the system, so it is made valid UTF-8. The commands
  // still return no CalcFailure, because the failure is reported in r itself.
  r.err += std::string(kCalcTool) + ": " + a.command + ": " + ValidUtf8(why) + "\n";
  r.status = 1;
}

// With a progress hook set, the line leaves at once (main writes it to standard error); without
// one, it is gathered in r.err.
void Progress(const CalcArgs& a, CalcResult& r, const std::string& line) {
  if (a.progress)
    a.progress(line + "\n");
  else
    r.err += line + "\n";
}

// Only these two states end a command right after an exchange; a rotator that stopped short is
// still read and reported after the wait loop.
bool Failed(const RotatorSession& s) {
  return s.state() == RotatorSession::State::Unreachable || s.state() == RotatorSession::State::Refused;
}

// Every argument and option is checked before anything is sent, so a usage error never contacts
// the rotator; the socket is opened only once a heading exists.
std::optional<CalcFailure> RunTurn(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a TARGET")) return f;
  if (!a.from) return CalcFailure{"turn: needs --from POSITION, the home station (see kestrel-calc turn --help)"};
  GeoPoint from, to;
  std::string why;
  if (!ParseCalcPosition(*a.from, from, why)) return CalcFailure{"turn: --from \"" + Shown(*a.from) + "\": " + why};
  if (auto f = ReadPosition(a, 0, "TARGET", to)) return f;
  RotatorOptions o;
  if (auto f = ReadRotatorOptions(a, o)) return f;
  BearingResult b;
  if (!CalculateBearing(from, to, b)) {
    RotatorFailed(a, r, CannotCompute(from, to));
    return std::nullopt;
  }
  // With --long-path the long-path heading is sent instead, and the goal text and progress quote
  // whichever heading was chosen.
  const double heading = a.longPath ? LongPathOf(b.Azimuth) : static_cast<double>(b.Azimuth);

  RotatorSocket socket;
  if (!socket.Open(o.address, why)) {
    RotatorFailed(a, r, why);
    return std::nullopt;
  }
  RotatorSession session(o.offset);
  // Begin and TurnTo are both set on the session before the first Exchange runs it over the
  // socket. A failed exchange, or a session left Unreachable or Refused, ends the command with the
  // session's status text.
  session.Begin();
  session.TurnTo(heading);
  if (!socket.Exchange(session) || Failed(session)) {
    RotatorFailed(a, r, session.StatusText());
    return std::nullopt;
  }
  const std::string goal = FormatHeading(heading);
  // The rotator azimuth can differ from the goal because of --offset and the form the rotator's
  // range needs, so both are shown.
  Progress(a, r, "turning to " + goal + " (rotator azimuth " + Decimal1(*session.SentAzimuth()) + ")");
  // --no-wait answers as soon as the first exchange succeeded, without polling.
  if (a.noWait) {
    r.out += "turning to " + goal + "\n";
    return std::nullopt;
  }
  const long long start = SteadyMs();
  std::string shown;
  // Each round checks the ten-minute limit, sleeps, polls and exchanges. The antenna heading is
  // reported only when its text changed, so an antenna standing still writes one line.
  while (session.Turning()) {
    if (SteadyMs() - start > kLongestTurnMs) {
      // The rotator is not stopped; the result is status 1 and no "at" line.
      RotatorFailed(a, r, "still turning after 10 minutes; it is left turning");
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    session.Poll();
    if (!socket.Exchange(session) || Failed(session)) {
      RotatorFailed(a, r, session.StatusText());
      return std::nullopt;
    }
    const std::string at = "at " + FormatHeading(*session.Antenna());
    if (at != shown) Progress(a, r, at);
    shown = at;
  }
  // The loop ends when Turning() is false, whether the goal was reached or the rotator stopped.
  const double antenna = *session.Antenna();
  if (a.json) {
    r.out += "{\"at\":" + FormatHeading(antenna) + ",\"goal\":" + goal;
    AppendNumberField(r.out, "azimuth", session.Position()->az, 2);
    r.out += "}\n";
  } else {
    r.out += "at " + FormatHeading(antenna) + "\n";
  }
  // A stopped rotator still gets its "at" line on standard output first, then the failure line and
  // status 1.
  if (session.state() == RotatorSession::State::Stopped)
    RotatorFailed(a, r, "the rotator stopped at " + FormatHeading(antenna) + ", short of " + goal);
  return std::nullopt;
}

// Reads position and range in one exchange after Begin; no heading is sent.
std::optional<CalcFailure> RunRotator(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 0, "no arguments")) return f;
  RotatorOptions o;
  if (auto f = ReadRotatorOptions(a, o)) return f;
  RotatorSocket socket;
  std::string why;
  if (!socket.Open(o.address, why)) {
    RotatorFailed(a, r, why);
    return std::nullopt;
  }
  RotatorSession session(o.offset);
  session.Begin();
  if (!socket.Exchange(session) || Failed(session)) {
    RotatorFailed(a, r, session.StatusText());
    return std::nullopt;
  }
  const RotatorPosition p = *session.Position();
  const RotatorRange range = *session.Range();
  // JSON starts with the antenna heading, then gives the rotator's own figures with two decimals;
  // the text form uses one decimal.
  if (a.json) {
    r.out += "{\"at\":" + FormatHeading(*session.Antenna());
    AppendNumberField(r.out, "azimuth", p.az, 2);
    AppendNumberField(r.out, "elevation", p.el, 2);
    AppendNumberField(r.out, "min_az", range.minAz, 2);
    AppendNumberField(r.out, "max_az", range.maxAz, 2);
    r.out += "}\n";
    return std::nullopt;
  }
  r.out += "at " + FormatHeading(*session.Antenna()) + " azimuth " + Decimal1(p.az) + " elevation " +
           Decimal1(p.el) + " range " + Decimal1(range.minAz) + " to " + Decimal1(range.maxAz) + "\n";
  return std::nullopt;
}

}  // namespace

// The option masks list what each command accepts: turn takes --from, --long-path, --rotator,
// --offset and --no-wait, while rotator takes only --rotator and --offset.
const CalcCommand kTurnCommand{"turn", kTurnHelp, true,
                               kOptionFrom | kOptionLongPath | kOptionRotator | kOptionOffset | kOptionNoWait,
                               RunTurn};
const CalcCommand kRotatorCommand{"rotator", kRotatorHelp, false, kOptionRotator | kOptionOffset, RunRotator};

}  // namespace kestrel
