// Hamlib's rotator daemon (rotctld) seen from its client: the command lines Kestrel sends, when
// a reply is whole, what a reply says, and Hamlib's error codes in words.
//
// One command line ending in "\n" goes out at a time, and its reply is read whole before the
// next one: `p` (position: two lines, azimuth and elevation), `P az el` (turn: "RPRT 0"), `S`
// (stop: "RPRT 0") and `\dump_state` (the rotator's range). Any command may be answered with
// "RPRT -n" instead, Hamlib's error code.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

enum class RotatorAsk { DumpState, GetPosition, SetPosition, Stop };

// Where the rotator can turn: azimuth and elevation limits in degrees, in the rotator's own
// terms (-180..180, 0..360 or 0..450 are common).
struct RotatorRange {
  double minAz = 0, maxAz = 360, minEl = 0, maxEl = 90;
  bool operator==(const RotatorRange&) const = default;
};

struct RotatorPosition {
  double az = 0, el = 0;
};

// What a rotator can do at all: azimuths within -360..720 (two turns, the widest overlaps any
// controller has) and elevations within -90..180. A position or range outside is no rotator's.
inline constexpr double kLowestAzimuth = -360, kHighestAzimuth = 720;
inline constexpr double kLowestElevation = -90, kHighestElevation = 180;
bool PossiblePosition(const RotatorPosition& p);
bool PossibleRange(const RotatorRange& r);

// The length of the first whole reply to `ask` at the start of `received`, or 0 while it is
// not yet whole. A reply is whole at an "RPRT n" line; otherwise `p` takes two lines,
// `\dump_state` runs to its "done" line (Hamlib 4) or, as older daemons give it, to its last
// plain number (protocol 0: version and four limits; protocol 1: version, model and four).
std::size_t ReplyLength(RotatorAsk ask, std::string_view received);

// The error code of a reply that is one "RPRT n" line (0 is success).
std::optional<int> ReadReport(std::string_view reply);

// The position in a reply to `p`; none when the two lines are not numbers.
std::optional<RotatorPosition> ReadPosition(std::string_view reply);

// The range in a reply to `\dump_state`, from its "min_az=" ... lines or, without them, from
// the plain numbers by position; none when the limits cannot be read or make no range.
std::optional<RotatorRange> ReadRange(std::string_view reply);

// Hamlib's error code in words: "invalid parameter (outside the rotator's range?)" for -1, ...
std::string ReportWords(int code);

// The command line that turns the rotator to (az, el): "P 319.70 0.00\n".
std::string TurnCommand(double az, double el);

// How long a connection may take to open, and a reply to come (the words below say 3 s).
inline constexpr int kRotatorConnectMs = 3000;
inline constexpr int kRotatorReplyMs = 3000;

// Where the rotator daemon listens.
inline constexpr int kRotctldPort = 4533;
struct RotatorAddress {
  std::string host = "127.0.0.1";
  int port = kRotctldPort;
  std::string Text() const;  // "host:port" ("[::1]:4533" for an IPv6 host)
  bool operator==(const RotatorAddress&) const = default;
};
// The address typed as HOST:PORT ("127.0.0.1:4533", "shack.local:4533", "[::1]:4533"); a
// missing port is 4533. False with the reason when it is no address.
bool ReadRotatorAddress(std::string_view text, RotatorAddress& address, std::string& why);
// A host name or address alone (at most kLongestHostName characters, as DNS allows), and a
// port alone ("4533": 1 to 65535); false with the reason.
inline constexpr std::size_t kLongestHostName = 253;
bool ReadRotatorHost(std::string_view text, std::string& host, std::string& why);
bool ReadRotatorPort(std::string_view text, int& port, std::string& why);

// The words of the connection failures, the same from every client.
std::string RefusedWords(const std::string& address);    // nothing listens there
std::string NoAnswerWords(const std::string& address);   // no connection or reply within 3 s
std::string UnknownHostWords(const std::string& host, const std::string& detail);
std::string LookupTimeoutWords(const std::string& host);  // the name server is silent for 3 s
std::string ClosedWords(const std::string& address);     // the daemon went away
// The peer answered, but not as rotctld does, and the reply never became whole in time.
std::string NotRotctldWords(const std::string& address, const std::string& quotedReply);

}  // namespace kestrel
