// The real Hamlib rotator daemon for tests: `rotctld -m 1` (Hamlib's dummy rotator, which turns
// at 6 degrees a second from 0) on 127.0.0.1 and a free port, stopped by its process id when
// the test ends. Also the two ways a rotator's port can fail: nothing listening, and a port
// that accepts connections but never answers.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kestrel::testing {

// A port on 127.0.0.1 that nothing listens on now (the system's choice of a free one).
inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

inline bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

class Rotctld {
 public:
  // `conf` is passed with -C, e.g. "min_az=-180,max_az=180"; empty for the daemon's defaults.
  explicit Rotctld(const std::string& conf = "") {
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) Start(conf);
    if (pid_ <= 0) throw std::runtime_error("rotctld (Hamlib's libhamlib-utils) could not be started");
  }
  ~Rotctld() { Kill(); }
  Rotctld(const Rotctld&) = delete;
  Rotctld& operator=(const Rotctld&) = delete;

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Ends the daemon now (a rotator that goes away).
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  void Start(const std::string& conf) {
    port_ = FreePort();
    std::vector<std::string> args{"rotctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
    if (!conf.empty()) {
      args.push_back("-C");
      args.push_back(conf);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "rotctld", nullptr, nullptr, argv.data(), environ) != 0) return;
    // Ready once it accepts; gone when the port was taken meanwhile (then another port).
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return;
      if (Accepts(port_)) {
        pid_ = pid;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  pid_t pid_ = -1;
  int port_ = 0;
};

// A listening port that completes connections (the system's backlog) but never reads or
// answers: a rotator host whose daemon hangs.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port whose server answers whatever it is asked with the same bytes and then stays silent,
// holding the connection open: a service on the rotator's port that is not rotctld.
class ChattyPort {
 public:
  explicit ChattyPort(std::string says) : says_(std::move(says)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    server_ = std::thread([this] {
      client_ = ::accept(fd_, nullptr, nullptr);
      if (client_ < 0) return;
      char buffer[256];
      if (::recv(client_, buffer, sizeof buffer, 0) > 0) (void)!::send(client_, says_.data(), says_.size(), MSG_NOSIGNAL);
    });
  }
  ~ChattyPort() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    server_.join();
    if (client_ >= 0) ::close(client_);
  }
  ChattyPort(const ChattyPort&) = delete;
  ChattyPort& operator=(const ChattyPort&) = delete;
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::string says_;
  int fd_ = -1, client_ = -1, port_ = 0;
  std::thread server_;
};

}  // namespace kestrel::testing
