// kestrel-calc's UDP listener (the windows use Qt's): one socket bound to a port, a multicast
// group joined on the computer's own interface and on its default one, so that several
// programs listen side by side. Non-blocking; WaitForDatagrams waits on several at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "follow/follow_settings.h"

namespace kestrel {

class UdpSocket {
 public:
  UdpSocket() = default;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  // Listens on the address's port: on that address (127.0.0.1: this computer only), or, for a
  // multicast group, on the group with the address shared. False with the reason (the port is
  // taken, the address is not this computer's).
  bool Listen(const UdpAddress& address, std::string& why);
  // A socket to send from only.
  bool OpenToSend(std::string& why);
  bool Open() const { return fd_ >= 0; }

  // The next datagram that waits, with its sender; false when none waits.
  bool Receive(std::string& bytes, std::string& fromIp, int& fromPort);
  bool SendTo(std::string_view bytes, const std::string& ip, int port, std::string& why);

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Waits until one of the sockets has a datagram or `timeoutMs` passes (a signal ends the wait
// too); the indexes of those that have.
std::vector<size_t> WaitForDatagrams(const std::vector<const UdpSocket*>& sockets, int timeoutMs);

}  // namespace kestrel
