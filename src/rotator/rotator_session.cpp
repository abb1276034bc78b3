/*
 * Keeps one conversation with rotctld apart from the socket: a queue of asks, the single ask
 * awaiting its reply, the bytes received toward it, and what replies told (range, position,
 * turning state, status words). Once connected, the caller calls Begin, then alternates
 * NextCommand and Receive with one command in flight; TurnTo, Stop and Poll only queue asks.
 * Headings go out as rotator azimuths shifted by the offset and placed on a turn the range allows,
 * and come back through Antenna with the offset added again.
 */
#include "rotator/rotator_session.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "geo/geodesic.h"

namespace kestrel {
namespace {

// A reply that is no rotctld's, shown in the message: printable ASCII, at most 40 characters.
std::string Quoted(std::string_view reply) {
  std::string s;
  // Example: "RPRT x\r\n" becomes "\"RPRT x\"": the carriage return is dropped, the newline turns
  // into "|", and trailing bars are trimmed.
  for (char c : reply) {
    if (c == '\r') continue;
    if (s.size() >= 40) {
      s += "...";
      break;
    }
    s += (c >= 0x20 && c < 0x7F) ? c : (c == '\n' ? '|' : '?');
  }
  while (!s.empty() && s.back() == '|') s.pop_back();
  return "\"" + s + "\"";
}

}  // namespace

double Degrees360(double a) {
  double r = std::fmod(a, 360.0);
  // Example: -10 gives 350. A tiny negative such as -1e-20 rounds to 360.0 once 360 is added, and
  // the next line turns that into 0.
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r;
}

std::optional<double> RotatorAzimuthFor(double heading, double offset, const RotatorRange& range,
                                        double current) {
  // Azimuths within a hundredth of a degree of a limit count as inside it (the limits are read
  // from the daemon's printed decimals).
  constexpr double kSlack = 0.005;
  const double plain = Degrees360(heading - offset);
  std::optional<double> best;
  // Example: heading 30, offset 0, range 0 to 450, antenna at 400: the forms 30 and 390 both fit,
  // and 390 wins, 10 degrees away instead of 370.
  for (double form : {plain, plain - 360.0, plain + 360.0, plain - 720.0, plain + 720.0}) {
    if (form < range.minAz - kSlack || form > range.maxAz + kSlack) continue;
    // A form within the slack of a limit is pulled onto that limit, so the command never leaves
    // the range.
    form = std::clamp(form, range.minAz, range.maxAz);
    if (!best || std::fabs(form - current) < std::fabs(*best - current)) best = form;
  }
  return best;
}

void RotatorSession::Begin() {
  // Asks queued before the connection opened, such as a turn, are kept and sent after the range
  // and position questions; a queued range question is dropped, since one is asked first here.
  std::deque<RotatorAsk> later;
  later.swap(queue_);
  sent_.reset();
  received_.clear();
  if (state_ == State::Unreachable) {
    state_ = State::Idle;
    words_.clear();
  }
  queue_.push_back(RotatorAsk::DumpState);
  rangeAsked_ = true;
  queue_.push_back(RotatorAsk::GetPosition);
  for (RotatorAsk a : later)
    if (a != RotatorAsk::DumpState) queue_.push_back(a);
}

void RotatorSession::Ask(RotatorAsk ask) { queue_.push_back(ask); }

void RotatorSession::Poll() {
  if (!sent_ && queue_.empty()) Ask(RotatorAsk::GetPosition);
}

void RotatorSession::TurnTo(double heading) {
  goal_ = Degrees360(heading);
  if (state_ == State::Refused) words_.clear();
  if (state_ != State::Unreachable) state_ = State::Idle;
  // A turn asked again replaces one that waits to be sent.
  queue_.erase(std::remove(queue_.begin(), queue_.end(), RotatorAsk::SetPosition), queue_.end());
  // rangeAsked_ keeps a second range question out while the first is pending; Fail resets it.
  if (!range_ && !rangeAsked_) {
    Ask(RotatorAsk::DumpState);
    rangeAsked_ = true;
  }
  // The position question comes before the turn, so NextCommand picks the azimuth form nearest the
  // antenna's latest position.
  Ask(RotatorAsk::GetPosition);
  Ask(RotatorAsk::SetPosition);
}

void RotatorSession::Stop() {
  queue_.erase(std::remove(queue_.begin(), queue_.end(), RotatorAsk::SetPosition), queue_.end());
  Ask(RotatorAsk::Stop);
  Ask(RotatorAsk::GetPosition);
}

std::string RotatorSession::NextCommand() {
  // A turn outside the range is refused and skipped for the next queued ask; an empty string means
  // nothing to send or a reply still awaited.
  while (!sent_ && !queue_.empty()) {
    const RotatorAsk ask = queue_.front();
    queue_.pop_front();
    switch (ask) {
      case RotatorAsk::DumpState:
        sent_ = ask;
        return "\\dump_state\n";
      case RotatorAsk::GetPosition:
        sent_ = ask;
        return "p\n";
      case RotatorAsk::Stop:
        sent_ = ask;
        return "S\n";
      case RotatorAsk::SetPosition: {
        const RotatorRange range = range_.value_or(RotatorRange{});
        const double current = position_ ? position_->az : 0.0;
        const std::optional<double> az = RotatorAzimuthFor(goal_, offset_, range, current);
        if (!az) {
          Refuse(FormatHeading(goal_) + " is outside the rotator's range (" +
                 FormatFloat("0.0", range.minAz) + " to " + FormatFloat("0.0", range.maxAz) + ")");
          continue;
        }
        // The elevation stays where it is, clamped into the range, or 0 clamped when no position
        // is known.
        const double el =
            std::clamp(position_ ? position_->el : 0.0, range.minEl, range.maxEl);
        sentAz_ = *az;
        sent_ = ask;
        return TurnCommand(*az, el);
      }
    }
  }
  return "";
}

void RotatorSession::Receive(std::string_view bytes, long long nowMs) {
  if (!sent_) return;  // nothing was asked: not an answer
  received_.append(bytes);
  // sent_ is cleared before Handle and only NextCommand sets it again, so one call takes at most
  // one reply; bytes left after it are dropped below.
  while (sent_) {
    const std::size_t length = ReplyLength(*sent_, received_);
    if (length == 0) {
      if (received_.size() > kLongestReply)
        Fail("the rotator's answer is too long to be one: " + Quoted(received_));
      return;
    }
    const RotatorAsk ask = *sent_;
    const std::string reply = received_.substr(0, length);
    sent_.reset();
    received_.erase(0, length);
    Handle(ask, reply, nowMs);
  }
  received_.clear();  // bytes after the last answer answer nothing asked
}

void RotatorSession::Handle(RotatorAsk ask, std::string_view reply, long long nowMs) {
  const std::optional<int> report = ReadReport(reply);
  switch (ask) {
    case RotatorAsk::DumpState:
      if (report) {
        // A daemon that cannot tell its range: the plain 0 to 360 is assumed.
        range_ = RotatorRange{};
      } else if (const std::optional<RotatorRange> r = ReadRange(reply); r && !PossibleRange(*r)) {
        Fail("the rotator gives a range no rotator has (" + ShortestDecimal(r->minAz) + " to " +
             ShortestDecimal(r->maxAz) + "); it is refused");
      } else if (r) {
        range_ = *r;
      } else {
        Fail("the rotator's range cannot be read: " + Quoted(reply));
      }
      return;
    case RotatorAsk::GetPosition:
      // "RPRT 0" to p carries no position, so it is refused and the position forgotten; an error
      // code refuses but keeps the last position shown.
      if (report && *report == 0) {
        position_.reset();
        Refuse("the rotator gave no position (it answered \"RPRT 0\" to p)");
      } else if (report) {
        Refuse("the position cannot be read: " + ReportWords(*report));
      } else if (const std::optional<RotatorPosition> p = ReadPosition(reply); p && !PossiblePosition(*p)) {
        position_.reset();
        Refuse("the rotator gives a position no rotator has (azimuth " + ShortestDecimal(p->az) + ", elevation " +
               ShortestDecimal(p->el) + "); no position is shown");
      } else if (p) {
        position_ = *p;
        Watch(p->az, nowMs);
      } else {
        Fail("the rotator's answer is no position: " + Quoted(reply));
      }
      return;
    case RotatorAsk::SetPosition:
      if (!report) {
        Fail("the rotator's answer to a turn cannot be read: " + Quoted(reply));
      } else if (*report == 0) {
        state_ = State::Turning;
        words_.clear();
        // The standstill watch starts from the last known azimuth, or from the azimuth sent when
        // none is known.
        stillAz_ = position_ ? position_->az : *sentAz_;
        stillSince_ = nowMs;
      } else {
        Refuse("the rotator refused " + FormatHeading(goal_) + ": " + ReportWords(*report));
      }
      return;
    case RotatorAsk::Stop:
      if (!report) {
        Fail("the rotator's answer to a stop cannot be read: " + Quoted(reply));
      } else if (*report == 0) {
        if (state_ == State::Turning) state_ = State::Stopped;
      } else {
        Refuse("the rotator did not stop: " + ReportWords(*report));
      }
      return;
  }
}

void RotatorSession::Watch(double az, long long nowMs) {
  if (state_ != State::Turning || !sentAz_) return;
  // Within kArrivedWithin of the sent azimuth the turn is done; movement over 0.05 degrees
  // restarts the standstill clock, and kStillMs without it ends the turn as Stopped.
  if (std::fabs(az - *sentAz_) <= kArrivedWithin) {
    state_ = State::Arrived;
  } else if (std::fabs(az - stillAz_) > 0.05) {
    stillAz_ = az;
    stillSince_ = nowMs;
  } else if (nowMs - stillSince_ >= kStillMs) {
    state_ = State::Stopped;
  }
}

void RotatorSession::Refuse(const std::string& words) {
  state_ = State::Refused;
  words_ = words;
}

std::string RotatorSession::TimeoutWords(const std::string& address) const {
  // Bytes that never completed a reply mean the peer speaks other than rotctld does; silence is a
  // plain time-out.
  if (sent_ && !received_.empty()) return NotRotctldWords(address, Quoted(received_));
  return NoAnswerWords(address);
}

void RotatorSession::Fail(const std::string& words) {
  state_ = State::Unreachable;
  words_ = words;
  // All learnt over the connection is dropped, so the next one asks the range again and no stale
  // position is shown.
  queue_.clear();
  sent_.reset();
  received_.clear();
  position_.reset();
  range_.reset();
  rangeAsked_ = false;
}

std::optional<double> RotatorSession::Antenna() const {
  if (!position_) return std::nullopt;
  // The inverse of RotatorAzimuthFor's shift: a rotator azimuth of -170 with offset 0 shows as
  // 190.
  return Degrees360(position_->az + offset_);
}

std::string RotatorSession::StatusText() const {
  const std::optional<double> antenna = Antenna();
  switch (state_) {
    case State::Refused:
    case State::Unreachable:
      return words_;
    case State::Turning:
      return "turning to " + FormatHeading(goal_);
    case State::Stopped:
      return antenna ? "stopped at " + FormatHeading(*antenna) : "stopped";
    case State::Idle:
    case State::Arrived:
      break;
  }
  return antenna ? "at " + FormatHeading(*antenna) : "";
}

}  // namespace kestrel
