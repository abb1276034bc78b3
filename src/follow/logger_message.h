// What contest and general loggers send over UDP, as XML datagrams in N1MM Logger+'s layout
// (which DXLog, Log4OM and others follow):
//  - on port 12060, <contactinfo> when a contact is logged (<contactreplace> when one is
//    changed) and <lookupinfo> when a call is looked up: the call in <call>, its locator in
//    <gridsquare> when the logger knows it;
//  - on port 12040, commands to a rotator: <N1MMRotor><rotor>NAME</rotor><goazi>55.0</goazi>
//    <offset>0.0</offset><bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>
//    turns the rotator NAME, <N1MMRotor><stop><rotor>NAME</rotor>...</stop></N1MMRotor> stops
//    it;
//  - on port 13010, the rotator's answer: "NAME @ 550", its heading times ten.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

inline constexpr int kLoggerPort = 12060;
inline constexpr int kRotorCommandPort = 12040;
inline constexpr int kRotorReplyPort = 13010;
// A logger's datagram is a few kilobytes at most; larger is not read.
inline constexpr std::size_t kLargestLoggerDatagram = 64 * 1024;

// The elements of a small XML document that hold text, each by its path from the root
// ("contactinfo/call", "N1MMRotor/stop/rotor"), in document order, with the entities
// (&amp; &lt; &gt; &quot; &apos; &#NN; &#xNN;) read. None, with the reason, for a document
// that is not well formed (an unclosed or crossed element, text outside the root, more than
// 16 levels or 4,096 elements). The declaration, comments and attributes are passed over.
struct XmlLeaf {
  std::string path;
  std::string text;
};
std::optional<std::vector<XmlLeaf>> ReadSmallXml(std::string_view xml, std::string& why);

// A call a logger is working.
struct LoggerCall {
  std::string kind;  // the root element: "contactinfo", "contactreplace" or "lookupinfo"
  std::string app;   // the logger's <app>, when it says ("N1MM")
  std::string call;  // upper case, trimmed; may be empty (the call box was cleared)
  std::string grid;  // <gridsquare>, upper case, trimmed; empty when unknown
};
// Reads a datagram of port 12060. None for another document (a <RadioInfo>, a <spot>: not a
// call being worked; `why` empty) or one that cannot be read (`why` says why).
std::optional<LoggerCall> ReadLoggerDatagram(std::string_view bytes, std::string& why);

struct RotorCommand {
  std::string rotor;          // the rotator's name as the logger knows it
  bool stop = false;          // <stop>: stop it
  double azimuth = 0;         // <goazi>: the heading to turn to, degrees
  bool bidirectional = false; // the antenna works both ways: its back is as good as its front
};
// Reads a datagram of port 12040; none, with the reason, when it is no rotator command.
std::optional<RotorCommand> ReadRotorCommand(std::string_view bytes, std::string& why);

// The heading to turn to for a command: its azimuth, or for a bidirectional antenna the
// opposite heading when that is nearer where the antenna points (unknown: the azimuth).
double RotorCommandHeading(const RotorCommand& command, std::optional<double> antenna);

// The rotator's answer for port 13010: "NAME @ 550" for 55.0 degrees (0 to 3599).
std::string RotorHeadingDatagram(std::string_view rotor, double heading);

}  // namespace kestrel
