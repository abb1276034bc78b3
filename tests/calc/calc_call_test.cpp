// kestrel-calc call: a call's entity, its values as the country file gives them, the heading
// to it, a whole log with --batch, and the country file in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/calc_commands.h"

namespace kestrel {
namespace {

const CalcFolders kData{KESTREL_DATA_DIR, KESTREL_DATA_DIR};

CalcResult Call(const std::vector<std::string>& args, std::string_view input = {}) {
  return RunCalc(args, input, kData);
}

TEST(CalcCall, EntityValuesAndHeading) {
  struct Case { std::vector<std::string> args; std::string out; } cases[] = {
      {{"call", "dl1abc"},
       "Fed. Rep. of Germany prefix DL dxcc 230 cq 14 itu 28 continent EU lat 51.00 lon 10.00 utc_offset 1\n"},
      {{"call", " K1ABC/VP2E "},
       "Anguilla prefix VP2E dxcc 12 cq 8 itu 11 continent NA lat 18.23 lon -63.00 utc_offset -4\n"},
      // A WAE area's prefix: the DXCC entity Italy, with the area's zones and place.
      {{"call", "IG9ABC"},
       "Italy prefix I dxcc 248 cq 33 itu 37 continent AF lat 35.67 lon 12.67 utc_offset 1\n"},
      {{"call", "DL1ABC", "--json"},
       "{\"call\":\"DL1ABC\",\"entity\":\"Fed. Rep. of Germany\",\"prefix\":\"DL\",\"dxcc\":230,\"cq\":14,"
       "\"itu\":28,\"continent\":\"EU\",\"lat\":51.00,\"lon\":10.00,\"utc_offset\":1}\n"},
      {{"call", "it9abc", "--json"},
       "{\"call\":\"IT9ABC\",\"entity\":\"Italy\",\"prefix\":\"I\",\"dxcc\":248,\"cq\":15,\"itu\":28,"
       "\"continent\":\"EU\",\"lat\":37.50,\"lon\":14.00,\"utc_offset\":1,\"area\":\"Sicily\"}\n"},
  };
  for (const auto& c : cases) {
    const CalcResult r = Call(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(r.err, "");
  }
  // With --from the heading to the entity's position, written as the bearing command writes it.
  const std::string bearing = RunCalc({"bearing", "EL29", "51,10"}).out;
  ASSERT_EQ(bearing.substr(0, 8), "heading ");
  EXPECT_EQ(Call({"call", "DL1ABC", "--from", "EL29"}).out,
            "Fed. Rep. of Germany prefix DL dxcc 230 cq 14 itu 28 continent EU lat 51.00 lon 10.00 utc_offset 1 " +
                bearing);
  const std::string bearingJson = RunCalc({"bearing", "EL29", "51,10", "--json"}).out;
  const std::string azimuth = bearingJson.substr(0, bearingJson.find(",\"long_path\""));  // {"azimuth":38.4...
  const CalcResult json = Call({"call", "DL1ABC", "--from", "EL29", "--json"});
  EXPECT_NE(json.out.find(azimuth.substr(1)), std::string::npos) << json.out << " / " << azimuth;
}

TEST(CalcCall, NoEntityIsStatus1AndBadInputStatus2) {
  const CalcResult mm = Call({"call", "G4ABC/MM"});
  EXPECT_EQ(mm.status, 1);
  EXPECT_EQ(mm.out, "");
  EXPECT_EQ(mm.err, "kestrel-calc: call: G4ABC/MM is maritime mobile and belongs to no DXCC entity.\n");
  for (const char* bad : {"DL 1ABC", "/DL1ABC", "DL1ABC/", "A/B/C", "\xE2\x82\xAC", "N0", "AB12CD34EF56GH78IJ90"}) {
    const CalcResult r = Call({"call", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.out, "") << bad;
    EXPECT_EQ(r.err.rfind("kestrel-calc: call: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(Call({"call", "DL1ABC", "--from", "ZZ99"}).status, 2);
  EXPECT_EQ(Call({"bearing", "EL29", "JN58", "--cty", "x"}).status, 2) << "--cty belongs to call";
}

TEST(CalcCall, BatchAnswersEveryLine) {
  const CalcResult r = Call({"call", "--batch"}, "dl1abc\r\nG4ABC/MM\nVP2E/K1ABC\n\n9A1A/3");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "Fed. Rep. of Germany prefix DL dxcc 230 cq 14 itu 28 continent EU lat 51.00 lon 10.00 utc_offset 1\n"
            "error: G4ABC/MM is maritime mobile and belongs to no DXCC entity.\n"
            "Anguilla prefix VP2E dxcc 12 cq 8 itu 11 continent NA lat 18.23 lon -63.00 utc_offset -4\n"
            "error: No call sign was given.\n"
            "Croatia prefix 9A dxcc 497 cq 15 itu 28 continent EU lat 45.18 lon 15.30 utc_offset 1\n");
  EXPECT_EQ(r.err, "kestrel-calc: call --batch: 2 of 5 lines failed (the first is line 2)\n");
}

// With --json every line names its call, results and errors alike (trimmed and upper-cased,
// a long line by its beginning), so that answers can be joined to calls without counting.
TEST(CalcCall, JsonBatchLinesNameTheirCall) {
  const std::string longLine(100, 'k');
  const CalcResult r = Call({"call", "--batch", "--json"}, " g4abc/mm \nW1AW\nn0\n\n" + longLine + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "{\"call\":\"G4ABC/MM\",\"error\":\"G4ABC/MM is maritime mobile and belongs to no DXCC entity.\"}\n"
            "{\"call\":\"W1AW\",\"entity\":\"United States\",\"prefix\":\"K\",\"dxcc\":291,\"cq\":5,\"itu\":8,"
            "\"continent\":\"NA\",\"lat\":37.60,\"lon\":-91.87,\"utc_offset\":-5}\n"
            "{\"call\":\"N0\",\"error\":\"\\\"N0\\\" is not a call sign: it does not have the shape of one (a prefix, "
            "a digit and a suffix, as in W1AW, 9A1A or 2E0ABC).\"}\n"
            "{\"call\":\"\",\"error\":\"No call sign was given.\"}\n"
            "{\"call\":\"" + std::string(64, 'K') + "...\",\"error\":\"\\\"" + std::string(32, 'k') +
                "\\\"... is too long for a call sign (at most 32 characters).\"}\n");
}

TEST(CalcCall, TheCountryFileInUse) {
  const CalcResult help = Call({"call", "--help"});
  EXPECT_NE(help.out.find("Country file in use: cty.dat of 2026-05-30 (VER20260530), " KESTREL_DATA_DIR "/cty.dat\n"
                          "The shipped country file is written from AD1C's comma-separated form"),
            std::string::npos) << help.out;
  // A file given with --cty that cannot be read: said, and the shipped one answers.
  const CalcResult missing = Call({"call", "DL1ABC", "--cty", "/nonexistent/cty.dat"});
  EXPECT_EQ(missing.status, 0);
  EXPECT_NE(missing.err.find("The country file \"/nonexistent/cty.dat\" cannot be used: Cannot open file"),
            std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("The shipped one is used."), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out.substr(0, 20), "Fed. Rep. of Germany");
  // A file of one's own with a broken line: the line is named, the rest used.
  const auto path = std::filesystem::temp_directory_path() / ("kestrel_cty_" + std::to_string(::getpid()) + ".dat");
  std::ofstream(path) << "Somewhere:                14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
                         "    DL;\nbroken\n";
  const CalcResult own = Call({"call", "DL1ABC", "--cty", path.string()});
  EXPECT_EQ(own.out.substr(0, 9), "Somewhere");
  const std::string ownHelp = Call({"call", "--help", "--cty", path.string()}).out;
  EXPECT_NE(ownHelp.find("Country file in use: cty.dat of unknown date, " + path.string() + "\n"), std::string::npos) << ownHelp;
  EXPECT_EQ(ownHelp.find("comma-separated"), std::string::npos) << "nothing is known of the form of one's own file";
  EXPECT_NE(own.err.find(path.string() + ", line 3"), std::string::npos) << own.err;
  // An entity the program has no DXCC number for: said as such, not as a number.
  std::ofstream(path) << "Nowhere:                  14:  28:  EU:   51.00:   -10.00:    -1.0:  Q9Q:\n    Q9;\n";
  EXPECT_EQ(Call({"call", "Q9ABC", "--cty", path.string()}).out.substr(0, 27), "Nowhere prefix Q9Q dxcc - c");
  EXPECT_NE(Call({"call", "Q9ABC", "--cty", path.string(), "--json"}).out.find("\"prefix\":\"Q9Q\",\"dxcc\":null,"),
            std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Two folders, as an installed kestrel-calc has them: the shipped file in the data folder, the
// user's in their own; the one with the newer =VER entry answers, an older one of the user's
// is left aside. The user's file is the shipped one with one more entity, whose only entry is
// the exact call DL1ABC.
TEST(CalcCall, TheNewerOfTheShippedAndTheUsersCountryFileAnswers) {
  const auto dir = std::filesystem::temp_directory_path() / ("kestrel_cty_user_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ifstream in(std::string(KESTREL_DATA_DIR) + "/cty.dat", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  struct Case { const char* version; const char* entity; } cases[] = {
      {"=VER20250101", "Fed. Rep. of Germany"},
      {"=VER20270101", "Kestrel Test Land"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string users = shipped;
    users.replace(users.find("=VER20260530"), 12, c.version);
    users += "Kestrel Test Land:        14:  28:  EU:   50.00:   -20.00:    -1.0:  KT0:\n    =DL1ABC;\n";
    std::ofstream(dir / "cty.dat", std::ios::binary) << users;
    const CalcFolders installed{KESTREL_DATA_DIR, dir.string(), false};
    const CalcResult r = RunCalc({"call", "DL1ABC"}, {}, installed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, std::string(c.entity).size()), c.entity) << r.out;
    const std::string used = std::string(c.entity) == "Kestrel Test Land" ? (dir / "cty.dat").string()
                                                                            : KESTREL_DATA_DIR "/cty.dat";
    const CalcResult help = RunCalc({"call", "--help"}, {}, installed);
    EXPECT_NE(help.out.find("Country file in use: cty.dat of "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(", " + used + "\n"), std::string::npos) << help.out;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrel
