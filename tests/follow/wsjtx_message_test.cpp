// WSJT-X's and JTDX's UDP messages: datagrams the real programs wrote, the layouts both ways,
// and datagrams that are no such message.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "follow/wsjtx_message.h"

namespace kestrel {
namespace {

// tests/follow/real_datagrams.txt: "name hex" lines.
const std::map<std::string, std::string>& RealDatagrams() {
  // The lambda runs once, on first use, so every test shares one parse of the file. If the file
  // cannot be opened, the loop reads nothing and the map stays empty, which the size check in the
  // first test catches.
  static const std::map<std::string, std::string> datagrams = [] {
    std::map<std::string, std::string> m;
    std::ifstream in(std::string(KESTREL_TESTS_DIR) + "/follow/real_datagrams.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string name, hex, bytes;
      // Only the first two whitespace-separated fields count, and anything after the hex is
      // ignored.
      fields >> name >> hex;
      // Each pair of hex digits becomes one byte, so "7f41" gives the two bytes 0x7F and 0x41. A
      // lone last digit is dropped because the loop needs i + 1 inside the text, and a pair that
      // is not hex makes std::stoi throw.
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      // A name given twice keeps the bytes of its last line.
      m[name] = bytes;
    }
    return m;
  }();
  return datagrams;
}

// A refusal fails the test with the reader's reason. The default message returned in its place
// lets the checks that follow fail, instead of reading an empty optional.
WsjtxMessage Read(const std::string& bytes) {
  std::string why;
  auto m = ReadWsjtxDatagram(bytes, why);
  EXPECT_TRUE(m) << why;
  return m.value_or(WsjtxMessage{});
}

TEST(WsjtxMessage, WhatTheRealProgramsWrote) {
  const auto& d = RealDatagrams();
  ASSERT_EQ(d.size(), 8u);
  const WsjtxMessage beat = Read(d.at("wsjtx_heartbeat"));
  EXPECT_EQ(beat.schema, 2u);
  EXPECT_EQ(beat.id, "WSJT-X");
  EXPECT_EQ(beat.type, 0u);
  EXPECT_EQ(beat.heartbeat.maxSchema, 3u);
  EXPECT_EQ(beat.heartbeat.version, "2.6.1");

  const WsjtxMessage idle = Read(d.at("wsjtx_status_no_dx"));
  EXPECT_TRUE(idle.known);
  EXPECT_EQ(idle.status.mode, "FT8");
  EXPECT_EQ(idle.status.dxCall, "");  // a null text
  EXPECT_EQ(idle.status.deCall, "W1AW");
  EXPECT_EQ(idle.status.deGrid, "FN31");
  EXPECT_FALSE(idle.status.transmitting);

  const WsjtxMessage call = Read(d.at("wsjtx_status_dx_call"));
  EXPECT_EQ(call.status.dxCall, "VK9XX");
  EXPECT_EQ(call.status.dxGrid, "");
  const WsjtxMessage grid = Read(d.at("wsjtx_status_dx_grid"));
  EXPECT_EQ(grid.status.dxCall, "VK9XX");
  EXPECT_EQ(grid.status.dxGrid, "OH29");
  EXPECT_EQ(Read(d.at("wsjtx_close")).type, static_cast<uint32_t>(WsjtxType::Close));

  const WsjtxMessage jtdx = Read(d.at("jtdx_heartbeat"));
  EXPECT_EQ(jtdx.id, "JTDX");
  EXPECT_EQ(LayoutOfClient(jtdx.id), WsjtxLayout::Jtdx);
  EXPECT_EQ(jtdx.heartbeat.version, "2.2.159");
  EXPECT_EQ(jtdx.heartbeat.revision, "");
  const WsjtxMessage clear = Read(d.at("jtdx_clear"));
  EXPECT_FALSE(clear.known) << "Clear is not read, and not an error either";
  const WsjtxMessage status = Read(d.at("jtdx_status"));
  EXPECT_EQ(status.status.deCall, "W1AW");
  EXPECT_EQ(status.status.deGrid, "FN31");
  EXPECT_EQ(status.status.dxCall, "");  // JTDX writes an empty text, not a null one
}

TEST(WsjtxMessage, BothLayoutsRoundTrip) {
  WsjtxStatus s;
  s.dialHz = 14074000;
  s.mode = "FT8";
  s.dxCall = "JA1XYZ";
  s.dxGrid = "PM95";
  s.deCall = "W1AW";
  s.deGrid = "FN31";
  s.txEnabled = true;
  s.transmitting = true;
  // Each client Id is written with its own layout and read back. The first Id has text after the
  // program's name and must still round-trip under the WSJT-X layout.
  for (auto [id, layout] : {std::pair{"WSJT-X - IC7300", WsjtxLayout::WsjtX}, std::pair{"JTDX", WsjtxLayout::Jtdx}}) {
    SCOPED_TRACE(id);
    const WsjtxMessage m = Read(WsjtxStatusDatagram(id, s, layout));
    EXPECT_EQ(m.id, id);
    EXPECT_EQ(m.status.dialHz, 14074000u);
    EXPECT_EQ(m.status.dxCall, "JA1XYZ");
    EXPECT_EQ(m.status.dxGrid, "PM95");
    EXPECT_TRUE(m.status.txEnabled);
    EXPECT_TRUE(m.status.transmitting);
    const WsjtxMessage beat = Read(WsjtxHeartbeatDatagram(id, {3, "9.9", "abc"}, layout));
    EXPECT_EQ(beat.heartbeat.version, "9.9");
    // The revision survives only the WSJT-X layout; written in the JTDX layout it reads back
    // empty, as the real JTDX heartbeat above does.
    EXPECT_EQ(beat.heartbeat.revision, layout == WsjtxLayout::WsjtX ? "abc" : "");
  }
  // A QSO Logged message: the time off (with an offset from UTC), then the DX call and grid.
  WsjtxWriter logged(WsjtxType::QsoLogged, "WSJT-X");
  // Each writer call appends one field in order and returns the writer, so the chain lays out the
  // body after the type and Id. Here the U8 of 2 is followed by the U32 offset, while a 3 in the
  // same place is refused further down.
  logged.U64(2461387).U32(43200000).U8(2).U32(3600).Text("ZL2ABC").Text("RE78").U64(7074000).Text("FT8");
  const WsjtxMessage q = Read(logged.bytes());
  EXPECT_EQ(q.logged.dxCall, "ZL2ABC");
  EXPECT_EQ(q.logged.dxGrid, "RE78");
  EXPECT_EQ(q.logged.txHz, 7074000u);
  // Fields a newer program adds at the end are passed over.
  const WsjtxMessage longer = Read(WsjtxStatusDatagram("WSJT-X", s, WsjtxLayout::WsjtX) + std::string(40, '\x7f'));
  EXPECT_EQ(longer.status.dxCall, "JA1XYZ");
  // A heartbeat of a client older than schema 3: the Id alone.
  EXPECT_EQ(Read(WsjtxWriter(WsjtxType::Heartbeat, "OLD").bytes()).heartbeat.maxSchema, 2u);
}

TEST(WsjtxMessage, DatagramsThatAreNoMessage) {
  WsjtxStatus s;
  s.dxCall = "JA1XYZ";
  // The prefixes of this Status, cut at 6, 10, 14, 30 and 40 bytes, give the truncation cases in
  // the table.
  const std::string status = WsjtxStatusDatagram("WSJT-X", s, WsjtxLayout::WsjtX);
  std::string badUtf8 = WsjtxWriter(WsjtxType::Status, "WSJT-X\xC3").bytes();
  std::string overlong = WsjtxWriter(WsjtxType::Heartbeat, "\xC0\xAF").bytes();
  // The mode's length field says 0xfffffffe bytes while none follow, and the reason reports that
  // length in decimal.
  std::string hugeText = WsjtxWriter(WsjtxType::Status, "W").U64(0).U32(0xfffffffe).bytes();
  // Here the length is 20 but only the 3 bytes of "FT8" follow, so the reason is that the text
  // runs past the end.
  std::string pastEnd = WsjtxWriter(WsjtxType::Status, "W").U64(0).U32(20).bytes() + "FT8";
  WsjtxWriter timeZone(WsjtxType::QsoLogged, "WSJT-X");
  // A time spec of 3, where the logged message above used 2, is refused with its own reason.
  timeZone.U64(2461387).U32(0).U8(3).Text("ZONE");
  struct Case { std::string bytes; const char* why; } cases[] = {
      {"", "it ends inside its magic number"},
      {std::string("\xad\xbc\xcb", 3), "it ends inside its magic number"},
      {"GET / HTTP/1.1\r\n\r\n", "it does not begin with WSJT-X's magic number"},
      {status.substr(0, 6), "it ends inside its schema"},
      {status.substr(0, 10), "it ends inside its type"},
      {status.substr(0, 14), "it ends inside its Id"},
      {status.substr(0, 30), "it ends inside its mode"},
      {status.substr(0, 40), "its DX call runs past its end"},
      {badUtf8, "its Id is not UTF-8"},
      {overlong, "its Id is not UTF-8"},
      {hugeText, "its mode claims 4294967294 bytes"},
      {pastEnd, "its mode runs past its end"},
      {timeZone.bytes(), "its time off has a time zone"},
      {std::string(kLargestWsjtxDatagram + 1, '\0'), "a datagram of 65537 bytes is no WSJT-X message"},
  };
  // Each case must be refused with exactly the reason listed, so a change in the order of the
  // reader's checks shows up here.
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadWsjtxDatagram(c.bytes, why)) << c.why;
    EXPECT_EQ(why, c.why);
  }
  // An unknown type with anything after it is a message of a kind not read, not a fault.
  std::string why;
  // Type 99 is no type the reader knows, yet with two stray bytes after the Id it is still
  // accepted, only with known false.
  const auto unknown = ReadWsjtxDatagram(WsjtxWriter(static_cast<WsjtxType>(99), "WSJT-X").bytes() + "\x01\x02", why);
  ASSERT_TRUE(unknown) << why;
  EXPECT_FALSE(unknown->known);
}

TEST(WsjtxMessage, ConfigureAsWsjtxReadsIt) {
  // Configure: Id, mode, frequency tolerance, submode, fast mode, T/R period, Rx DF, DX call,
  // DX grid, generate messages; empty texts and 0xffffffff leave WSJT-X's values alone.
  const std::string c = WsjtxConfigureDatagram("WSJT-X", "VK9XX", "OH29");
  // The pieces are built with explicit lengths because they hold NUL bytes, which would end a
  // plain C string early. Together they are 22 + 21 + 18 = 61 bytes, compared byte for byte with
  // the writer's output.
  const std::string expected = std::string("\xad\xbc\xcb\xda\0\0\0\x02\0\0\0\x0f\0\0\0\x06WSJT-X", 22) +
                               std::string("\0\0\0\0\xff\xff\xff\xff\0\0\0\0\0\xff\xff\xff\xff\xff\xff\xff\xff", 21) +
                               std::string("\0\0\0\x05VK9XX\0\0\0\x04OH29\0", 18);
  EXPECT_EQ(c, expected);
}

}  // namespace
}  // namespace kestrel
