/*
 * Reads and writes WSJT-X's UDP messages: big-endian integers, booleans as one byte, and texts as
 * a 32-bit length followed by UTF-8 bytes, with kNullLength for a null text. ReadWsjtxDatagram
 * reads the common header of magic, schema, type and Id through one FieldReader. It then passes
 * that reader to the reader for the message type, whose fields must come in the order sent.
 * WsjtxWriter appends the same encoding, and the Datagram functions build whole messages in each
 * program's layout, chosen by the client's Id.
 */
#include "follow/wsjtx_message.h"

namespace kestrel {
namespace {

constexpr std::uint32_t kNullLength = 0xffffffffu;

// Checks lead and continuation bytes by hand and rebuilds each code point: C0 80 decodes to 0 with
// one extra byte, under 0x80, so that overlong form is refused.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // i + extra must stay below the size for every continuation byte to exist: a two-byte lead at
    // the last index fails.
    if (i + extra >= s.size()) return false;  // the sequence runs past the end
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // The shortest form only, no surrogates, nothing beyond U+10FFFF.
    if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
        (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    i += extra + 1;
  }
  return true;
}

// Reads the fields of one datagram in order; the first field that does not fit stops it.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  // The first failure is kept and every later read returns zero or empty, so callers read on
  // without checking each field.
  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

  std::uint64_t Unsigned(size_t size, const char* name) {
    if (!ok()) return 0;
    // Written as remaining < size so that no addition can overflow.
    if (bytes_.size() - at_ < size) {
      Fail(std::string("it ends inside its ") + name);
      return 0;
    }
    std::uint64_t v = 0;
    for (size_t k = 0; k < size; ++k) v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + k]);
    at_ += size;
    return v;
  }
  std::uint32_t U32(const char* name) { return static_cast<std::uint32_t>(Unsigned(4, name)); }
  std::uint64_t U64(const char* name) { return Unsigned(8, name); }
  bool Bool(const char* name) { return Unsigned(1, name) != 0; }
  std::string Text(const char* name) {
    const std::uint32_t length = U32(name);
    // A null text reads as empty, like an empty one; a length over kLongestWsjtxText fails before
    // any bytes are taken.
    if (!ok() || length == kNullLength) return {};
    if (length > kLongestWsjtxText) {
      Fail(std::string("its ") + name + " claims " + std::to_string(length) + " bytes");
      return {};
    }
    if (bytes_.size() - at_ < length) {
      Fail(std::string("its ") + name + " runs past its end");
      return {};
    }
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    if (!IsUtf8(text)) {
      Fail(std::string("its ") + name + " is not UTF-8");
      return {};
    }
    return text;
  }

 private:
  void Fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
  }
  std::string_view bytes_;
  size_t at_ = 0;
  std::string why_;
};

void ReadHeartbeat(FieldReader& r, WsjtxLayout layout, WsjtxHeartbeat& h) {
  // Clients older than schema 3 stop after the Id.
  if (r.AtEnd()) return;
  h.maxSchema = r.U32("maximum schema");
  // Each later field is read only while bytes remain, so a short heartbeat leaves the rest of h as
  // it was; only WSJT-X's layout has the revision.
  if (r.AtEnd()) return;
  h.version = r.Text("version");
  if (layout == WsjtxLayout::WsjtX && !r.AtEnd()) h.revision = r.Text("revision");
}

// The fields up to the DX grid, which both programs write alike; what follows differs and is
// not needed.
void ReadStatus(FieldReader& r, WsjtxStatus& s) {
  s.dialHz = r.U64("dial frequency");
  s.mode = r.Text("mode");
  s.dxCall = r.Text("DX call");
  s.report = r.Text("report");
  s.txMode = r.Text("Tx mode");
  s.txEnabled = r.Bool("Tx enabled flag");
  s.transmitting = r.Bool("transmitting flag");
  s.decoding = r.Bool("decoding flag");
  // The Rx and Tx offsets are read only to reach the fields after them.
  r.U32("Rx DF");
  r.U32("Tx DF");
  s.deCall = r.Text("DE call");
  s.deGrid = r.Text("DE grid");
  s.dxGrid = r.Text("DX grid");
}

// A QDateTime: the Julian day, the milliseconds of the day, its Qt::TimeSpec and, for an
// offset from UTC (TimeSpec 2), the offset. A time zone (TimeSpec 3) is not written by these
// programs.
void SkipDateTime(FieldReader& r, const char* name, std::string& why) {
  r.U64(name);
  r.U32(name);
  const auto timeSpec = r.Unsigned(1, name);
  if (timeSpec == 2) r.U32(name);
  // A time spec above 2 sets `why`, so ReadQsoLogged stops and ReadWsjtxDatagram returns none. It
  // is set only while the reader is still ok, so a short datagram keeps the reader's own reason.
  if (r.ok() && timeSpec > 2) why = std::string("its ") + name + " has a time zone";
}

void ReadQsoLogged(FieldReader& r, WsjtxQsoLogged& q, std::string& why) {
  SkipDateTime(r, "time off", why);
  if (!why.empty()) return;
  q.dxCall = r.Text("DX call");
  q.dxGrid = r.Text("DX grid");
  q.txHz = r.U64("frequency");
  q.mode = r.Text("mode");
}

}  // namespace

WsjtxLayout LayoutOfClient(std::string_view id) {
  // Only an Id whose first four bytes are exactly "JTDX" gets JTDX's layout; any other, empty
  // included, is read as WSJT-X.
  return id.substr(0, 4) == "JTDX" ? WsjtxLayout::Jtdx : WsjtxLayout::WsjtX;
}

std::optional<WsjtxMessage> ReadWsjtxDatagram(std::string_view bytes, std::string& why) {
  why.clear();
  if (bytes.size() > kLargestWsjtxDatagram) {
    why = "a datagram of " + std::to_string(bytes.size()) + " bytes is no WSJT-X message";
    return std::nullopt;
  }
  FieldReader r(bytes);
  const std::uint32_t magic = r.U32("magic number");
  // The magic is compared only when four bytes were there, so a shorter datagram fails with the
  // reader's reason of ending inside its magic number.
  if (r.ok() && magic != kWsjtxMagic) {
    why = "it does not begin with WSJT-X's magic number";
    return std::nullopt;
  }
  WsjtxMessage m;
  m.schema = r.U32("schema");
  m.type = r.U32("type");
  m.id = r.Text("Id");
  if (!r.ok()) {
    why = r.why();
    return std::nullopt;
  }
  const WsjtxLayout layout = LayoutOfClient(m.id);
  switch (static_cast<WsjtxType>(m.type)) {
    case WsjtxType::Heartbeat:
      ReadHeartbeat(r, layout, m.heartbeat);
      m.known = true;
      break;
    case WsjtxType::Status:
      ReadStatus(r, m.status);
      m.known = true;
      break;
    case WsjtxType::QsoLogged:
      ReadQsoLogged(r, m.logged, why);
      m.known = true;
      break;
    case WsjtxType::Close:
      m.known = true;
      break;
    // Other types keep known false but are still returned with their header, so the caller still
    // learns the client's Id.
    default:
      break;
  }
  // A reason from SkipDateTime wins over the reader's, and a failure in any field drops the whole
  // message.
  if (why.empty() && !r.ok()) why = r.why();
  if (!why.empty()) return std::nullopt;
  return m;
}

// The header goes out in the order ReadWsjtxDatagram reads it.
WsjtxWriter::WsjtxWriter(WsjtxType type, std::string_view id, std::uint32_t schema) {
  U32(kWsjtxMagic);
  U32(schema);
  U32(static_cast<std::uint32_t>(type));
  Text(id);
}

WsjtxWriter& WsjtxWriter::U8(std::uint8_t v) {
  bytes_ += static_cast<char>(v);
  return *this;
}

WsjtxWriter& WsjtxWriter::U32(std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes_ += static_cast<char>((v >> shift) & 0xFF);
  return *this;
}

WsjtxWriter& WsjtxWriter::U64(std::uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8) bytes_ += static_cast<char>((v >> shift) & 0xFF);
  return *this;
}

WsjtxWriter& WsjtxWriter::Text(std::string_view utf8) {
  U32(static_cast<std::uint32_t>(utf8.size()));
  bytes_.append(utf8);
  return *this;
}

WsjtxWriter& WsjtxWriter::NullText() { return U32(kNullLength); }

std::string WsjtxHeartbeatDatagram(std::string_view id, const WsjtxHeartbeat& h, WsjtxLayout layout) {
  WsjtxWriter w(WsjtxType::Heartbeat, id);
  w.U32(h.maxSchema).Text(h.version);
  if (layout == WsjtxLayout::WsjtX) w.Text(h.revision);
  return w.bytes();
}

std::string WsjtxStatusDatagram(std::string_view id, const WsjtxStatus& s, WsjtxLayout layout) {
  WsjtxWriter w(WsjtxType::Status, id);
  w.U64(s.dialHz).Text(s.mode).Text(s.dxCall).Text(s.report).Text(s.txMode);
  // The two 1500s fill the Rx and Tx offset fields that ReadStatus skips.
  w.Bool(s.txEnabled).Bool(s.transmitting).Bool(s.decoding).U32(1500).U32(1500);
  w.Text(s.deCall).Text(s.deGrid).Text(s.dxGrid).Bool(false).Text("").Bool(false);
  if (layout == WsjtxLayout::Jtdx) {
    w.Bool(true);  // Tx first
  } else {
    w.U8(0).U32(0xffffffffu).U32(15).Text("Default").Text("");  // special mode ... Tx message
  }
  return w.bytes();
}

std::string WsjtxCloseDatagram(std::string_view id) { return WsjtxWriter(WsjtxType::Close, id).bytes(); }

std::string WsjtxConfigureDatagram(std::string_view id, std::string_view dxCall, std::string_view dxGrid) {
  // Empty texts and the largest number mean "no change" to WSJT-X.
  WsjtxWriter w(WsjtxType::Configure, id);
  w.Text("").U32(0xffffffffu).Text("").Bool(false).U32(0xffffffffu).U32(0xffffffffu);
  w.Text(dxCall).Text(dxGrid).Bool(false);
  return w.bytes();
}

}  // namespace kestrel
