// The rotator in the windows, against the real Hamlib daemon: the asynchronous link, the turn
// button, the antenna's needle and the status panel of the main window, and the Rotator
// window with kestrel.ini.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compass/compass_geometry.h"
#include "rotator/rotator_window.h"
#include "support/program_fixture.h"
#include "support/rotctld.h"

namespace kestrel::testing {
namespace {

RotatorSettings On(const std::string& address, double offset = 0) {
  RotatorSettings s;
  s.enabled = true;
  std::string why;
  EXPECT_TRUE(ReadRotatorAddress(address, s.address, why)) << why;
  s.offset = offset;
  return s;
}

// The angle between two directions, the short way round.
double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

TEST(RotatorLinkUi, TurnsAndFollowsTheAntennaWithoutBlocking) {
  Rotctld daemon;
  RotatorLink link;
  int changes = 0;
  QObject::connect(&link, &RotatorLink::changed, [&] { ++changes; });
  link.Configure(On(daemon.address(), 10));
  EXPECT_EQ(link.StatusText(), "connecting to " + daemon.address());
  ASSERT_TRUE(QTest::qWaitFor([&] { return link.Antenna().has_value(); }, 3000)) << link.StatusText();
  EXPECT_NEAR(*link.Antenna(), 10.0, 0.01);
  EXPECT_EQ(link.StatusText(), "at 10.0");
  link.TurnTo(13);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link.Turning(); }, 3000)) << link.StatusText();
  EXPECT_EQ(link.StatusText(), "turning to 13.0");
  // Followed at least twice a second while it turns.
  const int before = changes;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !link.Turning(); }, 4000)) << link.StatusText();
  EXPECT_GE(changes - before, 2);
  EXPECT_NEAR(*link.Antenna(), 13.0, 1.0);
  EXPECT_EQ(link.StatusText().substr(0, 3), "at ");

  link.Configure(RotatorSettings{});  // off: nothing is shown
  EXPECT_FALSE(link.Antenna());
  EXPECT_EQ(link.StatusText(), "");
}

TEST(RotatorLinkUi, UnreachableRotatorsAreSaidInTimeAndTheEventLoopRuns) {
  const std::string closed = "127.0.0.1:" + std::to_string(FreePort());
  SilentPort silent;
  struct Case {
    std::string address, words;
    int withinMs;
  } cases[] = {
      {closed, "nothing answers at " + closed + " (connection refused): is rotctld running?", 1500},
      {silent.address(), "no answer from the rotator at " + silent.address() + " within 3 s", 4500},
  };
  for (const Case& c : cases) {
    RotatorLink link;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    link.Configure(On(c.address));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.Failed(); }, c.withinMs)) << c.address;
    EXPECT_EQ(link.StatusText(), c.words);
    EXPECT_FALSE(link.Antenna());
    // The window's clock ticked all along: nothing waited on the network.
    EXPECT_GE(ticks, static_cast<int>(clock.elapsed() / 50) / 2) << c.address;
  }
}

class RotatorProgram : public ProgramFixture {
 protected:
  void WriteIni(const std::string& address, bool enabled = true) {
    WriteFile("kestrel.ini", "[Rotator]\nenabled=" + std::string(enabled ? "true" : "false") +
                                 "\nhost=127.0.0.1\nport=" + address.substr(address.rfind(':') + 1) + "\n");
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream f(folder / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Clicks the turn button, with Shift for the long path.
  void ClickTurn(MainWindow& w, bool shift = false) {
    QTest::mouseClick(w.TurnButton, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
  }
};

TEST_F(RotatorProgram, TheTurnButtonTurnsToTheHeadingShownAndStops) {
  Rotctld daemon;
  WriteIni(daemon.address());
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.AntennaNeedle->visible(); }, 3000));
  EXPECT_EQ(w.StatusBar->panelCount(), 3);
  EXPECT_EQ(w.StatusBar->panelWidth(0), 240);
  EXPECT_EQ(w.StatusBar->panelText(2), "at 0.0");

  ClickTurn(w);  // nothing shown yet
  EXPECT_EQ(w.StatusBar->panelText(2), "no heading shown to turn to");

  // A place 3 degrees east of north of home: the dummy gets there in half a second.
  AimAt(30.18, -94.41, "North");
  const double heading = *Aimed().Heading(false);
  ClickTurn(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Turning(); }, 3000));
  EXPECT_EQ(w.TurnButton->text(), "Stop");
  EXPECT_EQ(w.StatusBar->panelText(2), "turning to " + FormatHeading(heading));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !program->rotator().Turning(); }, 4000));
  EXPECT_EQ(w.TurnButton->text(), "Turn");
  EXPECT_NEAR(*w.AntennaNeedle->direction(), heading, 1.0);
  EXPECT_EQ(w.StatusBar->panelText(2).substr(0, 3), "at ");

  // Shift: the long path, then a click while it turns stops it.
  ClickTurn(w, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Turning(); }, 3000));
  EXPECT_EQ(w.StatusBar->panelText(2), "turning to " + FormatHeading(LongPathOf(heading)));
  // Stopped once the antenna has moved on from where it was (either way round).
  const double from = *w.AntennaNeedle->direction();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AngleBetween(*w.AntennaNeedle->direction(), from) > 2; }, 3000));
  ClickTurn(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !program->rotator().Turning(); }, 3000));
  const double stopped = *w.AntennaNeedle->direction();
  EXPECT_GT(std::fabs(stopped - LongPathOf(heading)), 90.0) << "stopped short";
  EXPECT_EQ(w.StatusBar->panelText(2).substr(0, 11), "stopped at ");
  EXPECT_TRUE(doubles.messages->shown.empty());

  // The daemon goes away: the needle goes, the status says so.
  daemon.Kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.AntennaNeedle->visible(); }, 5000));
  EXPECT_NE(w.StatusBar->toolTip().toStdString().find(daemon.address()), std::string::npos)
      << w.StatusBar->toolTip().toStdString();
  // Words longer than the panel are cut with "...", the whole in the hint.
  const std::string panel = w.StatusBar->panelText(2), whole = w.StatusBar->toolTip().toStdString();
  ASSERT_GT(whole.size(), panel.size());
  EXPECT_EQ(panel.substr(panel.size() - 3), "...") << panel;
  EXPECT_EQ(whole.rfind(panel.substr(0, panel.size() - 3), 0), 0u) << panel << " | " << whole;
}

// Where the needle is drawn in the compass picture: the direction from the dial's centre to the
// needle's knob, found by its navy pixels beyond the arrow's circle (radius 90), where nothing
// else is navy; none when no knob is drawn.
std::optional<double> DrawnNeedle(MainWindow& w) {
  const QImage shot = w.CompassPanel->render();
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, y) != qRgb(0, 0, 128)) continue;
      const double dx = x - kCompassCentreX, dy = y - kCompassCentreY;
      const double r = std::hypot(dx, dy);
      if (r < 96 || r > 104) continue;
      sumX += dx;
      sumY += dy;
      ++count;
    }
  if (count < 5) return std::nullopt;
  const double degrees = std::atan2(sumX, -sumY) * 180 / 3.14159265358979323846;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Where the rotator points, asked with Hamlib's own client: rotctl -m 2 (the network rotator).
double HamlibPosition(const Rotctld& daemon) {
  QProcess rotctl;
  rotctl.start("rotctl", {"-m", "2", "-r", QString::fromStdString(daemon.address()), "p"});
  EXPECT_TRUE(rotctl.waitForFinished(5000)) << "rotctl (Debian libhamlib-utils) did not answer";
  const QString answer = QString::fromLatin1(rotctl.readAllStandardOutput());
  bool ok = false;
  const double azimuth = answer.section('\n', 0, 0).trimmed().toDouble(&ok);
  EXPECT_TRUE(ok) << "rotctl said: " << answer.toStdString();
  return azimuth;
}

// The needle is drawn where Hamlib's own client says the rotator points, plus the antenna's
// offset: at rest, after a turn, and after Stop in the middle of one.
TEST_F(RotatorProgram, TheNeedleIsDrawnWhereHamlibSaysTheAntennaPointsPlusTheOffset) {
  Rotctld daemon;
  const double offset = 30;
  WriteFile("kestrel.ini", "[Rotator]\nenabled=true\nhost=127.0.0.1\noffset=30\nport=" +
                               std::to_string(daemon.port()) + "\n");
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  // The needle as drawn comes to the direction Hamlib gives, plus the offset, within 2 degrees.
  auto drawnAtHamlib = [&](const char* when) {
    const double expected = HamlibPosition(daemon) + offset;
    EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnNeedle(w) && AngleBetween(*DrawnNeedle(w), expected) < 2; }, 4000))
        << when << ": drawn at " << DrawnNeedle(w).value_or(-1) << ", Hamlib says " << expected - offset
        << " and the offset is " << offset;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.AntennaNeedle->visible(); }, 3000));
  drawnAtHamlib("at rest");

  AimAt(29.30 + 3, -94.78 + 3, "North-east");  // about 40 degrees: the rotator turns to about 10
  ClickTurn(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Turning(); }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !program->rotator().Turning(); }, 5000));
  EXPECT_NEAR(HamlibPosition(daemon) + offset, *Aimed().Heading(false), 1.0) << "the turn allowed for the offset";
  drawnAtHamlib("after the turn");

  ClickTurn(w, true);  // the long path, about 220: far enough to be stopped on the way
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Turning(); }, 3000));
  const double from = *w.AntennaNeedle->direction();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AngleBetween(*w.AntennaNeedle->direction(), from) > 5; }, 3000));
  ClickTurn(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !program->rotator().Turning(); }, 3000));
  drawnAtHamlib("after Stop");
  EXPECT_GT(AngleBetween(*DrawnNeedle(w), *Aimed().Heading(true)), 60) << "stopped on the way";
}

TEST_F(RotatorProgram, OffTheMainWindowIsAsDescribedAndTheButtonOpensTheRotatorWindow) {
  MainWindow& w = Start();
  EXPECT_EQ(w.StatusBar->panelCount(), 2);
  EXPECT_EQ(w.StatusBar->panelWidth(0), 390);
  EXPECT_FALSE(w.AntennaNeedle->visible());
  ClickTurn(w);
  ASSERT_EQ(doubles.modal->shownTitles.size(), 1u);
  EXPECT_EQ(doubles.modal->shownTitles[0], "Rotator");
  EXPECT_FALSE(std::filesystem::exists(folder / "kestrel.ini")) << "nothing is written unasked";
}

TEST_F(RotatorProgram, TheRotatorWindowChecksSavesAndAppliesItsSettings) {
  Rotctld daemon;
  WriteFile("prefs.kestrel", D("0110000001000000001\r\nW°94.47\r\nN°29.18\r\n-6\r\n4\r\n"));
  const std::string prefs = ReadFile("prefs.kestrel");
  MainWindow& w = Start();
  RotatorWindow& r = *windows().Rotator;
  const std::string port = daemon.address().substr(daemon.address().rfind(':') + 1);
  struct Bad {
    const char* host;
    std::string port;
    const char* offset;
    const char* message;
  } bad[] = {
      {"shack pi", port, "0", "Host: the host may hold letters, digits, \".\", \"-\" and \"_\" only"},
      {"127.0.0.1", "45330000", "0", "Port: the port must be a number from 1 to 65535"},
      {"127.0.0.1", port, "5,5", "Offset: the offset must be degrees from -360 to 360"},
  };
  for (const Bad& b : bad) {
    doubles.messages->shown.clear();
    r.EnabledBox->setChecked(true);
    r.HostEdit->setText(b.host);
    r.PortEdit->setText(QString::fromStdString(b.port));
    r.OffsetEdit->setText(b.offset);
    r.SaveButtonClick();
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << b.message;
    EXPECT_EQ(doubles.messages->shown[0].text.toStdString(), b.message);
    EXPECT_FALSE(program->rotator().Enabled());
    EXPECT_FALSE(std::filesystem::exists(folder / "kestrel.ini"));
  }
  doubles.messages->shown.clear();
  r.OffsetEdit->setText("-2.5");
  r.SaveButtonClick();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(ReadFile("kestrel.ini"),
            "[Rotator]\nenabled=true\nhost=127.0.0.1\noffset=-2.5\nport=" + port + "\n");  // QSettings sorts the keys
  EXPECT_EQ(ReadFile("prefs.kestrel"), prefs) << "the preferences file keeps its five lines";
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.AntennaNeedle->visible(); }, 3000));
  EXPECT_NEAR(*w.AntennaNeedle->direction(), 357.5, 0.01);
  EXPECT_EQ(r.StatusLabel->text().toStdString(), "at 357.5 (range -180.0 to 450.0)");

  // Started again, the program reads the settings back.
  program.reset();
  MainWindow& again = Start();
  EXPECT_EQ(program->rotator().settings(), On(daemon.address(), -2.5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return again.AntennaNeedle->visible(); }, 3000));
}

TEST_F(RotatorProgram, ABrokenSettingsFileIsSaidAndLosesNothing) {
  const std::string broken = "[Rotator]\nenabled=yes\nport=http\noffset=12\nhost=10.0.0.9\n[Rotator\nnot a setting\n";
  WriteFile("kestrel.ini", broken);
  Start();
  QApplication::processEvents();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  const std::string said = doubles.messages->shown[0].text.toStdString();
  for (const char* part : {"kestrel.ini, the rotator's settings:", "some lines cannot be read as settings",
                           "enabled=yes: it must be true or false; false is used",
                           "port=http: the port must be a number from 1 to 65535; 4533 is used"})
    EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
  const RotatorSettings s = program->rotator().settings();
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.address.host, "10.0.0.9");
  EXPECT_EQ(s.address.port, 4533);
  EXPECT_EQ(s.offset, 12);
  EXPECT_EQ(ReadFile("kestrel.ini"), broken) << "reading changes nothing";

  // Saving keeps the broken file whole beside the new one.
  doubles.messages->shown.clear();
  windows().Rotator->SaveButtonClick();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text.toStdString(),
            "kestrel.ini had lines that could not be read: the whole file is kept as kestrel.ini.bad");
  EXPECT_EQ(ReadFile("kestrel.ini.bad"), broken);
  const std::string path = (folder / "kestrel.ini").string();
  const SettingsStore again(path, path);
  EXPECT_TRUE(again.FileProblems().empty());
  std::vector<std::string> problems;
  EXPECT_EQ(ReadRotatorSettings(again.Read(kRotatorGroup), problems), s) << ReadFile("kestrel.ini");
  EXPECT_TRUE(problems.empty());
}

// Values no setting can have are refused and said, each shown readably: a NUL inside a value
// (as "?"), a host name of two million characters (cut, with its length).
TEST_F(RotatorProgram, ValuesNoSettingCanHaveAreSaidReadably) {
  WriteFile("kestrel.ini", std::string("[Rotator]\nenabled=tr\0ue\nhost=", 29) + std::string(2'000'000, 'a') +
                               "\nport=4533\noffset=1\n");
  Start();
  QApplication::processEvents();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  const std::string said = doubles.messages->shown[0].text.toStdString();
  EXPECT_NE(said.find("enabled=tr?ue: it must be true or false; false is used"), std::string::npos) << said;
  EXPECT_NE(said.find("host=" + std::string(60, 'a') + "... (2000000 characters): the host is 2000000 characters "
                      "long; a host name has at most 253; 127.0.0.1 is used"),
            std::string::npos)
      << said.substr(0, 400);
  EXPECT_LT(said.size(), 1000u);
  const RotatorSettings s = program->rotator().settings();
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.address.host, "127.0.0.1");
  EXPECT_EQ(s.offset, 1);
}

TEST(SettingsStoreUi, AFileThatCannotBeWrittenIsSaid) {
  // A folder in the settings file's place: neither read nor written, whoever runs the test.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrel_ini_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "kestrel.ini");
  const std::string path = (folder / "kestrel.ini").string();
  SettingsStore store(path, path);
  EXPECT_TRUE(store.Read(kRotatorGroup).empty());
  std::string why, note;
  EXPECT_FALSE(store.Write(kRotatorGroup, RotatorSettingsGroup(On("127.0.0.1:4533")), why, note));
  EXPECT_EQ(why, "kestrel.ini cannot be written in " + folder.string() + "; the settings hold until Kestrel ends");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kestrel::testing
