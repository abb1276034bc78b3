// One conversation with a rotator daemon over one connection: what to ask next, what each
// reply means, and where the antenna points. The clients (kestrel-calc's blocking socket and
// the windows' asynchronous one) only carry the bytes, the time and connection failures.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "rotator/rotator_protocol.h"

namespace kestrel {

// The rotator's azimuth that points the antenna at `heading` (degrees true): the heading less
// the antenna's offset (the direction the antenna points when the rotator shows 0), in the form
// the rotator's range allows; where two or three forms lie in the range (an overlap, or
// -180..180 at 180), the one nearest the rotator's current azimuth. None when no form lies in
// the range.
std::optional<double> RotatorAzimuthFor(double heading, double offset, const RotatorRange& range,
                                        double current);

// An angle brought into 0 <= a < 360.
double Degrees360(double a);

// How long a turning rotator may stay put before it counts as stopped, and how close to its
// goal it counts as arrived.
inline constexpr long long kStillMs = 3000;
inline constexpr double kArrivedWithin = 1.0;
// A reply longer than this that is still not whole is no rotctld's.
inline constexpr std::size_t kLongestReply = 4096;

class RotatorSession {
 public:
  enum class State {
    Idle,        // nothing asked yet, or at rest
    Turning,     // a turn was accepted and the antenna is not there yet
    Arrived,     // within kArrivedWithin of the goal
    Stopped,     // stopped short: by Stop, or it stayed put for kStillMs
    Refused,     // the daemon answered a command with an error; the position is still known
    Unreachable  // the connection failed; nothing is known
  };

  explicit RotatorSession(double offset = 0) : offset_(offset) {}

  // ---- What the program asks ----
  void Begin();                 // a new connection: the range, then the position
  void Poll();                  // the position, unless it is asked already
  void TurnTo(double heading);  // the antenna to this heading (degrees true)
  void Stop();

  // ---- The wire ----
  // The next command line to send (ending in "\n"), or "" while a reply is awaited or nothing
  // is to be asked.
  std::string NextCommand();
  // Bytes from the daemon at the time `nowMs` (milliseconds on any steady clock); every reply
  // that becomes whole is handled.
  void Receive(std::string_view bytes, long long nowMs);
  // A command was sent and its reply is not whole yet.
  bool Waiting() const { return sent_.has_value(); }
  bool HasWork() const { return !queue_.empty(); }
  // The connection failed: everything known is forgotten; `words` say why.
  void Fail(const std::string& words);
  // Why a reply did not come in time from the rotator at `address`: no answer at all, or an
  // answer that is not rotctld's (bytes came, but never a whole reply).
  std::string TimeoutWords(const std::string& address) const;

  // ---- What is known ----
  State state() const { return state_; }
  bool Turning() const { return state_ == State::Turning; }
  // The antenna's direction (the rotator's azimuth plus the offset, 0 to 360), once read.
  std::optional<double> Antenna() const;
  std::optional<RotatorPosition> Position() const { return position_; }
  std::optional<RotatorRange> Range() const { return range_; }
  // The azimuth last sent with P, in the rotator's terms.
  std::optional<double> SentAzimuth() const { return sentAz_; }
  double Goal() const { return goal_; }  // the heading of the last turn asked
  // "turning to 319.7", "at 319.7", "stopped at 212.4", or the words of the error ("" before
  // anything is known).
  std::string StatusText() const;

 private:
  void Ask(RotatorAsk ask);
  void Handle(RotatorAsk ask, std::string_view reply, long long nowMs);
  void Refuse(const std::string& words);
  void Watch(double az, long long nowMs);

  double offset_;
  std::deque<RotatorAsk> queue_;
  std::optional<RotatorAsk> sent_;
  std::string received_;
  State state_ = State::Idle;
  std::string words_;
  std::optional<RotatorRange> range_;
  bool rangeAsked_ = false;
  std::optional<RotatorPosition> position_;
  std::optional<double> sentAz_;
  double goal_ = 0;
  double stillAz_ = 0;       // where the rotator was when it last moved
  long long stillSince_ = 0; // when it last moved
};

}  // namespace kestrel
