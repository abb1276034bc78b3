// kestrel-calc's follow command: listens to WSJT-X, JTDX and loggers, writes one line for each
// new station they work (with the heading from home), turns the antenna with --turn, and takes
// loggers' rotator commands with --rotor-port. It runs until SIGINT or SIGTERM. The rules are the
// windows' own (src/follow/); only the sockets are kestrel-calc's (blocking rotctld, polled UDP).
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_position.h"
#include "calc/calc_text.h"
#include "core/text_file.h"
#include "dxcc/call_book.h"
#include "follow/follow_place.h"
#include "follow/follow_settings.h"
#include "follow/follower.h"
#include "follow/turn_plan.h"
#include "follow/udp_socket.h"
#include "geo/geodesic.h"
#include "rotator/rotator_settings.h"
#include "rotator/rotator_socket.h"

namespace kestrel {
namespace {

constexpr const char* kFollowHelp =
    "Usage: kestrel-calc follow --from POSITION [--wsjtx ADDR:PORT] [--logger PORT]\n"
    "           [--rotor-port PORT [--rotor-reply PORT]] [--client ID] [--cty FILE]\n"
    "           [--turn [--long-path] [--dead-band DEG]] [--rotator HOST:PORT] [--offset DEG]\n"
    "           [--json]\n"
    "Follows the station that WSJT-X, JTDX or a logger works, until stopped (Ctrl+C, SIGINT or\n"
    "SIGTERM: status 0). For each new station it writes one line:\n"
    "  SOURCE: CALL GRID (ENTITY) heading H long_path L km K mi M\n"
    "from POSITION (the home station) to the centre of the station's locator when the program\n"
    "gives one (4, 6 or 8 characters), else to its call's DXCC entity (country file, as call).\n"
    "  --wsjtx ADDR:PORT   WSJT-X's and JTDX's UDP messages (default 127.0.0.1:2237, when no\n"
    "                      other listener is given); a multicast group such as 239.255.0.1\n"
    "                      is joined, so that a logger can listen beside it\n"
    "  --client ID         follow that WSJT-X or JTDX instance (\"WSJT-X - IC7300\"); else the\n"
    "                      one whose DX call changed last\n"
    "  --logger PORT       loggers' contactinfo and lookupinfo datagrams (N1MM's: 12060)\n"
    "  --rotor-port PORT   be the rotator for loggers: N1MMRotor commands (goazi, stop; N1MM's\n"
    "                      port 12040) turn the antenna through rotctld, and its heading goes\n"
    "                      back as \"NAME @ 550\" to the sender's port --rotor-reply (13010)\n"
    "  --turn              turn the antenna to each new station (short path, or --long-path),\n"
    "                      when it points more than --dead-band degrees (5) away, never while\n"
    "                      the program transmits, at most every 5 s\n"
    "  --rotator, --offset the rotator as turn has them (default 127.0.0.1:4533)\n"
    "A change settles for 0.3 s first (WSJT-X says the call, then the grid). What is heard, gone,\n"
    "ignored (a datagram that is no message) and turned goes to standard error.\n"
    "JSON keys: source, call, grid, entity, dxcc, by (\"locator\" or \"entity\"), lat, lon,\n"
    "azimuth, long_path, distance_km, distance_mi.\n"
    "\n";

// A listener's datagrams are handed to the rules; a datagram that is none of its kind is said
// once for each sender and reason.
class Notes {
 public:
  // Notes keeps only a reference to the arguments, so a Notes must not outlive the CalcArgs it was
  // built from.
  explicit Notes(const CalcArgs& a) : a_(a) {}
  void Say(const std::string& line) {
    // With no progress callback, every note is dropped. Otherwise each line is made valid UTF-8
    // and ends with a newline.
    if (a_.progress) a_.progress(ValidUtf8(line) + "\n");
  }
  void Once(const std::string& line) {
    // A line already said stays silent. Once the set holds 100 lines, any further new line is
    // neither said nor stored, so a stream of ever-different bad datagrams cannot grow memory.
    if (said_.size() < 100 && said_.insert(line).second) Say(line);
  }

 private:
  const CalcArgs& a_;
  std::set<std::string> said_;
};

// The rotctld connection that turnTo, reportHeading and the polling step of the main loop all
// share.
struct RotatorLine {
  // Parsed from --rotator; it keeps its default value when the option is absent.
  RotatorAddress address;
  double offset = 0;
  RotatorSocket socket;
  // A new session replaces this one on every connection attempt, so it is null until Ready has run
  // once.
  std::unique_ptr<RotatorSession> session;
  // True only after a connection and a first exchange that both succeeded; a failed exchange
  // clears it.
  bool open = false;
  // Set by the main loop each time it polls the position.
  long long lastPollMs = 0;
  // Empty until the first attempt, so the first call to Ready always tries at once.
  std::optional<long long> lastTryMs;

  // Connects when there is no connection, trying again at most every 5 s; says why once when
  // it cannot.
  bool Ready(Notes& notes) {
    if (open) return true;
    const long long now = SteadyMs();
    // For example, after a failed try at 10000 ms, calls at 12000 ms return false without trying,
    // and the next try comes at 15000 ms or later.
    if (lastTryMs && now - *lastTryMs < 5000) return false;
    lastTryMs = now;
    std::string why;
    // The fresh session takes the antenna offset and drops whatever state the failed one had.
    session = std::make_unique<RotatorSession>(offset);
    if (!socket.Open(address, why)) {
      notes.Once("rotator: " + why);
      return false;
    }
    session->Begin();
    // If the first exchange after Begin fails or leaves the session Unreachable, the line stays
    // closed and the next try waits the 5 s.
    open = socket.Exchange(*session) && session->state() != RotatorSession::State::Unreachable;
    if (!open) notes.Once("rotator: " + session->StatusText());
    return open;
  }
  // Call only after Ready returned true, because it dereferences the session. A failure is said
  // every time, unlike Ready's once-only notes, and it closes the line so that Ready reconnects.
  void Exchange(Notes& notes) {
    if (!socket.Exchange(*session)) {
      notes.Say("rotator: " + session->StatusText());
      open = false;
    }
  }
};

// One output line per station. JSON gets every key; text gets "SOURCE: CALL GRID (ENTITY)" and
// then BearingText. The entity is converted from Latin-1, and the other texts only made valid
// UTF-8.
std::string StationLine(const FollowedStation& s, const FollowPlace& p, const BearingResult& b, bool json) {
  if (json) {
    std::string out = "{\"source\":";
    AppendJsonString(out, ValidUtf8(s.source));
    out += ",\"call\":";
    AppendJsonString(out, ValidUtf8(s.call));
    out += ",\"grid\":";
    AppendJsonString(out, ValidUtf8(s.grid));
    out += ",\"entity\":";
    AppendJsonString(out, Latin1ToUtf8(p.entity));
    // A dxcc of zero or less is written as null.
    out += ",\"dxcc\":" + (p.dxcc > 0 ? std::to_string(p.dxcc) : std::string("null"));
    out += std::string(",\"by\":\"") + (p.byLocator ? "locator" : "entity") + "\"";
    AppendNumberField(out, "lat", p.position.latNorthDeg, 6);
    AppendNumberField(out, "lon", p.position.lonEastDeg, 6);
    AppendNumberField(out, "azimuth", b.Azimuth, 9);
    AppendNumberField(out, "long_path", LongPathOf(b.Azimuth), 9);
    AppendNumberField(out, "distance_km", MetresToKm(b.Distance), 9);
    AppendNumberField(out, "distance_mi", MetresToMiles(b.Distance), 9);
    return out + "}\n";
  }
  // An empty call shows as "?", while an empty grid or entity is left out together with its space.
  std::string line = ValidUtf8(s.source) + ": " + ValidUtf8(s.call.empty() ? "?" : s.call);
  if (!s.grid.empty()) line += " " + ValidUtf8(s.grid);
  if (!p.entity.empty()) line += " (" + Latin1ToUtf8(p.entity) + ")";
  return line + " " + BearingText(b) + "\n";
}

// Every option is checked before any socket opens. A bad option returns a CalcFailure, while a
// socket that cannot listen sets status 1 in r and returns nullopt.
std::optional<CalcFailure> RunFollow(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 0, "no arguments")) return f;
  if (!a.from) return CalcFailure{"follow: needs --from POSITION, the home station (see kestrel-calc follow --help)"};
  GeoPoint home;
  std::string why;
  if (!ParseCalcPosition(*a.from, home, why)) return CalcFailure{"follow: --from \"" + Shown(*a.from) + "\": " + why};
  UdpAddress wsjtxAt;
  // For example, "--from X --logger 12060" listens only for loggers. With neither --logger nor
  // --rotor-port, the WSJT-X listener is on even without --wsjtx, and wsjtxAt then keeps its
  // default value.
  const bool wsjtx = a.wsjtx || (!a.logger && !a.rotorPort);
  if (a.wsjtx && !ReadUdpAddress(*a.wsjtx, wsjtxAt, why))
    return CalcFailure{"follow: --wsjtx \"" + Shown(*a.wsjtx) + "\": " + why};
  // replyPort changes only with --rotor-reply; zero for the others just means "not given".
  int loggerPort = 0, rotorPort = 0, replyPort = kRotorReplyPort;
  if (a.logger && !ReadUdpPort(*a.logger, loggerPort, why))
    return CalcFailure{"follow: --logger \"" + Shown(*a.logger) + "\": " + why};
  if (a.rotorPort && !ReadUdpPort(*a.rotorPort, rotorPort, why))
    return CalcFailure{"follow: --rotor-port \"" + Shown(*a.rotorPort) + "\": " + why};
  if (a.rotorReply && !ReadUdpPort(*a.rotorReply, replyPort, why))
    return CalcFailure{"follow: --rotor-reply \"" + Shown(*a.rotorReply) + "\": " + why};
  TurnRules rules;
  rules.turn = a.turn;
  rules.longPath = a.longPath;
  if (a.deadBand && !ReadDeadBand(*a.deadBand, rules.deadBand, why))
    return CalcFailure{"follow: --dead-band \"" + Shown(*a.deadBand) + "\": " + why};
  RotatorLine rotator;
  if (a.rotator && !ReadRotatorAddress(*a.rotator, rotator.address, why))
    return CalcFailure{"follow: --rotator \"" + Shown(*a.rotator) + "\": " + why};
  if (a.offset && !ReadAntennaOffset(*a.offset, rotator.offset, why))
    return CalcFailure{"follow: --offset \"" + Shown(*a.offset) + "\": " + why};

  Notes notes(a);
  // With an output callback each station line leaves as soon as it is made; otherwise it collects
  // in r.out.
  auto result = [&](const std::string& line) {
    if (a.output)
      a.output(line);
    else
      r.out += line;
  };
  // The listeners; one that cannot listen ends the run (status 1) with the reason.
  UdpSocket wsjtxSocket, loggerSocket, rotorSocket, replySocket;
  // On failure the reason goes to r.err with status 1. The callers then return nullopt, so later
  // listeners are not opened.
  auto listen = [&](UdpSocket& s, const UdpAddress& at, const std::string& what) {
    if (!s.Listen(at, why)) {
      r.err += std::string(kCalcTool) + ": follow: " + ValidUtf8(why) + "\n";
      r.status = 1;
      return false;
    }
    notes.Say("listening for " + what + " on " + at.Text());
    return true;
  };
  if (wsjtx && !listen(wsjtxSocket, wsjtxAt, "WSJT-X and JTDX")) return std::nullopt;
  if (a.logger && !listen(loggerSocket, UdpAddress{"0.0.0.0", loggerPort}, "loggers")) return std::nullopt;
  if (a.rotorPort && !listen(rotorSocket, UdpAddress{"0.0.0.0", rotorPort}, "rotator commands")) return std::nullopt;

  // The country file as call reads it (--cty, or the shipped file and the user's newer one).
  const std::unique_ptr<CallBook> owned = CalcCallBook(a);
  CallBook& book = *owned;
  // An unreadable country file is only noted and following goes on.
  if (!book.Resolver()) notes.Say(book.TakeReport());

  Follower follower;
  if (a.client) follower.ChooseClient(*a.client);
  TurnPlan plan(rules);
  std::string replyIp, rotorName = "Kestrel";
  // WaitForDatagrams returns indices into this vector, not the three sockets. replySocket is never
  // in it, so nothing is read from it.
  std::vector<const UdpSocket*> sockets;
  for (const UdpSocket* s : {&wsjtxSocket, &loggerSocket, &rotorSocket})
    if (s->Open()) sockets.push_back(s);

  // Tells the last rotor-command sender the antenna's heading, only once such a sender exists and
  // the rotator is connected. A send error is noted once per distinct text.
  auto reportHeading = [&]() {
    if (replyIp.empty() || !rotator.open) return;
    if (auto at = rotator.session->Antenna(); at && !replySocket.SendTo(RotorHeadingDatagram(rotorName, *at), replyIp, replyPort, why))
      notes.Once(why);
  };
  // Does nothing while the rotator cannot connect. The "turning to" note appears only if the
  // exchange kept the line open.
  auto turnTo = [&](double heading) {
    if (!rotator.Ready(notes)) return;
    rotator.session->TurnTo(heading);
    rotator.Exchange(notes);
    if (rotator.open) notes.Say("turning to " + FormatHeading(heading));
  };

  std::string bytes, fromIp;
  int fromPort = 0;
  // Without a stop callback the loop never runs and the command returns at once.
  while (a.stop && !a.stop()) {
    long long now = SteadyMs();
    int wait = 200;
    // The wait shrinks to the follower's next tick so that a settling change is handled on time.
    // For example, a tick 80 ms away gives 80, an overdue tick gives 0, and none gives 200.
    if (auto next = follower.NextTickMs()) wait = static_cast<int>(std::clamp(*next - now, 0LL, 200LL));
    for (size_t i : WaitForDatagrams(sockets, wait)) {
      UdpSocket* s = const_cast<UdpSocket*>(sockets[i]);
      // Each ready socket is drained before the tick. The time is taken again per datagram so the
      // follower sees when each one came.
      while (s->Receive(bytes, fromIp, fromPort)) {
        now = SteadyMs();
        const std::string from = fromIp + ":" + std::to_string(fromPort);
        if (s == &wsjtxSocket) {
          if (auto m = ReadWsjtxDatagram(bytes, why))
            follower.HeardWsjtx(*m, now);
          else
            notes.Once("ignored a datagram from " + fromIp + ": " + why);
        } else if (s == &loggerSocket) {
          // A datagram the reader turns down with an empty why is dropped without a note.
          if (auto c = ReadLoggerDatagram(bytes, why))
            follower.HeardLogger(*c, "logger at " + fromIp, now);
          else if (!why.empty())
            notes.Once("ignored a datagram from " + fromIp + ": " + why);
        } else if (auto command = ReadRotorCommand(bytes, why)) {
          // The sender of any rotor command becomes the target of heading replies, and its rotor
          // name, when given, is used in them.
          replyIp = fromIp;
          if (!command->rotor.empty()) rotorName = command->rotor;
          plan.Cancel();  // the logger's command wins over a turn still waiting
          if (command->stop) {
            if (rotator.Ready(notes)) {
              rotator.session->Stop();
              rotator.Exchange(notes);
              notes.Say("stopped for " + from);
            }
          } else {
            // The current heading is passed only when connected; otherwise RotorCommandHeading
            // gets nullopt.
            const std::optional<double> at = rotator.Ready(notes) ? rotator.session->Antenna() : std::nullopt;
            turnTo(RotorCommandHeading(*command, at));
          }
          // Every command, stop or turn, is answered with the heading at once.
          reportHeading();
        } else {
          notes.Once("ignored a datagram from " + fromIp + ": " + why);
        }
      }
    }
    now = SteadyMs();
    // Ticks once per pass, after all datagrams, so changes that have settled for 0.3 s come out as
    // stations.
    follower.Tick(now);
    for (const std::string& n : follower.TakeNotes()) notes.Say(n);
    while (auto station = follower.TakeStation()) {
      auto place = PlaceOfStation(*station, book.Resolver(), why);
      // A station that cannot be placed or computed is noted and skipped, and the turn plan stays
      // as it was.
      if (!place) {
        notes.Say("cannot aim at " + why);
        continue;
      }
      BearingResult b;
      if (!CalculateBearing(home, place->position, b)) {
        notes.Say(CannotCompute(home, place->position));
        continue;
      }
      result(StationLine(*station, *place, b, a.json));
      // Each printed station gives the plan its short-path azimuth. The rules the plan was built
      // with (long path, dead band) decide any heading actually turned to.
      plan.NewStation(static_cast<double>(b.Azimuth));
    }
    if (plan.Waiting()) {
      const std::optional<double> at = rotator.Ready(notes) ? rotator.session->Antenna() : std::nullopt;
      // Due returning nothing while the plan stopped waiting and the heading is known means the
      // antenna is already inside the dead band. If the plan is still waiting (for example while
      // transmitting), nothing is said.
      if (auto heading = plan.Due(now, follower.Transmitting(), at))
        turnTo(*heading);
      else if (!plan.Waiting() && at)
        notes.Say("no turn: the antenna points within the dead band, at " + FormatHeading(*at));
    }
    // The rotator's position: often while it turns, now and then at rest for the logger.
    if (rotator.open && (rotator.session->Turning() || !replyIp.empty())) {
      // For example, while turning with lastPollMs 1000, a pass at 1350 skips and one at 1400
      // polls. At rest with no logger to reply to, there is no polling at all.
      const long long every = rotator.session->Turning() ? 400 : 3000;
      if (now - rotator.lastPollMs >= every) {
        rotator.lastPollMs = now;
        rotator.session->Poll();
        rotator.Exchange(notes);
        reportHeading();
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The mask lists the options follow accepts; --turn, --logger and the other follow options come
// under kOptionFollow.
const CalcCommand kFollowCommand{"follow", kFollowHelp, true,
                                 kOptionFrom | kOptionLongPath | kOptionRotator | kOptionOffset |
                                     kOptionCty | kOptionFollow,
                                 RunFollow};

}  // namespace kestrel
