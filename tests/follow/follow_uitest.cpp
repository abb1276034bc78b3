// Following other programs in the windows, with the real programs: WSJT-X 2.6.1 (offscreen,
// sending on a multicast group) aims the main window and the Great Circle Map and, with the
// switch on, the antenna turns through the real rotctld; a manual aim holds until the next new
// station; a logger's rotator command turns the antenna and its heading goes back; a port taken
// by another program is said; the Follow window keeps its settings in kestrel.ini.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTest>
#include <QUdpSocket>
#include <cmath>
#include <fstream>
#include <sstream>

#include "azmap/great_circle_map_window.h"
#include "follow/follow_window.h"
#include "follow/logger_message.h"
#include "follow/wsjtx_message.h"
#include "geo/locator.h"
#include "support/program_fixture.h"
#include "support/rotctld.h"
#include "support/wsjtx.h"
#include "target/heading_text.h"

namespace kestrel::testing {
namespace {

const QHostAddress kGroup(QStringLiteral("239.255.0.1"));

// A listener beside Kestrel's on a multicast group (shared, as a logger would): it learns where
// a client sends from, so that a Configure can go back to it.
class GroupSpy {
 public:
  explicit GroupSpy(int port) {
    EXPECT_TRUE(socket_.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port),
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
      if (i.flags().testFlag(QNetworkInterface::IsLoopBack)) EXPECT_TRUE(socket_.joinMulticastGroup(kGroup, i));
  }
  // The port the client `id` sends from, once one of its messages came (0 when none within 30 s).
  quint16 SenderOf(const std::string& id) {
    quint16 port = 0;
    QTest::qWaitFor([&] {
      while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_.receiveDatagram();
        std::string why;
        const QByteArray bytes = d.data();
        if (auto m = ReadWsjtxDatagram(std::string_view(bytes.constData(), bytes.size()), why); m && m->id == id)
          port = static_cast<quint16>(d.senderPort());
      }
      return port != 0;
    }, 30000);
    return port;
  }

 private:
  QUdpSocket socket_;
};

void Send(const std::string& bytes, quint16 port, const QHostAddress& to = QHostAddress::LocalHost) {
  QUdpSocket s;
  s.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("lo")));
  s.writeDatagram(QByteArray::fromStdString(bytes), to, port);
}

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

class FollowProgram : public ProgramFixture {
 protected:
  // The heading from the home station to the centre of a locator.
  double HeadingTo(const char* locator) {
    BearingResult b;
    EXPECT_TRUE(CalculateBearing(Station().RequirePosition(), *GridSquareCentre(locator), b));
    return static_cast<double>(b.Azimuth);
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream f(folder / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(FollowProgram, WsjtxAimsTheWindowsAndTheAntennaTurnsAManualAimHolds) {
  Rotctld daemon;
  const int port = FreePort();
  WriteFile("kestrel.ini", "[Rotator]\nenabled=true\nhost=127.0.0.1\nport=" + std::to_string(daemon.port()) +
                               "\n[Follow]\nwsjtx=true\nwsjtx_address=239.255.0.1:" + std::to_string(port) +
                               "\nturn=true\n");
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  GroupSpy spy(port);
  Wsjtx wsjtx("kestrelui" + std::to_string(::getpid()), "239.255.0.1", port);
  const quint16 from = spy.SenderOf(wsjtx.id());
  ASSERT_NE(from, 0) << "WSJT-X sent nothing to the group";
  FollowLink& follow = program->follow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !follow.follower().clients().empty(); }, 5000));

  // Its DX call and grid: the main window shows the heading to the grid's centre.
  QElapsedTimer clock;
  clock.start();
  Send(WsjtxConfigureDatagram(wsjtx.id(), "DL1ABC", "JO62"), from);
  const std::string note = wsjtx.id() + ": DL1ABC JO62";
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.StatusBar->panelText(0).find(note) != std::string::npos; }, 5000))
      << w.StatusBar->panelText(0);
  std::printf("WSJT-X's DX call and grid to the main window: %lld ms\n", static_cast<long long>(clock.elapsed()));
  const double heading = HeadingTo("JO62");
  EXPECT_EQ(w.HeadingLabel->textL1(), MakeHeadingTexts(heading, note).heading);
  ASSERT_TRUE(Aimed().place());
  EXPECT_EQ(Aimed().place()->source, TargetSource::OtherProgram);
  // The Great Circle Map follows.
  GreatCircleMapWindow& map = *windows().GreatCircleMap;
  map.ShowWindow();
  ASSERT_TRUE(map.scene() && map.scene()->target);
  EXPECT_EQ(*map.scene()->target, *GridSquareCentre("JO62"));
  map.close();
  // The antenna turns there.
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Antenna() && AngleBetween(*program->rotator().Antenna(), heading) < 1; }, 30000))
      << program->rotator().StatusText();

  // A manual aim wins: the same station said again aims at nothing...
  AimAt(35.0, 139.0, "typed");
  WsjtxStatus same;
  same.dxCall = "DL1ABC";
  same.dxGrid = "JO62";
  Send(WsjtxStatusDatagram(wsjtx.id(), same, WsjtxLayout::WsjtX), static_cast<quint16>(port), kGroup);
  QTest::qWait(800);
  EXPECT_EQ(Aimed().place()->note, "typed");
  // ...until the next new station.
  Send(WsjtxConfigureDatagram(wsjtx.id(), "JA1XYZ", "PM95"), from);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Aimed().place()->note == wsjtx.id() + ": JA1XYZ PM95"; }, 5000))
      << Aimed().place()->note;

  // The Follow window says what it hears.
  FollowWindow& f = *windows().Follow;
  f.show();
  MakeActive(&f);
  const std::string status = f.StatusLabel->text().toStdString();
  EXPECT_NE(status.find("Listening for WSJT-X and JTDX on 239.255.0.1:" + std::to_string(port)), std::string::npos) << status;
  EXPECT_NE(status.find("Heard: " + wsjtx.id() + " 2.6.1, working JA1XYZ PM95"), std::string::npos) << status;
}

TEST_F(FollowProgram, NoTurnWhileTransmittingOrWithinTheDeadBand) {
  Rotctld daemon;
  const int port = FreePort();
  WriteFile("kestrel.ini", "[Rotator]\nenabled=true\nhost=127.0.0.1\nport=" + std::to_string(daemon.port()) +
                               "\n[Follow]\nwsjtx=true\nwsjtx_address=127.0.0.1:" + std::to_string(port) +
                               "\nturn=true\ndead_band=10\n");
  Start();
  SetHome("N°29.18", "W°94.47");
  RotatorLink& rotator = program->rotator();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rotator.Antenna().has_value(); }, 3000));
  auto status = [&](const char* call, const char* grid, bool tx) {
    WsjtxStatus s;
    s.dxCall = call;
    s.dxGrid = grid;
    s.transmitting = tx;
    Send(WsjtxStatusDatagram("WSJT-X", s, WsjtxLayout::WsjtX), static_cast<quint16>(port));
  };
  // A station due north, where the antenna points: within the dead band of 10 degrees.
  ASSERT_LT(AngleBetween(HeadingTo("EN25"), 0), 10);
  status("W0ABC", "EN25", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Aimed().place().has_value(); }, 3000));
  QTest::qWait(1000);
  EXPECT_FALSE(rotator.Turning());
  EXPECT_NEAR(*rotator.Antenna(), 0, 0.1);
  // A station far away while transmitting: aimed at once, turned to only when it stops.
  status("G4ABC", "IO91", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Aimed().place()->note == "WSJT-X: G4ABC IO91"; }, 3000));
  QTest::qWait(1500);
  EXPECT_FALSE(rotator.Turning());
  EXPECT_NEAR(*rotator.Antenna(), 0, 0.1) << "it turned while the program transmits";
  status("G4ABC", "IO91", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return rotator.Turning(); }, 6000)) << rotator.StatusText();
}

TEST_F(FollowProgram, ALoggersRotatorCommandTurnsTheAntennaAndItsHeadingGoesBack) {
  Rotctld daemon;
  const int commands = FreePort(), replies = FreePort();
  WriteFile("kestrel.ini", "[Rotator]\nenabled=true\nhost=127.0.0.1\nport=" + std::to_string(daemon.port()) +
                               "\n[Follow]\nrotor_server=true\nrotor_port=" + std::to_string(commands) +
                               "\nrotor_reply_port=" + std::to_string(replies) + "\n");
  Start();
  QUdpSocket logger;
  ASSERT_TRUE(logger.bind(QHostAddress::LocalHost, static_cast<quint16>(replies)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->rotator().Antenna().has_value(); }, 3000));
  Send("<N1MMRotor><rotor>Tower 1</rotor><goazi>12.0</goazi><offset>0.0</offset><bidirectional>0</bidirectional>"
       "<freqband>14</freqband></N1MMRotor>",
       static_cast<quint16>(commands));
  std::vector<std::string> heard;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    while (logger.hasPendingDatagrams()) heard.push_back(logger.receiveDatagram().data().toStdString());
    return !heard.empty() && heard.back() == "Tower 1 @ 120";
  }, 15000)) << (heard.empty() ? "nothing" : heard.back());
  EXPECT_GE(heard.size(), 2u) << "the heading goes back while the antenna moves";
}

TEST_F(FollowProgram, APortTakenByAnotherProgramIsSaidAndTheSettingsAreKept) {
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  const int taken = other.localPort();
  WriteFile("kestrel.ini", "[Follow]\nwsjtx=true\nwsjtx_address=127.0.0.1:" + std::to_string(taken) + "\n");
  Start();
  FollowWindow& f = *windows().Follow;
  f.show();
  MakeActive(&f);
  const std::string status = f.StatusLabel->text().toStdString();
  EXPECT_NE(status.find("Cannot listen for WSJT-X and JTDX on 127.0.0.1:" + std::to_string(taken)), std::string::npos) << status;
  EXPECT_NE(status.find("a multicast group such as 239.255.0.1 lets several programs listen side by side"), std::string::npos)
      << status;

  // A dead band that is none is refused with its reason, and nothing is kept.
  f.DeadBandEdit->setText(QStringLiteral("400"));
  f.SaveButtonClick();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text.toStdString(), "Dead band: the dead band is degrees from 0 to 90");
  EXPECT_EQ(ReadFile("kestrel.ini").find("dead_band"), std::string::npos);
  // A free port and the rest: applied at once and kept in kestrel.ini's [Follow] group.
  f.WsjtxEdit->setText(QStringLiteral("239.255.0.1:%1").arg(FreePort()));
  f.DeadBandEdit->setText(QStringLiteral("7.5"));
  f.TurnBox->setChecked(true);
  f.SaveButtonClick();
  const std::string ini = ReadFile("kestrel.ini");
  EXPECT_NE(ini.find("dead_band=7.5"), std::string::npos) << ini;
  EXPECT_NE(ini.find("turn=true"), std::string::npos) << ini;
  EXPECT_EQ(program->follow().settings().turn.deadBand, 7.5);
  EXPECT_NE(f.StatusLabel->text().toStdString().find("Listening for WSJT-X and JTDX on 239.255.0.1:"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing
