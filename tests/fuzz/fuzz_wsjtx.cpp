// WSJT-X's and JTDX's UDP datagrams, and the Follower fed with them: any bytes are read or
// refused with a reason, never a crash; what is read writes back to the same message; the
// rules never hand out a station nobody said.
#include <cstdint>
#include <string>

#include "follow/follower.h"
#include "follow/wsjtx_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kestrel;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto m = ReadWsjtxDatagram(bytes, why);
  if (m.has_value() == !why.empty()) __builtin_trap();
  if (!m) return 0;
  // A Status read writes back to a datagram that reads the same.
  if (m->known && m->type == static_cast<uint32_t>(WsjtxType::Status)) {
    const auto again = ReadWsjtxDatagram(WsjtxStatusDatagram(m->id, m->status, LayoutOfClient(m->id)), why);
    if (!again || again->status.dxCall != m->status.dxCall || again->status.dxGrid != m->status.dxGrid ||
        again->status.transmitting != m->status.transmitting)
      __builtin_trap();
  }
  Follower f;
  f.HeardWsjtx(*m, 0);
  f.Tick(kSettleMs);
  if (auto s = f.TakeStation()) {
    if (s->source != m->id) __builtin_trap();
    if (s->call.empty() && s->grid.empty()) __builtin_trap();
  }
  return 0;
}
