#include "rotator/rotator_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace kestrel {
namespace {

// Waits for `events` on `fd` until `deadline`; false on timeout.
bool WaitFor(int fd, short events, long long deadline) {
  for (;;) {
    const long long left = deadline - SteadyMs();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return true;  // let the read or write report the error
  }
}

}  // namespace

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

RotatorSocket::~RotatorSocket() { Close(); }

void RotatorSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RotatorSocket::Open(const RotatorAddress& address, std::string& why) {
  Close();
  address_ = address.Text();
  const long long deadline = SteadyMs() + kRotatorConnectMs;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (const int e = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); e != 0) {
    why = UnknownHostWords(address.host, ::gai_strerror(e));
    return false;
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);
  why = NoAnswerWords(address_);
  for (addrinfo* ai = found; ai; ai = ai->ai_next) {
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    int error = 0;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
      error = errno;
      if (error == EINPROGRESS) {
        if (!WaitFor(fd, POLLOUT, deadline)) {
          ::close(fd);
          return false;  // the time is up for every address
        }
        socklen_t len = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
      }
    }
    if (error == 0) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
    why = error == ECONNREFUSED ? RefusedWords(address_)
                                : "cannot reach the rotator at " + address_ + ": " + std::strerror(error);
  }
  return false;
}

bool RotatorSocket::Exchange(RotatorSession& session) {
  if (fd_ < 0) {
    session.Fail("not connected to the rotator at " + address_);
    return false;
  }
  for (std::string command = session.NextCommand(); !command.empty(); command = session.NextCommand()) {
    std::string_view rest = command;
    while (!rest.empty()) {
      const ssize_t n = ::send(fd_, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        WaitFor(fd_, POLLOUT, SteadyMs() + kRotatorReplyMs);
        continue;
      }
      if (n < 0) {
        session.Fail(ClosedWords(address_));
        Close();
        return false;
      }
      rest.remove_prefix(static_cast<size_t>(n));
    }
    const long long deadline = SteadyMs() + kRotatorReplyMs;
    while (session.Waiting()) {
      if (!WaitFor(fd_, POLLIN, deadline)) {
        session.Fail(NoAnswerWords(address_));
        Close();
        return false;
      }
      char buffer[1024];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        session.Fail(ClosedWords(address_));
        Close();
        return false;
      }
      session.Receive(std::string_view(buffer, static_cast<size_t>(n)), SteadyMs());
      if (session.state() == RotatorSession::State::Unreachable) {
        Close();
        return false;
      }
    }
  }
  return true;
}

}  // namespace kestrel
