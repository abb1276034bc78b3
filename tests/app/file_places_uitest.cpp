// An installed program: the place file and the country file read from the data folder, the
// user's files (prefs.kestrel, tms.kestrel, kestrel.ini) read from and written to the user's
// folder, never the data folder; the About window names both folders.
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <QTest>

#include "clocks/clocks_window.h"
#include "pictures/about_window.h"
#include "rotator/rotator_window.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InstalledProgram : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();  // the data folder: `folder`, with states.txt
    user = folder / "config" / "kestrel";
    std::filesystem::create_directories(user);
    doubles = InstallServiceDoubles(FilePlaces{folder.string(), user.string(), false});
  }
  void WriteUserFile(const std::string& name, const std::string& bytes) {
    std::ofstream(user / name, std::ios::binary) << bytes;
  }
  std::filesystem::path user;
};

// The shipped country file with its date replaced and one more entity, whose only entry is the
// exact call DL1ABC (an exact call decides before any prefix).
std::string UsersCountryFile(std::string shipped, const std::string& version) {
  const size_t ver = shipped.find("=VER20260530");
  EXPECT_NE(ver, std::string::npos);
  shipped.replace(ver, 12, version);
  return shipped + "Kestrel Test Land:        14:  28:  EU:   50.00:   -20.00:    -1.0:  KT0:\n    =DL1ABC;\n";
}

TEST_F(InstalledProgram, ReadsDataFromTheDataFolderAndKeepsTheUsersFilesInTheirFolder) {
  std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/cty.dat", folder / "cty.dat");
  // The user's own files, and stale ones in the data folder that must not be taken.
  const std::string prefs = D("0110000001000000001\r\nW°94.47\r\nN°29.18\r\n-6\r\n1\r\n");
  WriteUserFile("prefs.kestrel", prefs);
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nE°25.00\r\nN°70.00\r\n2\r\n0\r\n"));
  WriteUserFile("kestrel.ini", "[Rotator]\nenabled=false\nhost=10.0.0.7\noffset=1.5\nport=4533\n");

  MainWindow& w = Start();
  Activate(w);
  EXPECT_TRUE(doubles.messages->shown.empty()) << doubles.messages->shown[0].text.toStdString();
  EXPECT_EQ(w.CountryFirstEntries, std::vector<std::string>{D("Malta 1A0  (N°35.53\\E°14.30)")}) << "the data folder's place file";
  EXPECT_NEAR(Station().RequirePosition().latNorthDeg, 29.3, 0.01) << "the user's prefs.kestrel (N°29.18 is 29.3°), not the data folder's";
  EXPECT_EQ(windows().Rotator->HostEdit->text(), "10.0.0.7");

  // The About window names both folders and the country file in use.
  AboutWindow& a = *windows().About;
  a.show();
  MakeActive(&a);
  EXPECT_EQ(a.FoldersLabel->toolTip().toStdString(), "Your files: " + user.string() + "  Data: " + folder.string());
  EXPECT_TRUE(a.FilesLabel->toolTip().section('\n', 0, 0).endsWith(QString::fromStdString((folder / "cty.dat").string())))
      << a.FilesLabel->toolTip().toStdString();
  a.OkButton->click();

  // Everything the program writes goes to the user's folder.
  ClocksWindow& clocks = *windows().Clocks;
  clocks.InitializeParameters(ClockParameters::Update);
  RotatorWindow& r = *windows().Rotator;
  r.EnabledBox->setChecked(false);
  r.HostEdit->setText("10.0.0.8");
  r.SaveButtonClick();
  w.close();
  EXPECT_EQ(ReadAll(user / "prefs.kestrel"), prefs);
  EXPECT_TRUE(std::filesystem::exists(user / "tms.kestrel"));
  EXPECT_NE(ReadAll(user / "kestrel.ini").find("host=10.0.0.8"), std::string::npos) << ReadAll(user / "kestrel.ini");
  for (const char* name : {"tms.kestrel", "kestrel.ini"})
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name << " written into the data folder";
  EXPECT_EQ(ReadAll(folder / "prefs.kestrel"), D("0000000000000000000\r\nE°25.00\r\nN°70.00\r\n2\r\n0\r\n"));
}

// The shipped country file in the data folder and one of the user's, in which DL1ABC belongs
// to a made-up entity: the one with the newer =VER entry is used, by the Call box and as the
// About window names it; an older one of the user's is left aside.
TEST_F(InstalledProgram, TheNewerOfTheShippedAndTheUsersCountryFileIsUsed) {
  const std::string shipped = ReadAll(std::string(KESTREL_DATA_DIR) + "/cty.dat");
  struct Case { const char* version; bool usersWins; } cases[] = {
      {"=VER20250101", false},  // older than the shipped VER20260530
      {"=VER20270101", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    WriteFile("cty.dat", shipped);
    WriteUserFile("cty.dat", UsersCountryFile(shipped, c.version));
    MainWindow& w = Start();
    SetHome("N°29.18", "W°94.47");
    w.CallBox->setText("DL1ABC");
    QTest::keyClick(w.CallBox, Qt::Key_Return);
    // Which file is used is said once, as the country file is first read.
    ASSERT_EQ(doubles.messages->shown.size(), 1u);
    const char* said = c.usersWins ? "is used, as it is newer than the shipped one"
                                   : "is not used: it is not newer than the shipped one";
    EXPECT_TRUE(doubles.messages->shown[0].text.contains(said)) << doubles.messages->shown[0].text.toStdString();
    const std::string status = w.StatusBar->panelText(0);
    const char* entity = c.usersWins ? "DL1ABC  Kestrel Test Land" : "DL1ABC  Fed. Rep. of Germany";
    EXPECT_NE(status.find(entity), std::string::npos) << status;
    AboutWindow& a = *windows().About;
    a.show();
    MakeActive(&a);
    const std::string files = a.FilesLabel->toolTip().section('\n', 0, 0).toStdString();
    const std::filesystem::path used = c.usersWins ? user / "cty.dat" : folder / "cty.dat";
    EXPECT_EQ(files.substr(files.size() - used.string().size()), used.string()) << files;
    EXPECT_NE(files.find(c.usersWins ? "VER20270101" : "VER20260530"), std::string::npos) << files;
    a.OkButton->click();
    program.reset();
    doubles.messages->shown.clear();
  }
}

}  // namespace
}  // namespace kestrel::testing
