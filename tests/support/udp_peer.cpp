// The programs' side of the UDP conversations, for the journeys that follow WSJT-X, JTDX and
// loggers: it writes the datagrams as the programs lay them out (src/follow's writers) and
// listens for a rotator's answers. The real WSJT-X and JTDX are used where they can say what is
// needed; this sends what they cannot be made to (transmitting, JTDX's DX call, a logger).
//
//   udp_peer status IP PORT ID CALL GRID TX       WSJT-X's Status (JTDX's layout for an Id "JTDX...")
//   udp_peer heartbeat IP PORT ID VERSION
//   udp_peer configure IP PORT ID CALL GRID       a Configure for WSJT-X (sets its DX call and grid)
//   udp_peer close IP PORT ID
//   udp_peer text IP PORT TEXT                    TEXT as it is (a logger's XML, garbage)
//   udp_peer hex IP PORT HEX                      the bytes in hex
//   udp_peer listen IP PORT SECONDS               prints each datagram received, a line each,
//                                                 until SECONDS pass
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "follow/wsjtx_message.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: udp_peer status|heartbeat|configure|close|text|hex|listen IP PORT ...\n");
  return 2;
}

sockaddr_in Address(const char* ip, const char* port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(std::atoi(port)));
  ::inet_pton(AF_INET, ip, &a.sin_addr);
  return a;
}

int Send(const sockaddr_in& to, const std::string& bytes) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  const unsigned char loop = 1;
  in_addr local{};
  ::inet_pton(AF_INET, "127.0.0.1", &local);
  ::setsockopt(s, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local);  // a group: on this computer
  ::setsockopt(s, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
  if (::sendto(s, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    std::perror("udp_peer: sendto");
    return 1;
  }
  ::close(s);
  return 0;
}

int Listen(const sockaddr_in& at, double seconds) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
    std::perror("udp_peer: bind");
    return 1;
  }
  std::puts("listening");
  std::fflush(stdout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return 0;
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
    if (n < 0) continue;
    std::fwrite(buffer, 1, static_cast<size_t>(n), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kestrel;
  if (argc < 4) return Usage();
  const std::string what = argv[1];
  const sockaddr_in to = Address(argv[2], argv[3]);
  if (what == "status" && argc == 8) {
    WsjtxStatus s;
    s.mode = "FT8";
    s.dialHz = 14074000;
    s.dxCall = argv[5];
    s.dxGrid = argv[6];
    s.transmitting = std::string(argv[7]) == "1";
    s.txEnabled = s.transmitting;
    s.deCall = "W1AW";
    s.deGrid = "FN31";
    return Send(to, WsjtxStatusDatagram(argv[4], s, LayoutOfClient(argv[4])));
  }
  if (what == "heartbeat" && argc == 6)
    return Send(to, WsjtxHeartbeatDatagram(argv[4], {3, argv[5], ""}, LayoutOfClient(argv[4])));
  if (what == "configure" && argc == 7) return Send(to, WsjtxConfigureDatagram(argv[4], argv[5], argv[6]));
  if (what == "close" && argc == 5) return Send(to, WsjtxCloseDatagram(argv[4]));
  if (what == "text" && argc == 5) return Send(to, argv[4]);
  if (what == "hex" && argc == 5) {
    std::string bytes;
    const std::string hex = argv[4];
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return Send(to, bytes);
  }
  if (what == "listen" && argc == 5) return Listen(to, std::atof(argv[4]));
  return Usage();
}
