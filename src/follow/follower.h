// Which station the programs around Kestrel are working, from what they say: WSJT-X and JTDX
// (each instance a client with its own Id), and loggers. Pure logic: the times are given
// (milliseconds on a steady clock), so that the rules are tested without waiting.
//
//  - A client is heard from its first message; one that sends Close, or nothing for 45 s
//    (three heartbeats), is gone.
//  - The station followed is the one of the client chosen by its Id, or, when none is chosen,
//    of the client whose DX call or grid changed last. A logger's call counts as a change.
//  - A change settles first: the programs often say the call and then the grid in two messages
//    a moment apart, and a logger says a call while it is typed. The station is handed out
//    once it has not changed for the settle time, and only when it differs from the one handed
//    out before (a Status repeated with the same DX call aims nothing).
//  - A manual aim in Kestrel wins until the next new station: what was settling is dropped.
//  - While held, new stations are kept, not handed out; letting go hands out the newest.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "follow/logger_message.h"
#include "follow/wsjtx_message.h"

namespace kestrel {

inline constexpr long long kSettleMs = 300;

// A station being worked, as a program says it.
struct FollowedStation {
  std::string source;  // the client's Id ("WSJT-X - IC7300", "JTDX") or the logger's name ("N1MM")
  std::string call;    // upper case; may be empty when a grid alone is known
  std::string grid;    // as the program gives it (upper case), may be empty
  bool operator==(const FollowedStation&) const = default;
};

struct FollowClient {
  std::string id;
  WsjtxLayout layout = WsjtxLayout::WsjtX;
  std::string version;          // "2.6.1", once a heartbeat told it
  long long lastHeardMs = 0;
  std::string dxCall, dxGrid;   // upper case
  long long dxChangedMs = -1;   // when its DX call or grid last changed; -1 never
  bool transmitting = false;
  std::string mode;
  std::uint64_t dialHz = 0;
};

class Follower {
 public:
  explicit Follower(long long settleMs = kSettleMs) : settleMs_(settleMs) {}

  // The client to follow by its Id; empty: the one whose DX changed last.
  void ChooseClient(std::string id) { chosen_ = std::move(id); }
  const std::string& chosenClient() const { return chosen_; }

  void HeardWsjtx(const WsjtxMessage& m, long long nowMs);
  // A logger's call; `logger` names it when the datagram does not ("logger at 10.0.0.5").
  void HeardLogger(const LoggerCall& c, std::string_view logger, long long nowMs);
  // A manual aim in Kestrel: what was settling is dropped.
  void ManualAim();
  void Hold(bool on);
  bool held() const { return held_; }

  // The time moves on: settled stations are handed out, silent clients go.
  void Tick(long long nowMs);
  // When Tick has work next, or none.
  std::optional<long long> NextTickMs() const;

  // The next station to aim at, taken once.
  std::optional<FollowedStation> TakeStation();
  // What the user should know, taken once: "WSJT-X - IC7300 is heard (WSJT-X 2.6.1)",
  // "JTDX is gone (closed)".
  std::vector<std::string> TakeNotes();

  const std::vector<FollowClient>& clients() const { return clients_; }
  // Whether any client says it transmits now.
  bool Transmitting() const;
  // The station handed out last (none before the first).
  const std::optional<FollowedStation>& lastStation() const { return last_; }

 private:
  // The client of the Id, heard now; a new one is added (`added` says so).
  FollowClient& ClientOf(const std::string& id, long long nowMs, bool& added);
  void Changed(FollowedStation station, long long nowMs);
  void Gone(size_t index, const char* why);

  long long settleMs_;
  std::string chosen_;
  std::vector<FollowClient> clients_;
  std::optional<FollowedStation> pending_;
  long long pendingDueMs_ = 0;
  std::optional<FollowedStation> ready_, last_, heldStation_;
  bool held_ = false;
  std::vector<std::string> notes_;
};

}  // namespace kestrel
