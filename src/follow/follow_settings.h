// The settings of following other programs: which listeners are on, where they listen, and
// whether and how the antenna turns. Kept in kestrel.ini's [Follow] group (the program's
// settings store); here read from its texts and written as texts. Everything is off until the
// user switches it on: a listener on WSJT-X's port would take its messages from another program
// that listens there alone.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "follow/logger_message.h"
#include "follow/turn_plan.h"
#include "follow/wsjtx_message.h"

namespace kestrel {

// An IPv4 address and port to listen on: the computer's own (127.0.0.1), any of its addresses
// (0.0.0.0), or a multicast group (224.0.0.0 to 239.255.255.255), joined so that several
// programs listen side by side.
struct UdpAddress {
  std::string ip = "127.0.0.1";
  int port = kWsjtxPort;
  bool Multicast() const;
  std::string Text() const;  // "239.255.0.1:2237"
  bool operator==(const UdpAddress&) const = default;
};
// "127.0.0.1:2237", "239.255.0.1" (port 2237 then), "2237" (127.0.0.1); false with the reason.
bool ReadUdpAddress(std::string_view text, UdpAddress& address, std::string& why, int defaultPort = kWsjtxPort);
bool ReadUdpPort(std::string_view text, int& port, std::string& why);

struct FollowSettings {
  bool wsjtx = false;  // listen to WSJT-X and JTDX
  UdpAddress wsjtxAddress;
  std::string client;  // the WSJT-X or JTDX instance to follow by its Id; empty: the last changed
  bool logger = false;  // listen to loggers' contact and lookup datagrams
  int loggerPort = kLoggerPort;
  bool rotorServer = false;  // take loggers' rotator commands
  int rotorPort = kRotorCommandPort;
  int rotorReplyPort = kRotorReplyPort;
  TurnRules turn;
  bool operator==(const FollowSettings&) const = default;
};

inline constexpr const char* kFollowGroup = "Follow";

// The settings from the group's texts by key (a missing key keeps its default): wsjtx,
// wsjtx_address, client, logger, logger_port, rotor_server, rotor_port, rotor_reply_port, turn,
// long_path, dead_band. A value that cannot be read keeps its default and a line in `problems`
// says which and why.
FollowSettings ReadFollowSettings(const std::map<std::string, std::string>& group,
                                  std::vector<std::string>& problems);
std::map<std::string, std::string> FollowSettingsGroup(const FollowSettings& settings);

// The dead band typed: degrees from 0 to 90; false with the reason.
bool ReadDeadBand(std::string_view text, double& degrees, std::string& why);

}  // namespace kestrel
