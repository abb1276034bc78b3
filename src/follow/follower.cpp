/*
 * Keeps the list of WSJT-X and JTDX clients heard and decides which station to aim at next. A
 * heard change sets a pending station that waits settleMs_ and is replaced by any newer one.
 * Tick() moves it, once due, to ready_ or to the held slot, unless it equals the last station
 * taken, and drops clients silent too long. The caller takes notes and stations after Tick() and
 * asks NextTickMs() when to tick again.
 */
#include "follow/follower.h"

#include <algorithm>

#include "core/text.h"

namespace kestrel {
namespace {

// Drops spaces and tabs and upper-cases ASCII letters: "vk9xx " gives "VK9XX", so repeats compare
// equal.
std::string Upper(std::string_view s) {
  std::string u;
  for (char c : s) {
    if (c == ' ' || c == '\t') continue;
    u += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return u;
}

}  // namespace

// Ids stay unique: a known one is refreshed and returned, a new one appended; the reference is
// valid only until the next append.
FollowClient& Follower::ClientOf(const std::string& id, long long nowMs, bool& added) {
  added = false;
  for (FollowClient& c : clients_)
    if (c.id == id) {
      c.lastHeardMs = nowMs;
      return c;
    }
  FollowClient c;
  c.id = id;
  c.layout = LayoutOfClient(id);
  c.lastHeardMs = nowMs;
  clients_.push_back(c);
  added = true;
  return clients_.back();
}

void Follower::HeardWsjtx(const WsjtxMessage& m, long long nowMs) {
  // Unreadable types only refresh clients already known; they never add one.
  if (!m.known) {
    // Any message says the client is there.
    for (FollowClient& c : clients_)
      if (c.id == m.id) c.lastHeardMs = nowMs;
    return;
  }
  const auto type = static_cast<WsjtxType>(m.type);
  // Close removes the client at once, without waiting for its silence.
  if (type == WsjtxType::Close) {
    for (size_t i = 0; i < clients_.size(); ++i)
      if (clients_[i].id == m.id) Gone(i, "closed");
    return;
  }
  bool added = false;
  FollowClient& c = ClientOf(m.id, nowMs, added);
  const std::string program = c.layout == WsjtxLayout::Jtdx ? "JTDX" : "WSJT-X";
  // The version note appears once, with the first heartbeat that carries a version.
  if (type == WsjtxType::Heartbeat && c.version.empty() && !m.heartbeat.version.empty()) {
    c.version = m.heartbeat.version;
    notes_.push_back(PrintableText(c.id) + (added ? " is heard (" : " is ") + program + " " +
                     PrintableText(c.version) + (added ? ")" : ""));
  } else if (added) {
    notes_.push_back(PrintableText(c.id) + " is heard (" + program + ")");
  }
  if (type == WsjtxType::Heartbeat) return;
  std::string call, grid;
  if (type == WsjtxType::Status) {
    c.transmitting = m.status.transmitting;
    c.mode = m.status.mode;
    c.dialHz = m.status.dialHz;
    call = Upper(m.status.dxCall);
    grid = Upper(m.status.dxGrid);
  } else if (type == WsjtxType::QsoLogged) {
    call = Upper(m.logged.dxCall);
    grid = Upper(m.logged.dxGrid);
  } else {
    return;
  }
  // A repeated status with the same call and grid changes nothing, so the settle wait is not
  // restarted.
  if (call == c.dxCall && grid == c.dxGrid) return;
  c.dxCall = call;
  c.dxGrid = grid;
  c.dxChangedMs = nowMs;
  // With a chosen client, the others are still tracked but never followed.
  if (!chosen_.empty() && chosen_ != c.id) return;
  if (call.empty() && grid.empty()) {
    pending_.reset();  // the DX call was cleared: nothing new to aim at
    return;
  }
  Changed({c.id, call, grid}, nowMs);
}

void Follower::HeardLogger(const LoggerCall& lc, std::string_view logger, long long nowMs) {
  const std::string call = Upper(lc.call);
  if (call.empty()) return;
  Changed({lc.app.empty() ? std::string(logger) : lc.app, call, Upper(lc.grid)}, nowMs);
}

void Follower::Changed(FollowedStation station, long long nowMs) {
  // A newer station replaces the pending one and restarts the wait: changes at t and t+300 leave
  // only the second, due at t+300+settleMs_.
  pending_ = std::move(station);
  pendingDueMs_ = nowMs + settleMs_;
}

void Follower::ManualAim() {
  pending_.reset();
  last_.reset();  // whatever comes next is new against the manual aim
}

void Follower::Hold(bool on) {
  held_ = on;
  if (!on && heldStation_) {
    // Releasing the hold readies the held station unless it is the one last aimed at.
    if (heldStation_ != last_) ready_ = heldStation_;
    heldStation_.reset();
  }
}

void Follower::Gone(size_t index, const char* why) {
  notes_.push_back(PrintableText(clients_[index].id) + " is gone (" + why + ")");
  clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Follower::Tick(long long nowMs) {
  // Backwards, so erasing index i leaves the indexes still to visit unchanged.
  for (size_t i = clients_.size(); i-- > 0;)
    if (nowMs - clients_[i].lastHeardMs >= kWsjtxGoneMs) Gone(i, "silent for 45 s");
  if (pending_ && nowMs >= pendingDueMs_) {
    FollowedStation s = std::move(*pending_);
    pending_.reset();
    // While held the station waits in heldStation_; otherwise one equal to the last station taken
    // is dropped, so a repeated datagram does not aim again.
    if (held_) {
      heldStation_ = s;
    } else if (s != last_) {
      ready_ = s;
    }
  }
}

// The earliest of the pending due time and each client's silence deadline; none when there is
// neither, which stops the caller's timer.
std::optional<long long> Follower::NextTickMs() const {
  std::optional<long long> next;
  if (pending_) next = pendingDueMs_;
  for (const FollowClient& c : clients_) {
    const long long gone = c.lastHeardMs + kWsjtxGoneMs;
    if (!next || gone < *next) next = gone;
  }
  return next;
}

std::optional<FollowedStation> Follower::TakeStation() {
  std::optional<FollowedStation> s = std::move(ready_);
  // A moved-from optional stays engaged, so it is reset explicitly.
  ready_.reset();
  if (s) last_ = s;
  return s;
}

std::vector<std::string> Follower::TakeNotes() {
  std::vector<std::string> n = std::move(notes_);
  notes_.clear();
  return n;
}

bool Follower::Transmitting() const {
  return std::any_of(clients_.begin(), clients_.end(), [](const FollowClient& c) { return c.transmitting; });
}

}  // namespace kestrel
