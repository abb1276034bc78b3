/*
 * Parses and writes the [Follow] settings as text: IPv4 addresses, ports, the dead band and
 * switches. The address, port and dead-band readers return false with a reason and leave their
 * output untouched on failure. ReadFollowSettings applies each key present over the defaults and
 * adds a problem line for each unreadable one. FollowSettingsGroup writes every key back in forms
 * those readers accept.
 */
#include "follow/follow_settings.h"

#include <array>
#include <optional>
#include <tuple>

#include "core/numbers.h"
#include "core/setting_text.h"

namespace kestrel {
namespace {

// The four numbers of a dotted IPv4 address, none when it is not one.
std::optional<std::array<int, 4>> Octets(std::string_view ip) {
  std::array<int, 4> o{};
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    size_t digits = 0;
    int v = 0;
    while (at < ip.size() && ip[at] >= '0' && ip[at] <= '9' && digits < 3) {
      v = v * 10 + (ip[at] - '0');
      ++at, ++digits;
    }
    if (digits == 0 || v > 255) return std::nullopt;
    o[k] = v;
    if (k < 3) {
      if (at >= ip.size() || ip[at] != '.') return std::nullopt;
      ++at;
    }
  }
  if (at != ip.size()) return std::nullopt;
  return o;
}

}  // namespace

bool UdpAddress::Multicast() const {
  const auto o = Octets(ip);
  // Multicast means the first octet is 224 to 239; a text that is no address is not multicast.
  return o && (*o)[0] >= 224 && (*o)[0] <= 239;
}

std::string UdpAddress::Text() const { return ip + ":" + std::to_string(port); }

bool ReadUdpPort(std::string_view text, int& port, std::string& why) {
  long long v = 0;
  if (!TryStrToInt(text, v) || v < 1 || v > 65535) {
    why = "a port is a whole number from 1 to 65535";
    return false;
  }
  port = static_cast<int>(v);
  return true;
}

bool ReadUdpAddress(std::string_view text, UdpAddress& address, std::string& why, int defaultPort) {
  UdpAddress a;
  a.port = defaultPort;
  // rfind: the port is whatever follows the last colon.
  const size_t colon = text.rfind(':');
  std::string_view ip = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (colon != std::string_view::npos && !ReadUdpPort(text.substr(colon + 1), a.port, why)) return false;
  if (colon == std::string_view::npos && !ip.empty() && ip.find('.') == std::string_view::npos) {
    // A port alone.
    if (!ReadUdpPort(ip, a.port, why)) return false;
    ip = "127.0.0.1";
  }
  // An empty address such as ":2237" fails here; the quoted text is cut to 40 characters.
  if (!Octets(ip)) {
    why = "\"" + std::string(ip.substr(0, 40)) + "\" is no IPv4 address (such as 127.0.0.1 or the multicast "
          "group 239.255.0.1)";
    return false;
  }
  a.ip = std::string(ip);
  // address is written only on success, so a failed read keeps the caller's value.
  address = a;
  return true;
}

bool ReadDeadBand(std::string_view text, double& degrees, std::string& why) {
  long double v = 0;
  // Inclusive range: 0 and 90 are accepted, -1 and 90.5 refused.
  if (!TryStrToFloat(text, v) || v < 0 || v > 90) {
    why = "the dead band is degrees from 0 to 90";
    return false;
  }
  degrees = static_cast<double>(v);
  return true;
}

FollowSettings ReadFollowSettings(const std::map<std::string, std::string>& group,
                                  std::vector<std::string>& problems) {
  FollowSettings s;
  // defaults supplies the value named in each problem line; the port, address and dead-band
  // readers leave s at that value on failure.
  const FollowSettings defaults;
  auto value = [&](const char* key) -> const std::string* {
    const auto found = group.find(key);
    return found == group.end() ? nullptr : &found->second;
  };
  auto problem = [&](const char* key, const std::string& text, const std::string& why, const std::string& used) {
    problems.push_back(SettingProblem(key, text, why, used));
  };
  // Pointers into s let one loop read all five switches.
  for (auto [key, flag] : {std::pair{"wsjtx", &s.wsjtx}, std::pair{"logger", &s.logger},
                           std::pair{"rotor_server", &s.rotorServer}, std::pair{"turn", &s.turn.turn},
                           std::pair{"long_path", &s.turn.longPath}})
    if (const std::string* v = value(key); v && !ReadSettingSwitch(*v, *flag))
      problem(key, *v, "it must be true or false", "false");
  // why is shared; each failing reader sets it before its problem line is made.
  std::string why;
  if (const std::string* v = value("wsjtx_address"); v && !ReadUdpAddress(*v, s.wsjtxAddress, why))
    problem("wsjtx_address", *v, why, defaults.wsjtxAddress.Text());
  for (auto [key, port, fallback] : {std::tuple{"logger_port", &s.loggerPort, defaults.loggerPort},
                                     std::tuple{"rotor_port", &s.rotorPort, defaults.rotorPort},
                                     std::tuple{"rotor_reply_port", &s.rotorReplyPort, defaults.rotorReplyPort}})
    if (const std::string* v = value(key); v && !ReadUdpPort(*v, *port, why))
      problem(key, *v, why, std::to_string(fallback));
  if (const std::string* v = value("dead_band"); v && !ReadDeadBand(*v, s.turn.deadBand, why))
    problem("dead_band", *v, why, ShortestDecimal(defaults.turn.deadBand));
  // The client Id is taken as written, without a check.
  if (const std::string* v = value("client")) s.client = *v;
  return s;
}

std::map<std::string, std::string> FollowSettingsGroup(const FollowSettings& s) {
  auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  // Every key is written, defaults included.
  return {{"wsjtx", flag(s.wsjtx)},
          {"wsjtx_address", s.wsjtxAddress.Text()},
          {"client", s.client},
          {"logger", flag(s.logger)},
          {"logger_port", std::to_string(s.loggerPort)},
          {"rotor_server", flag(s.rotorServer)},
          {"rotor_port", std::to_string(s.rotorPort)},
          {"rotor_reply_port", std::to_string(s.rotorReplyPort)},
          {"turn", flag(s.turn.turn)},
          {"long_path", flag(s.turn.longPath)},
          {"dead_band", ShortestDecimal(s.turn.deadBand)}};
}

}  // namespace kestrel
