/*
 * Checks the pure functions behind the rotctld conversation, one table of cases each. ReplyLength
 * decides when a reply to each kind of ask is whole; ReadPosition, ReadReport and ReadRange then
 * parse such a reply, and ReportWords puts an error code into words. ReadRotatorAddress parses
 * host and port text, and RotatorAzimuthFor picks the angle sent for a heading. No socket or
 * session is involved, so each call stands alone.
 */
#include "rotator/rotator_protocol.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rotator/rotator_session.h"

namespace kestrel {
namespace {

// A dump_state reply in the named form: protocol and model lines, then key=value limits, closed by
// "done". Its first 60 bytes stop inside the max_el line, so that prefix is not yet whole.
constexpr const char* kDump45 =
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=AzEl\ndone\n";

// A reply is whole once its last line has ended with a newline, LF or CRLF. That is two number
// lines for GetPosition, an RPRT line for SetPosition and Stop (earlier lines allowed), and "done"
// or the full count of limit lines for DumpState. An RPRT line also ends a GetPosition or
// DumpState reply.
TEST(RotatorReply, WholeWhenItsLastLineCame) {
  // `whole` is the first reply in what was received: "" while it is not whole yet.
  struct Case {
    RotatorAsk ask;
    std::string received, whole;
  } cases[] = {
      {RotatorAsk::GetPosition, "", ""},
      {RotatorAsk::GetPosition, "12.000000\n", ""},
      {RotatorAsk::GetPosition, "12.000000\n0.000000", ""},
      {RotatorAsk::GetPosition, "12.000000\n0.000000\n", "12.000000\n0.000000\n"},
      {RotatorAsk::GetPosition, "12.5\r\n0\r\nRPRT 0\n", "12.5\r\n0\r\n"},  // the next reply stays
      {RotatorAsk::GetPosition, "RPRT -6\n", "RPRT -6\n"},
      {RotatorAsk::SetPosition, "RPRT 0", ""},
      {RotatorAsk::SetPosition, "RPRT -1\n", "RPRT -1\n"},
      {RotatorAsk::SetPosition, "noise\nRPRT 0\n", "noise\nRPRT 0\n"},
      {RotatorAsk::Stop, "RPRT 0\n", "RPRT 0\n"},
      {RotatorAsk::DumpState, std::string(kDump45).substr(0, 60), ""},
      {RotatorAsk::DumpState, kDump45, kDump45},
      // Protocol 0: the version and four limits, plain numbers.
      {RotatorAsk::DumpState, "0\n0.000000\n360.000000\n0.000000\n", ""},
      {RotatorAsk::DumpState, "0\n0\n360\n0\n90\n", "0\n0\n360\n0\n90\n"},
      // Protocol 1 without names: version, model, four limits.
      {RotatorAsk::DumpState, "1\n601\n0\n450\n0\n", ""},
      {RotatorAsk::DumpState, "1\n601\n0\n450\n0\n90\np", "1\n601\n0\n450\n0\n90\n"},
      {RotatorAsk::DumpState, "RPRT -4\n", "RPRT -4\n"},
  };
  // Lengths are compared, so where the next reply has begun, the result must end exactly after
  // this reply's own last line.
  for (const Case& c : cases)
    EXPECT_EQ(ReplyLength(c.ask, c.received), c.whole.size()) << static_cast<int>(c.ask) << " " << c.received;
}

// ReadPosition accepts a sign, spaces and CRs. It refuses a report, a missing or non-numeric
// elevation, an overflowing or NaN value and a comma decimal.
TEST(RotatorReply, ReadsPositionsReportsAndRanges) {
  ASSERT_TRUE(ReadPosition("319.700000\n-2.5\n"));
  EXPECT_DOUBLE_EQ(ReadPosition("319.700000\n-2.5\n")->az, 319.7);
  EXPECT_DOUBLE_EQ(ReadPosition("+12\r\n 0 \r\n")->el, 0);
  for (const char* bad : {"RPRT 0\n", "12\n", "12\nx\n", "1e400\n0\n", "nan\n0\n", "12,5\n0\n", "\n\n"})
    EXPECT_FALSE(ReadPosition(bad)) << bad;

  EXPECT_EQ(ReadReport("RPRT 0\n"), 0);
  EXPECT_EQ(ReadReport("RPRT -11\r\n"), -11);
  // ReadReport wants exactly one RPRT line with an integer code that fits; a second line or an
  // overflowing code gives nothing.
  for (const char* bad : {"RPRT\n", "RPRT x\n", "RPRT 0\nRPRT 0\n", "12\n0\n", "RPRT 99999999999\n"})
    EXPECT_FALSE(ReadReport(bad)) << bad;

  // Both dump forms are read: numbered lines after the version (protocol 0 has no model line,
  // protocol 1 has one) and named limits. Unsaid elevation limits default to 0..90. A minimum not
  // below its maximum, an unreadable number or too few lines gives no range.
  struct RangeCase {
    std::string reply;
    std::optional<RotatorRange> range;
  } ranges[] = {
      {kDump45, RotatorRange{-180, 450, 0, 90}},
      {"0\n0.000000\n360.000000\n0.000000\n90.000000\n", RotatorRange{0, 360, 0, 90}},
      {"1\n601\n-180\n180\n-10\n180\n", RotatorRange{-180, 180, -10, 180}},
      {"1\n1\nmin_az=0\nmax_az=450\ndone\n", RotatorRange{0, 450, 0, 90}},  // elevation limits unsaid
      {"1\n1\nmin_az=360\nmax_az=0\ndone\n", std::nullopt},                  // no range
      {"1\n1\nmin_az=x\nmax_az=360\ndone\n", std::nullopt},
      {"hello\nworld\ndone\n", std::nullopt},
      {"0\n0\n360\n", std::nullopt},
  };
  for (const RangeCase& c : ranges) EXPECT_EQ(ReadRange(c.reply), c.range) << c.reply;
}

// Codes without words of their own fall back to their number.
TEST(RotatorReply, ErrorCodesInWords) {
  EXPECT_EQ(ReportWords(-1), "invalid parameter (outside the rotator's range?)");
  EXPECT_EQ(ReportWords(-5), "the rotator's controller did not answer in time");
  EXPECT_EQ(ReportWords(-11), "not available on this rotator");
  EXPECT_EQ(ReportWords(-99), "Hamlib error -99");
}

// A bare host takes port 4533. An IPv6 host needs brackets, which the parsed host drops and Text
// puts back. The port must be digits from 1 to 65535, and every refusal leaves a reason in why.
TEST(RotatorAddress, HostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"127.0.0.1:4533", true, "127.0.0.1", 4533}, {"shack-pi.local:4534", true, "shack-pi.local", 4534},
      {"rotor", true, "rotor", 4533},              {"[::1]:4600", true, "::1", 4600},
      {"[fe80::1%eth0]", true, "fe80::1%eth0", 4533},
      {"::1", false, "", 0},                       {"host:", false, "", 0},
      {":4533", false, "", 0},                     {"host:0", false, "", 0},
      {"host:65536", false, "", 0},                {"host:45x", false, "", 0},
      {"ho st:4533", false, "", 0},                {"[::1", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    RotatorAddress a;
    std::string why;
    EXPECT_EQ(ReadRotatorAddress(c.text, a, why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a.host, c.host) << c.text;
      EXPECT_EQ(a.port, c.port) << c.text;
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
  RotatorAddress v6;
  v6.host = "::1";
  EXPECT_EQ(v6.Text(), "[::1]:4533");
}

// The offset is taken off the heading, then among the forms a+360k inside the range the one
// nearest the current reading is chosen; none inside gives nothing. Example: 30 from 300 in
// 0..450, where 30 is 270 away and 390 only 90, so 390.
TEST(RotatorAzimuth, TheFormTheRangeAllowsNearestTheRotator) {
  const RotatorRange full{0, 360}, half{-180, 180}, overlap{0, 450}, hamlib{-180, 450},
      onlyOverlap{90, 450}, quarter{0, 180};
  struct Case {
    double heading, offset;
    RotatorRange range;
    double current;
    std::optional<double> az;
  } cases[] = {
      {319.7, 0, full, 0, 319.7},
      {0, 0, full, 350, 360},           // 0 and 360 both lie in 0..360: the nearer
      {0, 0, full, 10, 0},
      {330, 0, half, 0, -30},           // the negative form
      {180, 0, half, -170, -180},       // both ends are 180: the nearer
      {180, 0, half, 170, 180},
      {30, 0, overlap, 0, 30},
      {30, 0, overlap, 300, 390},       // the overlap is the shorter move
      {30, 0, overlap, 200, 30},
      {0, 0, overlap, 190, 360},
      {200, 0, hamlib, 0, -160},
      {30, 0, onlyOverlap, 0, 390},     // 30 lies below the range: only 390 is possible
      {270, 0, quarter, 0, std::nullopt},
      {10, 15, full, 0, 355},           // the offset is taken off: the rotator's 355 points at 10
      {10, -15, half, 0, 25},
      {359.999, 0, half, 0, -0.001},
  };
  for (const Case& c : cases) {
    const std::optional<double> az = RotatorAzimuthFor(c.heading, c.offset, c.range, c.current);
    // Checked before the value, so an empty result is never dereferenced.
    ASSERT_EQ(az.has_value(), c.az.has_value()) << c.heading << " from " << c.current;
    if (az) EXPECT_NEAR(*az, *c.az, 1e-9) << c.heading << " from " << c.current;
  }
}

}  // namespace
}  // namespace kestrel
