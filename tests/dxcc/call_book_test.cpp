// The country file in use and the texts shown for a call: the status note, the DX station's
// local time and its sunrise and sunset, the report of a broken file (once), which file is used.
#include "dxcc/call_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestrel {
namespace {

const std::string kShipped = std::string(KESTREL_DATA_DIR) + "/cty.dat";

TEST(CallBook, NoteAndDxStationTimes) {
  CallBook book(kShipped, kShipped);
  ASSERT_NE(book.Resolver(), nullptr);
  const CallResult germany = book.Resolver()->Resolve("dl1abc");
  ASSERT_TRUE(germany.Found());
  EXPECT_EQ(CallNote("DL1ABC", germany), "DL1ABC  Fed. Rep. of Germany  CQ 14 ITU 28 EU");
  // Local standard time from the entity's offset; the sun of the station's own date.
  const std::string times = DxStationTimes(germany, 2024, 6, 21, 12, 0);
  EXPECT_EQ(times.substr(0, 26), "local time 13:00 (UTC+1), ");
  EXPECT_NE(times.find("sunrise 03:"), std::string::npos) << times;  // central Germany, midsummer
  EXPECT_NE(times.find("sunset 19:"), std::string::npos) << times;
  // Australia's clock is past midnight: its date, the 22nd, and its sun.
  const CallResult australia = book.Resolver()->Resolve("VK2ABC");
  ASSERT_TRUE(australia.Found());
  EXPECT_EQ(DxStationTimes(australia, 2024, 6, 21, 20, 30).substr(0, 28), "local time 06:30 (UTC+10), s");
  // Svalbard in the polar night: the sun neither rises nor sets.
  const CallResult svalbard = book.Resolver()->Resolve("JW7ABC");
  ASSERT_TRUE(svalbard.Found());
  EXPECT_EQ(DxStationTimes(svalbard, 2024, 12, 21, 12, 0), "local time 13:00 (UTC+1), no sunrise, no sunset");
}

TEST(CallBook, ReportsABrokenNewerFileOnceAndSaysWhichFileIsUsed) {
  const auto dir = std::filesystem::temp_directory_path() / ("kestrel_callbook_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string user = (dir / "cty.dat").string();
  // The shipped file, newer, with 25 broken lines before it: the first ten are named, the
  // others counted, and only those ten are kept.
  std::ifstream in(kShipped, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text.replace(text.find("=VER20260530"), 12, "=VER20991231");
  std::string broken;
  for (int i = 0; i < 25; ++i) broken += "Broken entity line without its fields\n";
  std::ofstream(user, std::ios::binary) << broken + text;
  CallBook book(kShipped, user);
  ASSERT_NE(book.Resolver(), nullptr);
  EXPECT_EQ(book.Description(), "cty.dat of 2099-12-31 (VER20991231), " + user);
  EXPECT_EQ(book.DataNote(), "") << "a file of the user's: nothing known of its form";
  EXPECT_EQ(book.Resolver()->File().problems.size(), kKeptProblems);
  EXPECT_EQ(book.Resolver()->File().problemsNotKept, 15);
  const std::string report = book.TakeReport();
  EXPECT_NE(report.find(user + ", line 1: "), std::string::npos) << report;
  EXPECT_NE(report.find(user + ", line 10: "), std::string::npos) << report;
  EXPECT_EQ(report.find(user + ", line 11: "), std::string::npos) << report;
  EXPECT_NE(report.find("... and 15 more lines that could not be read; the rest of the file is used."), std::string::npos)
      << report;
  EXPECT_EQ(book.TakeReport(), "") << "said once";
  EXPECT_TRUE(book.Resolver()->Resolve("G4ABC").Found()) << "the rest of the file is used";
  std::filesystem::remove_all(dir);

  CallBook shippedOnly(kShipped, kShipped);
  EXPECT_EQ(shippedOnly.Description(), "cty.dat of 2026-05-30 (VER20260530), " + kShipped);
  EXPECT_NE(shippedOnly.DataNote().find("comma-separated form (cty.csv), which leaves out about 1,300 US"),
            std::string::npos) << shippedOnly.DataNote();
  EXPECT_EQ(shippedOnly.TakeReport(), "");
  CallBook none("/nonexistent/cty.dat", "/nonexistent/cty.dat");
  EXPECT_EQ(none.Resolver(), nullptr);
  EXPECT_NE(none.TakeReport().find("call signs cannot be looked up"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
