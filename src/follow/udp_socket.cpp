/*
 * Wraps one non-blocking IPv4 datagram socket on POSIX calls. The descriptor opens lazily through
 * OpenToSend, which Listen and SendTo both call first. It is closed on destruction or when Listen
 * fails, so the object can try again. Receive reads one waiting datagram with its sender, and
 * WaitForDatagrams polls several sockets so the caller reads only those that are ready.
 */
#include "follow/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrel {
namespace {

std::string SystemWords(int error) { return std::strerror(error); }

}  // namespace

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) ::close(fd_);
}

bool UdpSocket::OpenToSend(std::string& why) {
  // An open socket is reused, so Listen after OpenToSend binds the same descriptor.
  if (fd_ >= 0) return true;
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    why = "cannot open a UDP socket: " + SystemWords(errno);
    return false;
  }
  return true;
}

bool UdpSocket::Listen(const UdpAddress& address, std::string& why) {
  if (!OpenToSend(why)) return false;
  const bool multicast = address.Multicast();
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(address.port));
  in_addr ip{};
  ::inet_pton(AF_INET, address.ip.c_str(), &ip);
  if (multicast) {
    // Shared: WSJT-X's multicast is meant for several listeners (a logger beside Kestrel).
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    at.sin_addr = ip;  // the group only: no unicast datagrams of the port
  } else {
    at.sin_addr = ip;
  }
  // On failure the descriptor is closed and fd_ set to -1, so Open() reports false and a later
  // call opens afresh.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    const int error = errno;
    why = "cannot listen on " + address.Text() + ": " + SystemWords(error);
    if (error == EADDRINUSE)
      why += " (another program listens there; WSJT-X's multicast group, such as 239.255.0.1, lets "
             "several programs listen side by side)";
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  if (multicast) {
    // The computer's own interface (programs on this computer) and the default one (the shack's
    // network); one of them may be the same, or missing.
    bool joined = false;
    // Membership is tried on both interfaces and one success is enough; errno in the failure
    // message is that of the last attempt.
    for (const char* local : {"127.0.0.1", "0.0.0.0"}) {
      ip_mreq m{};
      m.imr_multiaddr = ip;
      ::inet_pton(AF_INET, local, &m.imr_interface);
      if (::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m) == 0) joined = true;
    }
    if (!joined) {
      why = "cannot join the multicast group " + address.ip + ": " + SystemWords(errno);
      ::close(fd_);
      fd_ = -1;
      return false;
    }
  }
  return true;
}

bool UdpSocket::Receive(std::string& bytes, std::string& fromIp, int& fromPort) {
  if (fd_ < 0) return false;
  // One 64 KiB buffer per thread is large enough for any IPv4 UDP datagram, so none is cut short,
  // and it is not allocated again for each call.
  static thread_local std::string buffer(65536, '\0');
  sockaddr_in from{};
  socklen_t size = sizeof from;
  for (;;) {
    const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) {
      // A signal is retried; any other failure, EAGAIN included, reports no datagram.
      if (errno == EINTR) continue;
      return false;  // EAGAIN: nothing waits; other errors are the next datagram's
    }
    bytes.assign(buffer.data(), static_cast<size_t>(n));
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    fromIp = text;
    fromPort = ntohs(from.sin_port);
    return true;
  }
}

bool UdpSocket::SendTo(std::string_view bytes, const std::string& ip, int port, std::string& why) {
  if (!OpenToSend(why)) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  // inet_pton returns 1 only for a dotted IPv4 address; names are not resolved.
  if (::inet_pton(AF_INET, ip.c_str(), &to.sin_addr) != 1) {
    why = "\"" + ip + "\" is no IPv4 address";
    return false;
  }
  if (::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
    why = "cannot send to " + ip + ":" + std::to_string(port) + ": " + SystemWords(errno);
    return false;
  }
  return true;
}

std::vector<size_t> WaitForDatagrams(const std::vector<const UdpSocket*>& sockets, int timeoutMs) {
  std::vector<pollfd> fds;
  for (const UdpSocket* s : sockets) fds.push_back({s->fd(), POLLIN, 0});
  std::vector<size_t> ready;
  // A timeout, a failed poll or an interrupting signal all give an empty list.
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return ready;
  for (size_t i = 0; i < fds.size(); ++i)
    if (fds[i].revents & (POLLIN | POLLERR)) ready.push_back(i);
  return ready;
}

}  // namespace kestrel
