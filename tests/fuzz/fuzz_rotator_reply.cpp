// The rotator daemon's replies: any bytes, cut into any pieces, answering a whole turn's
// conversation, never crash the session, and what it then knows stays sane: a reply ends at a
// line's end, a range runs upwards, the antenna's direction lies in 0..360 and is forgotten
// when the connection fails, and the status is printable text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "rotator/rotator_protocol.h"
#include "rotator/rotator_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t piece = 1 + data[0] % 13;
  const double heading = data[1] * 360.0 / 256.0;
  const double offset = data[2] - 128.0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);

  for (kestrel::RotatorAsk ask : {kestrel::RotatorAsk::DumpState, kestrel::RotatorAsk::GetPosition,
                                  kestrel::RotatorAsk::SetPosition}) {
    const size_t n = kestrel::ReplyLength(ask, text);
    if (n > text.size() || (n > 0 && text[n - 1] != '\n')) __builtin_trap();
  }
  if (const auto range = kestrel::ReadRange(text))
    if (!(range->minAz < range->maxAz)) __builtin_trap();

  kestrel::RotatorSession s(offset);
  s.Begin();
  s.TurnTo(heading);
  size_t at = 0;
  long long now = 0;
  for (std::string command = s.NextCommand(); !command.empty(); command = s.NextCommand()) {
    while (s.Waiting() && at < text.size()) {
      s.Receive(text.substr(at, piece), now += 100);
      at += piece;
    }
    if (s.Waiting()) break;  // the bytes ran out
    if (s.state() == kestrel::RotatorSession::State::Turning) s.Poll();
    if (at >= text.size()) break;
  }
  if (const auto a = s.Antenna())
    if (!(*a >= 0 && *a < 360)) __builtin_trap();
  if (s.state() == kestrel::RotatorSession::State::Unreachable && s.Antenna()) __builtin_trap();
  for (char c : s.StatusText())
    if (c < 0x20 || c > 0x7E) __builtin_trap();
  return 0;
}
