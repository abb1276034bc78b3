// The UDP messages of WSJT-X and JTDX: what the digital-mode programs tell of the station being
// worked. A datagram is a QDataStream in big-endian order: the magic number 0xadbccbda, the
// schema, the message type and the client's Id (a "utf8" field: a 32-bit length and that many
// UTF-8 bytes, 0xffffffff for a null text), then the type's fields. Types a reader does not know
// and bytes after the fields it knows are ignored, as the programs themselves require.
//
// JTDX writes Heartbeat without the revision and a Status whose fields after "fast mode" differ
// from WSJT-X's; both programs agree on every field up to the DX grid. Which layout a client
// uses is told by its Id: JTDX's begins with "JTDX".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::uint32_t kWsjtxMagic = 0xadbccbda;
inline constexpr int kWsjtxPort = 2237;
// A client says it is there every 15 s; one silent for three beats is gone.
inline constexpr long long kWsjtxHeartbeatMs = 15000;
inline constexpr long long kWsjtxGoneMs = 45000;

enum class WsjtxType : std::uint32_t {
  Heartbeat = 0,
  Status = 1,
  Decode = 2,
  QsoLogged = 5,
  Close = 6,
  Configure = 15,
};

enum class WsjtxLayout { WsjtX, Jtdx };
// The layout of a client by its Id.
WsjtxLayout LayoutOfClient(std::string_view id);

struct WsjtxHeartbeat {
  std::uint32_t maxSchema = 2;  // a client that does not say supports schema 2
  std::string version, revision;
};

struct WsjtxStatus {
  std::uint64_t dialHz = 0;
  std::string mode, dxCall, report, txMode;
  bool txEnabled = false, transmitting = false, decoding = false;
  std::string deCall, deGrid, dxGrid;
};

struct WsjtxQsoLogged {
  std::string dxCall, dxGrid;
  std::uint64_t txHz = 0;
  std::string mode;
};

// One datagram read. Only the part of its type is set; `known` is false for a type this reader
// does not read (Decode, Clear, ...), which is then ignored.
struct WsjtxMessage {
  std::uint32_t schema = 0;
  std::uint32_t type = 0;
  std::string id;
  bool known = false;
  WsjtxHeartbeat heartbeat;
  WsjtxStatus status;
  WsjtxQsoLogged logged;
};

// The largest datagram a client sends is a few hundred bytes; one larger than this is no
// client's and is not read.
inline constexpr std::size_t kLargestWsjtxDatagram = 64 * 1024;
// The longest text field read (an Id, a call, a free text): longer is no client's.
inline constexpr std::size_t kLongestWsjtxText = 1024;

// Reads one datagram; none, with the reason in `why`, when it is not a message of these
// programs (wrong magic, too short, a text longer than what is left, a text that is not
// UTF-8). Never throws.
std::optional<WsjtxMessage> ReadWsjtxDatagram(std::string_view bytes, std::string& why);

// Builds datagrams in the same layout: the programs' own messages for fixtures, and Configure
// (a server asking WSJT-X to set its DX call and grid).
class WsjtxWriter {
 public:
  WsjtxWriter(WsjtxType type, std::string_view id, std::uint32_t schema = 2);
  WsjtxWriter& U8(std::uint8_t v);
  WsjtxWriter& Bool(bool v) { return U8(v ? 1 : 0); }
  WsjtxWriter& U32(std::uint32_t v);
  WsjtxWriter& U64(std::uint64_t v);
  WsjtxWriter& Text(std::string_view utf8);
  WsjtxWriter& NullText();
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A whole Heartbeat, Status or Configure in the given layout.
std::string WsjtxHeartbeatDatagram(std::string_view id, const WsjtxHeartbeat& h, WsjtxLayout layout);
std::string WsjtxStatusDatagram(std::string_view id, const WsjtxStatus& s, WsjtxLayout layout);
std::string WsjtxCloseDatagram(std::string_view id);
std::string WsjtxConfigureDatagram(std::string_view id, std::string_view dxCall, std::string_view dxGrid);

}  // namespace kestrel
