#include "rotator/rotator_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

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

// A name lookup that may take longer than the caller can wait: the system's lookup runs on a
// thread of its own, and the caller waits for it only until its deadline. A lookup given up
// on finishes (or hangs) on its own; what it found is then let go.
struct Lookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  int error = 0;
  addrinfo* found = nullptr;
  ~Lookup() {
    if (found) ::freeaddrinfo(found);
  }
};

// The addresses of host and port, or an error of getaddrinfo's; EAI_AGAIN with `late` set when
// the deadline came first.
std::shared_ptr<Lookup> LookUp(const std::string& host, const std::string& port, long long deadline, bool& late) {
  auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, host, port] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    std::lock_guard<std::mutex> hold(lookup->mutex);
    lookup->error = error;
    lookup->found = found;
    lookup->finished = true;
    lookup->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(lookup->mutex);
  const auto until = std::chrono::steady_clock::time_point(std::chrono::milliseconds(deadline));
  late = !lookup->done.wait_until(hold, until, [&] { return lookup->finished; });
  return lookup;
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
  bool late = false;
  const std::shared_ptr<Lookup> lookup = LookUp(address.host, std::to_string(address.port), deadline, late);
  if (late) {
    why = LookupTimeoutWords(address.host);
    return false;
  }
  if (lookup->error != 0) {
    why = UnknownHostWords(address.host, ::gai_strerror(lookup->error));
    return false;
  }
  addrinfo* found = lookup->found;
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
        session.Fail(session.TimeoutWords(address_));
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
