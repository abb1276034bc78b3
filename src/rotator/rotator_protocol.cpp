/*
 * Reads and builds rotctld's line-based text: it decides when the bytes received so far hold one
 * whole reply, reads reports, positions and ranges out of such a reply, turns Hamlib error codes
 * into words and formats the turn command. Each reader starts from WholeLines, so a trailing line
 * without its newline is never read. It also checks a typed address, host or port, giving the
 * reason when it fails, and builds the failure messages.
 */
#include "rotator/rotator_protocol.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kestrel {
namespace {

// The lines of `text` that are whole (ended by "\n"), without their "\r\n" or "\n".
struct Lines {
  std::vector<std::string_view> lines;
  std::vector<std::size_t> ends;  // the offset just after each line's "\n"
};
Lines WholeLines(std::string_view text) {
  // Example: "12.0\r\n3.0\n4" gives the lines "12.0" and "3.0" with ends 6 and 10; the unfinished
  // "4" is left out.
  Lines out;
  std::size_t start = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', start)) {
    std::string_view line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.lines.push_back(line);
    out.ends.push_back(nl + 1);
    start = nl + 1;
  }
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole line that is one finite decimal number ("12.000000", "-180", "1e2").
std::optional<double> Number(std::string_view line) {
  line = Trimmed(line);
  // std::from_chars accepts a leading minus but no plus, so a plus sign is dropped by hand.
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
  // The whole trimmed line must be the number: "12.0 deg" fails the end check, and an empty line,
  // an infinity or a NaN gives none.
  if (ec != std::errc() || end != line.data() + line.size() || line.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

bool IsReportLine(std::string_view line) { return Trimmed(line).substr(0, 5) == "RPRT "; }

// The plain-number dump_state lines needed: protocol 0 gives its version and four limits,
// later protocols the version, the rotator's model and four limits.
std::size_t PlainDumpLines(std::string_view firstLine) {
  const std::optional<double> version = Number(firstLine);
  // A first line that is not a number counts as a later protocol, needing six lines.
  return version && *version == 0 ? 5 : 6;
}

}  // namespace

std::size_t ReplyLength(RotatorAsk ask, std::string_view received) {
  const Lines l = WholeLines(received);
  // Lines are looked at in order, so the first RPRT line or the first line that completes the
  // expected shape ends the reply; the length returned is that line's end offset.
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    const std::string_view line = l.lines[i];
    if (IsReportLine(line)) return l.ends[i];
    switch (ask) {
      case RotatorAsk::GetPosition:
        // Example: "12.0\n3.0\n" for p gives 9, the end of the second line; with only "12.0\n"
        // received the loop runs out and 0 is returned.
        if (i == 1) return l.ends[i];
        break;
      case RotatorAsk::DumpState:
        if (Trimmed(line) == "done") return l.ends[i];
        // Older daemons: plain numbers only, a fixed count of them.
        if (line.find('=') == std::string_view::npos && i + 1 == PlainDumpLines(l.lines[0])) {
          bool plain = true;
          // Every line so far must be a number; otherwise a reply of another kind could be cut off
          // at the same count. Example: "0", "-180", "180", "0", "90" ends at the fifth line, as
          // version 0 needs five.
          for (std::size_t k = 0; k <= i; ++k) plain = plain && Number(l.lines[k]).has_value();
          if (plain) return l.ends[i];
        }
        break;
      case RotatorAsk::SetPosition:
      case RotatorAsk::Stop:
        // Only an RPRT line ends these; anything else is noise before it.
        break;
    }
  }
  return 0;
}

std::optional<int> ReadReport(std::string_view reply) {
  const Lines l = WholeLines(reply);
  // Anything but exactly one whole line starting with "RPRT " is no report.
  if (l.lines.size() != 1 || !IsReportLine(l.lines[0])) return std::nullopt;
  // Example: "RPRT -1\n" keeps "-1" after the five characters of "RPRT " and reads as -1.
  const std::string_view code = Trimmed(Trimmed(l.lines[0]).substr(5));
  int v = 0;
  const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), v);
  if (ec != std::errc() || end != code.data() + code.size() || code.empty()) return std::nullopt;
  return v;
}

std::optional<RotatorPosition> ReadPosition(std::string_view reply) {
  const Lines l = WholeLines(reply);
  if (l.lines.size() != 2) return std::nullopt;
  const std::optional<double> az = Number(l.lines[0]), el = Number(l.lines[1]);
  if (!az || !el) return std::nullopt;
  return RotatorPosition{*az, *el};
}

bool PossiblePosition(const RotatorPosition& p) {
  return p.az >= kLowestAzimuth && p.az <= kHighestAzimuth && p.el >= kLowestElevation && p.el <= kHighestElevation;
}

bool PossibleRange(const RotatorRange& r) {
  return r.minAz >= kLowestAzimuth && r.maxAz <= kHighestAzimuth && r.minAz < r.maxAz &&
         r.minEl >= kLowestElevation && r.maxEl <= kHighestElevation;
}

std::optional<RotatorRange> ReadRange(std::string_view reply) {
  const Lines l = WholeLines(reply);
  std::optional<double> minAz, maxAz, minEl, maxEl;
  bool named = false;
  // Any line with "=" makes the reply a named one; lines without "=" are then skipped, and a limit
  // whose value is no number is set to none.
  for (std::string_view line : l.lines) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    named = true;
    const std::string_view key = Trimmed(line.substr(0, eq));
    const std::optional<double> v = Number(line.substr(eq + 1));
    if (key == "min_az") minAz = v;
    if (key == "max_az") maxAz = v;
    if (key == "min_el") minEl = v;
    if (key == "max_el") maxEl = v;
  }
  if (!named) {
    std::vector<double> numbers;
    for (std::string_view line : l.lines) {
      const std::optional<double> v = Number(line);
      if (!v) break;
      numbers.push_back(*v);
    }
    // The empty check comes first, so l.lines[0] is read only when a line exists. Example: "1",
    // "601", "-180", "180", "0", "90" needs six numbers and gives first = 6 - 4 = 2, so minAz is
    // -180 and maxEl is 90.
    if (numbers.empty() || numbers.size() < PlainDumpLines(l.lines[0])) return std::nullopt;
    const std::size_t first = PlainDumpLines(l.lines[0]) - 4;
    minAz = numbers[first];
    maxAz = numbers[first + 1];
    minEl = numbers[first + 2];
    maxEl = numbers[first + 3];
  }
  // Without both azimuth limits, the lower one first, there is no range; missing or reversed
  // elevation limits keep RotatorRange's 0 to 90.
  if (!minAz || !maxAz || *minAz >= *maxAz) return std::nullopt;
  RotatorRange r;
  r.minAz = *minAz;
  r.maxAz = *maxAz;
  // Elevation limits are only needed to keep the elevation sent inside them.
  if (minEl && maxEl && *minEl <= *maxEl) {
    r.minEl = *minEl;
    r.maxEl = *maxEl;
  }
  return r;
}

std::string ReportWords(int code) {
  switch (code) {
    case 0: return "done";
    case -1: return "invalid parameter (outside the rotator's range?)";
    case -2: return "invalid configuration of the daemon";
    case -3: return "the daemon is out of memory";
    case -4: return "not implemented by this rotator";
    case -5: return "the rotator's controller did not answer in time";
    case -6: return "input/output error with the rotator's controller";
    case -7: return "internal error of Hamlib";
    case -8: return "protocol error with the rotator's controller";
    case -9: return "command rejected by the rotator's controller";
    case -10: return "argument truncated";
    case -11: return "not available on this rotator";
    case -13: return "error on the controller's bus";
    case -14: return "the controller's bus is busy";
    case -15: return "invalid argument";
    case -17: return "argument out of its domain";
    case -20: return "the rotator's controller is not powered on";
    default: return "Hamlib error " + std::to_string(code);
  }
}

std::string TurnCommand(double az, double el) {
  char line[64];
  std::snprintf(line, sizeof line, "P %.2f %.2f\n", az, el);
  return line;
}

std::string RotatorAddress::Text() const {
  // A host with any colon is taken as IPv6 and bracketed, so the port's colon stays apart: "::1"
  // with 4533 gives "[::1]:4533".
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool ReadRotatorHost(std::string_view text, std::string& host, std::string& why) {
  text = Trimmed(text);
  if (text.empty()) {
    why = "the host is missing";
    return false;
  }
  if (text.size() > kLongestHostName) {
    why = "the host is " + std::to_string(text.size()) + " characters long; a host name has at most " +
          std::to_string(kLongestHostName);
    return false;
  }
  // Colons are let through so that an IPv6 host taken from brackets passes.
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_' || c == ':' || c == '%';
    if (!ok) {
      why = "the host may hold letters, digits, \".\", \"-\" and \"_\" only";
      return false;
    }
  }
  host = std::string(text);
  return true;
}

bool ReadRotatorPort(std::string_view text, int& port, std::string& why) {
  text = Trimmed(text);
  int p = 0;
  // An overflowing number or a leading plus makes from_chars fail, and anything after the digits
  // fails the end check, so "4533x" and "45 33" are refused.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || p < 1 || p > 65535) {
    why = "the port must be a number from 1 to 65535";
    return false;
  }
  port = p;
  return true;
}

bool ReadRotatorAddress(std::string_view text, RotatorAddress& address, std::string& why) {
  text = Trimmed(text);
  std::string_view host = text, port;
  bool portGiven = false;
  // A bracketed host is IPv6: a port, if any, must follow the closing bracket right after a colon.
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      why = "the IPv6 address has no closing \"]\"";
      return false;
    }
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') {
        why = "expected \":PORT\" after \"]\"";
        return false;
      }
      port = rest.substr(1);
      portGiven = true;
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // A second colon without brackets can only be an IPv6 address, whose last group would
    // otherwise be taken for the port.
    if (text.find(':') != colon) {
      why = "write an IPv6 address in brackets: [::1]:4533";
      return false;
    }
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    portGiven = true;
  }
  // a starts with the default host and port, so text without a colon keeps port 4533; address is
  // written only when everything given passes.
  RotatorAddress a;
  if (!ReadRotatorHost(host, a.host, why)) return false;
  if (portGiven && !ReadRotatorPort(port, a.port, why)) return false;
  address = a;
  return true;
}

std::string RefusedWords(const std::string& address) {
  return "nothing answers at " + address + " (connection refused): is rotctld running?";
}
std::string NoAnswerWords(const std::string& address) {
  return "no answer from the rotator at " + address + " within 3 s";
}
std::string UnknownHostWords(const std::string& host, const std::string& detail) {
  return "the rotator's host \"" + host + "\" is not known (" + detail + ")";
}
std::string LookupTimeoutWords(const std::string& host) {
  return "the address of the rotator's host \"" + host + "\" could not be looked up within 3 s (no answer from the name server)";
}
std::string NotRotctldWords(const std::string& address, const std::string& quotedReply) {
  return "the rotator at " + address + " does not answer as rotctld does: " + quotedReply;
}
std::string ClosedWords(const std::string& address) {
  return "the rotator at " + address + " closed the connection";
}

}  // namespace kestrel
