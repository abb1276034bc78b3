// A name server that never answers, for the journeys that check that a rotator's host name is
// never waited on longer than the time limit: it listens on UDP and TCP port 53 of 127.0.0.1
// (inside a private network namespace) and reads every question without a word.
// Usage: silent_name_server  (runs until it is killed)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

int main() {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(53);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int udp = ::socket(AF_INET, SOCK_DGRAM, 0), tcp = ::socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  ::setsockopt(tcp, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(udp, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::bind(tcp, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(tcp, 16) != 0) {
    std::perror("silent_name_server: cannot listen on 127.0.0.1:53");
    return 1;
  }
  std::puts("listening");
  std::fflush(stdout);
  for (;;) {
    pollfd p[2] = {{udp, POLLIN, 0}, {tcp, POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) continue;
    char buffer[2048];
    if (p[0].revents & POLLIN) (void)::recv(udp, buffer, sizeof buffer, 0);
    if (p[1].revents & POLLIN) (void)::accept(tcp, nullptr, nullptr);  // held open, never answered
  }
}
