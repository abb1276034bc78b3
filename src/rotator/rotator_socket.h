// kestrel-calc's connection to a rotator daemon: a blocking TCP socket with deadlines, which
// carries a RotatorSession's commands and replies.
#pragma once
#include <string>

#include "rotator/rotator_protocol.h"
#include "rotator/rotator_session.h"

namespace kestrel {

// Milliseconds on the steady clock.
long long SteadyMs();

class RotatorSocket {
 public:
  RotatorSocket() = default;
  RotatorSocket(const RotatorSocket&) = delete;
  RotatorSocket& operator=(const RotatorSocket&) = delete;
  ~RotatorSocket();

  // Connects within kRotatorConnectMs; on failure says why in `why`.
  bool Open(const RotatorAddress& address, std::string& why);
  // Sends what the session asks, one command at a time, and hands it each reply, until it
  // asks nothing more. A reply that does not come within kRotatorReplyMs, or a closed
  // connection, fails the session (which then says why); returns false then.
  bool Exchange(RotatorSession& session);

 private:
  void Close();
  int fd_ = -1;
  std::string address_;  // "host:port", for the messages
};

}  // namespace kestrel
