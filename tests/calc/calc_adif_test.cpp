// kestrel-calc adif: a log lacking everything filled, a complete one passed through byte for
// byte, the forms converted and back, --check on planted faults, broken logs read as far as
// they go, and the command line's mistakes.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/adif_log.h"
#include "calc/calc_commands.h"
#include "support/calc_expect.h"
#include "support/calc_program.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
// Both folders are the shipped data folder, so every command in these tests reads the shipped
// country file.
const CalcFolders kData{KESTREL_DATA_DIR, KESTREL_DATA_DIR};

class CalcAdif : public ::testing::Test {
 protected:
  // Each test works in its own folder under the temporary directory.
  void SetUp() override {
    // The folder name joins the process id and the test's name, so two runs at once, or two tests
    // of one run, never write into the same files.
    dir = fs::temp_directory_path() /
          ("kestrel_adif_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes what a run with the same process id may have left behind when it
    // stopped before TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before its path is handed to a command. Binary mode keeps "\r\n" line ends
  // exactly as given.
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

// The subcommand name is put in front of the caller's arguments, and no standard input is given.
CalcResult Adif(std::vector<std::string> args) {
  args.insert(args.begin(), "adif");
  return RunCalc(args, {}, kData);
}

using Read = testing::AdifLog;
// Logs are read as ADI unless a test asks for AdifFormat::Adx, as the XML round trip does.
Read ReadLog(const std::string& bytes, AdifFormat format = AdifFormat::Adi) { return testing::ReadAdifLog(bytes, format); }
std::string Fields(const AdifRecord& r) { return testing::AdifFields(r); }

// The eight fields that a fill with no --fill is expected to add to every record, in the order the
// summary line names them.
const char* const kFilled[] = {"DXCC", "COUNTRY", "CQZ", "ITUZ", "CONT", "LAT", "LON", "DISTANCE"};

// The records differ in how much they give. The first has a GRIDSQUARE and an application field,
// the second has lowercase tags and a user field declared in the header, and the third has only
// MY_GRIDSQUARE. All three are still expected to be filled. The preamble before the header and the
// CRLF line ends must survive too.
const char* const kBare =
    "Exported by a logger\r\n"
    "<ADIF_VER:5>3.1.6 <PROGRAMID:5>N1MM+ <PROGRAMVERSION:3>1.0 <USERDEF1:4:N>EPC <EOH>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20240101 <BAND:3>20m <GRIDSQUARE:6>JO62QM <App_N1MM_Exch:3>599 <EOR>\r\n"
    "<CALL:6>JA1XYZ <QSO_DATE:8>20240102 <band:3>40M <EPC:2>12 <eor>\r\n"
    "<CALL:5>VK2AB <QSO_DATE:8>20240103 <MY_GRIDSQUARE:4>FN42 <EOR>\r\n";

TEST_F(CalcAdif, FillsEveryMissingFieldThenHasNothingLeftToFill) {
  const std::string bare = Put("bare.adi", kBare);
  const CalcResult filled = Adif({bare, "--from", "FN31pr"});
  ASSERT_EQ(filled.status, 0) << filled.err;
  // The summary goes to standard error, so standard output carries only the log.
  EXPECT_EQ(filled.err, "kestrel-calc: adif: 3 records; filled DXCC 3, COUNTRY 3, CQZ 3, ITUZ 3, CONT 3, LAT 3, LON 3, "
                        "DISTANCE 3\n");
  const Read out = ReadLog(filled.out);
  ASSERT_EQ(out.records.size(), 3u);
  EXPECT_TRUE(out.problems.empty());
  for (const AdifRecord& r : out.records)
    for (const char* name : kFilled) EXPECT_NE(r.Get(name), nullptr) << name << " in record " << r.number;
  // The header is Kestrel's now, the rest as it was.
  EXPECT_EQ(*out.header.fields.Get("PROGRAMID"), "Kestrel");
  EXPECT_EQ(*out.header.fields.Get("ADIF_VER"), "3.1.6");
  // Everything before PROGRAMID is byte for byte the input, preamble included.
  EXPECT_EQ(filled.out.substr(0, filled.out.find("<PROGRAMID")), "Exported by a logger\r\n<ADIF_VER:5>3.1.6 ");
  // New fields are added after a record's own fields, just before its <EOR>, starting with DXCC.
  EXPECT_NE(filled.out.find("<USERDEF1:4:N>EPC <EOH>\r\n<CALL:6>DL1ABC <QSO_DATE:8>20240101 <BAND:3>20m "
                            "<GRIDSQUARE:6>JO62QM <App_N1MM_Exch:3>599 <DXCC:3>230 "),
            std::string::npos)
      << filled.out;
  EXPECT_NE(filled.out.find("<band:3>40M <EPC:2>12 <DXCC:3>339 "), std::string::npos);
  EXPECT_NE(filled.out.find(" <eor>\r\n<CALL:5>VK2AB"), std::string::npos) << "line ends and case kept";

  // A second pass has nothing to do: the same bytes.
  const CalcResult again = Adif({Put("filled.adi", filled.out), "--from", "FN31pr"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, filled.out);
  EXPECT_EQ(again.err, "kestrel-calc: adif: 3 records; nothing to fill\n");
}

// Every fillable field is already present, even with values no entity has (dxcc 999, Mars).
// Without --overwrite none of them is rewritten, so the output must equal the input, along with
// the lowercase tag, the LF ends and the words after the last record.
TEST_F(CalcAdif, ACompleteLogOfAnotherProgramComesOutTheSame) {
  const std::string complete =
      "<ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger <EOH>\n"
      "<CALL:6>DL1ABC <dxcc:3>999 <COUNTRY:4>Mars <CQZ:2>40 <ITUZ:2>90 <CONT:2>AN <LAT:11>N000 00.000 "
      "<LON:11>E000 00.000 <DISTANCE:1>1 <EOR>\n"
      "<CALL:4>W1AW <DXCC:3>291 <COUNTRY:24>UNITED STATES OF AMERICA <CQZ:1>5 <ITUZ:1>8 <CONT:2>NA "
      "<LAT:11>N041 42.875 <LON:11>W072 43.625 <DISTANCE:5>100.0 <EOR>\n"
      "trailing words\n";
  const CalcResult r = Adif({Put("complete.adi", complete), "--from", "FN31pr"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, complete);
  // The same through standard input of the real program, and into a file.
  const std::string outPath = (dir / "out.adi").string();
  // "-" makes the program read the log from this descriptor. Both of the other descriptors go to
  // /dev/null, since the filled log is expected in the --out file.
  const int in = ::open((dir / "complete.adi").c_str(), O_RDONLY), err = ::open("/dev/null", O_WRONLY);
  EXPECT_EQ(testing::RunCalcProgram({"adif", "-", "--from", "FN31pr", "--out", outPath}, in, err, err), 0);
  ::close(in);
  ::close(err);
  EXPECT_EQ(Slurp(outPath), complete);
}

TEST_F(CalcAdif, OverwriteLongPathAndChosenFields) {
  const std::string log = Put("log.adi", "<CALL:6>JA1XYZ <GRIDSQUARE:4>PM95 <CQZ:2>40 <EOR>\n");
  // Field names are taken in either case, here "ant_az" and "cqz".
  const CalcResult chosen = Adif({log, "--from", "FN42", "--fill", "ant_az,cqz", "--long-path"});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  // The first 46 characters are the record as given, 15 + 19 + 10 for its three fields, then "<A"
  // of the first added field. So the present CQZ 40 was left alone.
  EXPECT_EQ(chosen.out.substr(0, 46), "<CALL:6>JA1XYZ <GRIDSQUARE:4>PM95 <CQZ:2>40 <A") << "CQZ kept: present";
  EXPECT_NE(chosen.out.find(" <ANT_PATH:1>L <EOR>"), std::string::npos) << chosen.out;
  // DISTANCE was not chosen with --fill, so it is not added.
  EXPECT_EQ(chosen.out.find("DISTANCE"), std::string::npos);
  const CalcResult over = Adif({log, "--from", "FN42", "--fill", "CQZ", "--overwrite"});
  // With --overwrite the CQZ value is replaced where it stands, 40 becoming 25, and nothing else
  // is added.
  EXPECT_EQ(over.out, "<CALL:6>JA1XYZ <GRIDSQUARE:4>PM95 <CQZ:2>25 <EOR>\n");
}

TEST_F(CalcAdif, FormsConvertBothWaysWithTheSameRecords) {
  const std::string filled = Adif({Put("bare.adi", kBare), "--from", "FN31pr"}).out;
  const std::string adi = Put("filled.adi", filled), adx = (dir / "log.adx").string(), back = (dir / "back.adi").string();
  // The .adx name of the --out file chooses the XML form, and reading log.adx back below takes it
  // as input.
  ASSERT_EQ(Adif({adi, "--from", "FN31pr", "--out", adx}).status, 0);
  const std::string xml = Slurp(adx);
  // rfind at position 0 checks that the file starts with "<?xml".
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml.substr(0, 80);
  // The ADI tag App_N1MM_Exch is split into its program, N1MM, and its field name, EXCH.
  EXPECT_NE(xml.find("<APP PROGRAMID=\"N1MM\" FIELDNAME=\"EXCH\">599</APP>"), std::string::npos)
      << "an application field keeps its program and name";
  ASSERT_EQ(Adif({adx, "--from", "FN31pr", "--out", back}).status, 0);
  const Read before = ReadLog(filled), viaXml = ReadLog(xml, AdifFormat::Adx), after = ReadLog(Slurp(back));
  ASSERT_EQ(before.records.size(), 3u);
  ASSERT_EQ(viaXml.records.size(), 3u);
  ASSERT_EQ(after.records.size(), 3u);
  // Fields are compared record by record after both the ADI-to-ADX trip and the trip back.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Fields(viaXml.records[i]), Fields(before.records[i]));
    EXPECT_EQ(Fields(after.records[i]), Fields(before.records[i]));
  }
}

// Each of the last three records carries one value that differs from the country file. Record 4
// has no ITUZ, and an absent field is not counted as a disagreement.
TEST_F(CalcAdif, CheckFindsPlantedFaultsAndChangesNothing) {
  const std::string bytes =
      "<CALL:6>DL1ABC <DXCC:3>230 <CQZ:2>14 <ITUZ:2>28 <EOR>\n"
      "<CALL:6>DL2ABC <DXCC:3>291 <CQZ:2>14 <ITUZ:2>28 <EOR>\n"
      "<CALL:6>JA1XYZ <DXCC:3>339 <CQZ:2>25 <ITUZ:2>25 <EOR>\n"
      "<CALL:5>W1ABC <DXCC:3>291 <CQZ:1>4 <EOR>\n";
  const std::string path = Put("planted.adi", bytes);
  const CalcResult r = Adif({path, "--check", "--from", "FN42"});
  // Status 1 means at least one record disagrees. Nothing is written to standard output, and the
  // file itself must stay unchanged.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The per-field counts are listed in alphabetical order: CQZ, DXCC, ITUZ.
  EXPECT_EQ(r.err,
            "kestrel-calc: adif: 4 records; 3 disagree (CQZ 1, DXCC 1, ITUZ 1)\n"
            "  record 2 (DL2ABC): DXCC 291 in the log, 230 by the country file\n"
            "  record 3 (JA1XYZ): ITUZ 25 in the log, 45 by the country file\n"
            "  record 4 (W1ABC): CQZ 4 in the log, 5 by the country file\n");
  EXPECT_EQ(Slurp(path), bytes);
  // Only the first record, and no --from: a check needs no home locator.
  const CalcResult clean = Adif({Put("clean.adi", bytes.substr(0, bytes.find('\n') + 1)), "--check"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.err, "kestrel-calc: adif: 1 record; 0 disagree\n");
}

// Each broken log gives status 1 and a message saying what is wrong. Every record that could still
// be read is written, with DXCC filled.
TEST_F(CalcAdif, BrokenLogsSayWhatAndWriteEveryReadableRecord) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> calls;  // the records written
    const char* said;
  } cases[] = {
      {"truncated", "<CALL:4>W1AW <EOR>\n<CALL:5>G4ABC <COMMENT:20>abc", {"W1AW", "G4ABC"},
       "record 2, field COMMENT: its length 20 runs past the end of the file; the field ends there\n"
       "kestrel-calc: adif: record 2: it has no <EOR>: the file ends there"},
      {"a gigabyte", "<CALL:4>W1AW <COMMENT:1000000000>abc <EOR>\n<CALL:5>G4ABC <EOR>\n", {"W1AW", "G4ABC"},
       "record 1, field COMMENT: its length 1000000000 is more than any field has (at most 1 MiB)"},
      // A program given for a log: NUL bytes near its start make it no log at all.
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0<CALL:4>W1AW <EOR>\n", 34), {},
       "binary data (NUL bytes): it is no ADIF log"},
  };
  // With --fill DXCC, each record written must carry DXCC, which the loop below checks.
  for (const Case& c : cases) {
    const CalcResult r = Adif({Put("broken.adi", c.bytes), "--from", "FN42", "--fill", "DXCC"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    const Read out = ReadLog(r.out);
    std::vector<std::string> calls;
    for (const AdifRecord& rec : out.records) {
      calls.push_back(*rec.Get("CALL"));
      EXPECT_NE(rec.Get("DXCC"), nullptr) << c.what;
    }
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

// The same log on the map: a dot a QSO in its band's layer, the legend naming the bands it has.
TEST_F(CalcAdif, AzmapDrawsALogsQsosByBand) {
  // The 20m and 20M records share one layer. JA1XYZ has no BAND, and the 40m layer expected for it
  // can only come from its FREQ. DL2ABC gives LAT/LON instead of a locator. G4ABC has no position
  // at all, which leaves 4 of the 5 on the map.
  const std::string log = Put("log.adi",
                              "<CALL:6>DL1ABC <BAND:3>20m <GRIDSQUARE:4>JO62 <EOR>\n"
                              "<CALL:6>DL2ABC <BAND:3>20M <LAT:11>N048 00.000 <LON:11>E011 00.000 <EOR>\n"
                              "<CALL:6>JA1XYZ <FREQ:6>7.0745 <GRIDSQUARE:4>PM95 <EOR>\n"
                              "<CALL:6>VK2ABC <BAND:5>2190m <GRIDSQUARE:4>QF56 <EOR>\n"
                              "<CALL:5>G4ABC <BAND:3>20m <EOR>\n");
  const CalcResult r = RunCalc({"azmap", "--home", "FN42", "--no-night", "--log", log}, {}, kData);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "kestrel-calc: azmap: 4 of 5 QSOs on the map (the others give no LAT/LON or GRIDSQUARE)\n");
  // Counts the "h0" commands in one layer's path element, taken as one per dot, and gives -1 when
  // the layer is not drawn at all.
  auto dotsOf = [&](const std::string& id) {
    const size_t at = r.out.find("<path id=\"" + id + "\"");
    // The literal is -1L, so both returns are long and the lambda's return type can be deduced.
    if (at == std::string::npos) return -1L;
    const std::string path = r.out.substr(at, r.out.find("/>", at) - at);
    long n = 0;
    // Searching again from i + 2 steps past the match just counted.
    for (size_t i = path.find("h0"); i != std::string::npos; i = path.find("h0", i + 2)) ++n;
    return n;
  };
  EXPECT_EQ(dotsOf("log-20m"), 2);
  EXPECT_EQ(dotsOf("log-40m"), 1);
  EXPECT_EQ(dotsOf("log-other"), 1);  // 2190 m has no colour of its own
  EXPECT_EQ(dotsOf("log-15m"), -1);
  // The legend gives the number of QSOs drawn, 4 not 5, and names only the bands that occur.
  for (const char* legend : {">4 QSOs</text>", ">20m</text>", ">40m</text>", ">other</text>"})
    EXPECT_NE(r.out.find(legend), std::string::npos) << legend;

  // A log that cannot be opened is bad input, status 2. A log that is damaged but readable gives
  // status 1 below.
  const CalcResult missing = RunCalc({"azmap", "--home", "FN42", "--log", (dir / "none.adi").string()}, {}, kData);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("azmap: --log \""), std::string::npos) << missing.err;
  // The one record is cut short inside GRIDSQUARE. What was read of it is still drawn, in the
  // "other" layer since it gives no band.
  const CalcResult cut = RunCalc({"azmap", "--home", "FN42", "--log", Put("cut.adi", "<CALL:4>W1AW <GRIDSQUARE:9>FN31")},
                                 {}, kData);
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("the log: record 1, field GRIDSQUARE: its length 9 runs past the end"), std::string::npos) << cut.err;
  EXPECT_NE(cut.out.find("<path id=\"log-other\""), std::string::npos) << "the QSO read is on the map";
}

TEST_F(CalcAdif, CommandLineMistakesAreOneLine) {
  const std::string log = Put("log.adi", "<CALL:4>W1AW <EOR>\n");
  // Each message must come from ExpectBadInput's check on the command's result. An empty argument
  // list is expected to name only "adif".
  struct Case { std::vector<std::string> args; const char* err; } cases[] = {
      {{log, "--fill", "GRID"}, "adif: --fill: \"GRID\" is none of the fields that can be filled"},
      {{log, "--check", "--out", "x.adi"}, "adif: --check changes nothing: --fill, --overwrite and --out do not go with it"},
      {{log, "--from", "FN4"}, "adif: --from \"FN4\": "},
      {{(dir / "none.adi").string()}, "adif: cannot open \""},
      {{log, "--out", (dir / "no" / "such" / "x.adi").string()}, "adif: cannot write \""},
      {{}, "adif"},
      // Into itself it would be emptied before it is read.
      {{log, "--out", log}, "is the log itself: write the filled log to another file"},
  };
  for (const Case& c : cases) testing::ExpectBadInput(Adif(c.args), c.err);
  // No mistaken command touched the log, not even the one that names it as its own --out.
  EXPECT_EQ(Slurp(log), "<CALL:4>W1AW <EOR>\n") << "the log as it was";
}

}  // namespace
}  // namespace kestrel
