/*
 * Reads the XML datagrams that loggers send and builds the rotator's answer. ReadSmallXml walks
 * the text once with a stack of open element names and turns each element without children into a
 * leaf of path and text. ReadXmlDatagram bounds the size and prefixes the reason, then
 * ReadLoggerDatagram and ReadRotorCommand look leaves up by path, ignoring ASCII case. Headings
 * are folded into 0 up to 360 degrees.
 */
#include "follow/logger_message.h"

#include <cmath>
#include <cstdlib>

#include "core/numbers.h"
#include "core/xml_text.h"
#include "follow/turn_plan.h"

namespace kestrel {
namespace {

constexpr size_t kDeepest = 16;
constexpr size_t kMostElements = 4096;

// A name is letters, digits and _ - . : and ends at the first other character, so whatever follows
// it in a tag, attributes included, is passed over.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Trims, then raises ASCII letters only; other bytes, UTF-8 included, pass unchanged.
std::string Upper(std::string_view s) {
  std::string u(Trim(s));
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The text of the first leaf at `path` (compared without regard to case), or none.
const std::string* Leaf(const std::vector<XmlLeaf>& leaves, std::string_view path) {
  for (const XmlLeaf& l : leaves)
    if (SameName(l.path, path)) return &l.text;
  return nullptr;
}

// The root is the first path's part before its first slash: "contactinfo/call" gives
// "contactinfo", while a childless root such as <stop/> gives its whole path. With no leaves,
// empty.
std::string RootOf(const std::vector<XmlLeaf>& leaves) {
  if (leaves.empty()) return {};
  const std::string& p = leaves.front().path;
  return p.substr(0, p.find('/'));
}

}  // namespace

std::optional<std::vector<XmlLeaf>> ReadSmallXml(std::string_view xml, std::string& why) {
  why.clear();
  std::vector<XmlLeaf> leaves;
  std::vector<std::string> open;  // the names of the elements open, outermost first
  std::vector<bool> hasChildren;
  std::string text;               // the text of the innermost open element so far
  bool rootSeen = false, rootClosed = false;
  size_t elements = 0;
  auto fail = [&](std::string reason) -> std::optional<std::vector<XmlLeaf>> {
    why = std::move(reason);
    return std::nullopt;
  };
  auto path = [&]() {
    std::string p;
    for (const std::string& n : open) p += (p.empty() ? "" : "/") + n;
    return p;
  };
  size_t i = 0;
  if (xml.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte order mark
  while (i < xml.size()) {
    const size_t lt = xml.find('<', i);
    const std::string_view between = xml.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
    // Outside every element only white space may stand. Inside one, the text goes through
    // DecodeXmlText into `text`, which is cleared whenever an element opens or closes, so an
    // element with children keeps none of its own text.
    if (open.empty()) {
      if (!Trim(between).empty()) return fail("text stands outside the document's element");
    } else if (!DecodeXmlText(between, text)) {
      return fail("an entity (\"&...;\") that is none of XML's");
    }
    if (lt == std::string_view::npos) break;
    i = lt;
    if (xml.substr(i, 4) == "<!--") {
      const size_t end = xml.find("-->", i + 4);
      if (end == std::string_view::npos) return fail("a comment is not closed");
      i = end + 3;
      continue;
    }
    if (xml.substr(i, 2) == "<?" || xml.substr(i, 2) == "<!") {
      const size_t end = xml.find('>', i);
      if (end == std::string_view::npos) return fail("a declaration is not closed");
      i = end + 1;
      continue;
    }
    const size_t gt = xml.find('>', i);
    if (gt == std::string_view::npos) return fail("a tag is not closed");
    std::string_view tag = xml.substr(i + 1, gt - i - 1);
    i = gt + 1;
    // For "</a>" the slash is dropped and the tag closes; for "<a/>" the trailing slash makes an
    // empty element that opens and closes at once.
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const bool empty = !closing && !tag.empty() && tag.back() == '/';
    if (empty) tag.remove_suffix(1);
    size_t n = 0;
    while (n < tag.size() && IsNameChar(tag[n])) ++n;
    const std::string name(tag.substr(0, n));
    if (name.empty()) return fail("a tag has no name");
    if (closing) {
      // Only the innermost open element may close, which rejects crossed elements such as
      // <a><b></a>.
      if (open.empty() || open.back() != name) return fail("</" + name + "> closes no open <" + name + ">");
      // An element is a leaf only if no child opened inside it; its path is taken before the pop,
      // so it ends with its own name.
      if (!hasChildren.back()) leaves.push_back({path(), std::string(Trim(text))});
      text.clear();
      open.pop_back();
      hasChildren.pop_back();
      if (open.empty()) rootClosed = true;
      continue;
    }
    if (rootClosed || (open.empty() && rootSeen)) return fail("a second element stands beside the document's");
    // Every opening tag counts, empty ones too; the depth check after the push fails at the 17th
    // level.
    if (++elements > kMostElements) return fail("more than 4096 elements");
    if (!open.empty()) hasChildren.back() = true;
    text.clear();
    rootSeen = true;
    open.push_back(name);
    hasChildren.push_back(false);
    if (open.size() > kDeepest) return fail("more than 16 levels of elements");
    // An empty element becomes a leaf with empty text at once and is popped; if it was the root,
    // the document is complete.
    if (empty) {
      leaves.push_back({path(), ""});
      open.pop_back();
      hasChildren.pop_back();
      if (open.empty()) rootClosed = true;
    }
  }
  if (!open.empty()) return fail("<" + open.back() + "> is not closed");
  if (!rootSeen) return fail("there is no element");
  return leaves;
}

namespace {

// The leaves of a datagram's XML; none with the reason for one too large (`whose`: "a
// logger's", "a rotator command") or not XML.
std::optional<std::vector<XmlLeaf>> ReadXmlDatagram(std::string_view bytes, const char* whose, std::string& why) {
  why.clear();
  if (bytes.size() > kLargestLoggerDatagram) {
    why = "a datagram of " + std::to_string(bytes.size()) + " bytes is no " + whose;
    return std::nullopt;
  }
  auto leaves = ReadSmallXml(bytes, why);
  if (!leaves) why = "not XML: " + why;
  return leaves;
}

}  // namespace

std::optional<LoggerCall> ReadLoggerDatagram(std::string_view bytes, std::string& why) {
  auto leaves = ReadXmlDatagram(bytes, "logger's", why);
  if (!leaves) return std::nullopt;
  LoggerCall c;
  c.kind = RootOf(*leaves);
  // Another root, such as a well-formed <RadioInfo>, gives none with `why` still empty, which
  // tells it apart from a datagram that cannot be read.
  if (!SameName(c.kind, "contactinfo") && !SameName(c.kind, "contactreplace") && !SameName(c.kind, "lookupinfo"))
    return std::nullopt;
  for (char& ch : c.kind)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  const std::string* call = Leaf(*leaves, c.kind + "/call");
  if (!call) {
    why = "<" + c.kind + "> without <call>";
    return std::nullopt;
  }
  c.call = Upper(*call);
  if (const std::string* grid = Leaf(*leaves, c.kind + "/gridsquare")) c.grid = Upper(*grid);
  if (const std::string* app = Leaf(*leaves, c.kind + "/app")) c.app = std::string(Trim(*app));
  return c;
}

std::optional<RotorCommand> ReadRotorCommand(std::string_view bytes, std::string& why) {
  auto leaves = ReadXmlDatagram(bytes, "rotator command", why);
  if (!leaves) return std::nullopt;
  if (!SameName(RootOf(*leaves), "N1MMRotor")) {
    why = "not an <N1MMRotor> command";
    return std::nullopt;
  }
  RotorCommand r;
  // A named <stop><rotor> is looked for before a bare <stop>, since a <stop> with a child is no
  // leaf and the bare lookup would not find it.
  if (const std::string* name = Leaf(*leaves, "N1MMRotor/stop/rotor")) {
    r.stop = true;
    r.rotor = *name;
    return r;
  }
  if (Leaf(*leaves, "N1MMRotor/stop")) {
    r.stop = true;
    return r;
  }
  const std::string* name = Leaf(*leaves, "N1MMRotor/rotor");
  const std::string* azimuth = Leaf(*leaves, "N1MMRotor/goazi");
  if (!azimuth) {
    why = "an <N1MMRotor> command with neither <goazi> nor <stop>";
    return std::nullopt;
  }
  if (name) r.rotor = *name;
  long double az = 0;
  // Headings from -360 to 720 are accepted and folded into 0 up to 360: -90 gives fmod -90, plus
  // 360 is 270; 720 gives 0.
  if (!TryStrToFloat(*azimuth, az) || !std::isfinite(az) || az < -360 || az > 720) {
    why = "<goazi> \"" + azimuth->substr(0, 20) + "\" is no heading";
    return std::nullopt;
  }
  r.azimuth = std::fmod(std::fmod(static_cast<double>(az), 360.0) + 360.0, 360.0);
  if (const std::string* both = Leaf(*leaves, "N1MMRotor/bidirectional")) r.bidirectional = Trim(*both) == "1";
  return r;
}

double RotorCommandHeading(const RotorCommand& command, std::optional<double> antenna) {
  const double back = std::fmod(command.azimuth + 180, 360.0);
  // For azimuth 55 and an antenna at 240 the back is 235, 5 degrees away against 175, so 235 is
  // turned to; on a tie the azimuth stays.
  if (command.bidirectional && antenna && HeadingDifference(*antenna, back) < HeadingDifference(*antenna, command.azimuth))
    return back;
  return command.azimuth;
}

std::string RotorHeadingDatagram(std::string_view rotor, double heading) {
  // Folds the heading into 0 up to 360 and rounds to tenths: 55.0 gives 550, -10 gives 3500, and
  // 359.96 rounds to 3600, which wraps to 0.
  long tenths = std::lround(std::fmod(std::fmod(heading, 360.0) + 360.0, 360.0) * 10);
  if (tenths >= 3600) tenths -= 3600;
  return std::string(rotor) + " @ " + std::to_string(tenths);
}

}  // namespace kestrel
