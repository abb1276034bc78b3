// The Great Circle Map window and the SVG file, looked at as pictures: places land on land and
// on sea where the projection puts them, in the window and in the SVG as rsvg-convert draws it,
// for homes on three continents (one southern); a click aims the main window; the pointer's
// words; saving; no home; a broken land file.
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "azmap/great_circle_map_window.h"
#include "azmap/azmap_view.h"
#include "calc/calc_commands.h"
#include "geo/geodesic.h"
#include "geo/locator.h"
#include "home/home_window.h"
#include "places/state_table.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

struct Place {
  const char* name;
  GeoPoint at;
  bool land;
};
// Inland cities far from any coast, and open ocean far from any island.
const Place kPlaces[] = {
    {"Denver", {39.74, -104.99}, true},       {"Moscow", {55.76, 37.62}, true},
    {"Ulaanbaatar", {47.92, 106.92}, true},   {"N'Djamena", {12.13, 15.06}, true},
    {"Brasilia", {-15.79, -47.88}, true},     {"Alice Springs", {-23.70, 133.88}, true},
    {"Novosibirsk", {55.03, 82.92}, true},    {"central Pacific", {0, -140}, false},
    {"South Atlantic", {-30, -15}, false},    {"Indian Ocean", {-25, 80}, false},
    {"North Atlantic", {35, -40}, false},     {"South Pacific", {-45, -120}, false},
    {"North Pacific", {30, 165}, false},
};

struct Home {
  const char* name;
  const char* lat;  // as typed in the Home window
  const char* lon;
  GeoPoint at;      // the same, in degrees
};
const Home kHomes[] = {
    {"Houston", "N°29.46", "W°95.22", {29.0 + 46 / 60.0, -(95.0 + 22 / 60.0)}},
    {"Vienna", "N°48.12", "E°16.22", {48.0 + 12 / 60.0, 16.0 + 22 / 60.0}},
    {"Sydney", "S°33.52", "E°151.12", {-(33.0 + 52 / 60.0), 151.0 + 12 / 60.0}},
};

// Land or sea by its hue (the night darkens both but keeps them apart), from five pixels round
// the place, so that a thin line or a letter across it does not decide.
std::optional<bool> LandAt(const QImage& image, QPointF at) {
  int land = 0, sea = 0;
  for (QPoint d : {QPoint(0, 0), QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3)}) {
    const QColor c = image.pixelColor(at.toPoint() + d);
    if (c.red() - c.blue() > 15) ++land;
    if (c.blue() - c.red() > 15) ++sea;
  }
  if (land >= 3) return true;
  if (sea >= 3) return false;
  return std::nullopt;
}

// Where a place must be in a picture of `size` by the map's conventions, reckoned from the
// program's heading and distance: home at the centre, north up, the radius in proportion to
// the distance with the rim (20,003.93 km) at size / 2 - 10.
QPointF ConventionPixel(const GeoPoint& home, const GeoPoint& place, int size) {
  BearingResult b;
  EXPECT_TRUE(CalculateBearing(home, place, b));
  const double r = (size / 2.0 - 10) * static_cast<double>(b.Distance) / 20003.93e3;
  const double az = static_cast<double>(b.Azimuth) * 3.14159265358979323846 / 180;
  return {size / 2.0 + r * std::sin(az), size / 2.0 - r * std::cos(az)};
}

// `origin`: where the picture's top left corner lies in the image.
void ExpectPlaces(const QImage& image, const GeoPoint& home, int size, QPointF origin, const std::string& what) {
  for (const Place& p : kPlaces) {
    const QPointF at = origin + ConventionPixel(home, p.at, size);
    const std::optional<bool> land = LandAt(image, at);
    ASSERT_TRUE(land.has_value()) << what << ": neither land nor sea at " << p.name << " " << at.x() << "," << at.y();
    EXPECT_EQ(*land, p.land) << what << ": " << p.name << " at " << at.x() << "," << at.y();
  }
}

class GreatCircleMapTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/" + kLandFileName, folder / kLandFileName);
  }
  // Opens the map and waits until its land is on it (it is projected on a thread of its own).
  GreatCircleMapWindow& OpenMap(MainWindow& w) {
    QTest::mouseClick(w.GreatCircleButton, Qt::LeftButton);
    GreatCircleMapWindow& map = *windows().GreatCircleMap;
    EXPECT_TRUE(map.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return map.landReady(); }, 10000)) << "the land never came";
    return map;
  }
};

TEST_F(GreatCircleMapTest, PlacesOnLandAndSeaInTheWindow) {
  MainWindow& w = Start();
  for (const Home& h : kHomes) {
    SetHome(h.lat, h.lon);
    GreatCircleMapWindow& map = OpenMap(w);
    map.resize(1000, 1030);
    QApplication::processEvents();
    ASSERT_EQ(map.MapView->side(), 1000);
    // While the size changes the last drawing is shown scaled; then the map is drawn anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.MapView->grab(), map.MapView->drawnAtSize(); }, 2000));
    const QImage image = map.MapView->grab().toImage();
    ExpectPlaces(image, map.scene()->map.home(), 1000, map.MapView->pictureOrigin(), std::string("window, ") + h.name);
  }
  EXPECT_TRUE(doubles.messages->shown.empty());
}

TEST(GreatCircleMapSvg, PlacesOnLandAndSeaAsRsvgConvertDrawsIt) {
  const std::string dir = ::testing::TempDir();
  for (const Home& h : kHomes) {
    const std::string svg = dir + "azmap-" + h.name + ".svg", png = dir + "azmap-" + h.name + ".png";
    const std::string home = std::to_string(h.at.latNorthDeg) + "," + std::to_string(h.at.lonEastDeg);
    const CalcResult r = RunCalc({"azmap", "--home", home, "--time", "2026-06-21T08:25Z", "--out", svg}, {},
                                 CalcFolders{KESTREL_DATA_DIR, KESTREL_DATA_DIR});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(QProcess::execute("rsvg-convert", {QString::fromStdString(svg), "-o", QString::fromStdString(png)}), 0)
        << "rsvg-convert (Debian librsvg2-bin) could not draw " << svg;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(1000, 1000));
    ExpectPlaces(image, h.at, 1000, {0, 0}, std::string("SVG, ") + h.name);
  }
}

TEST_F(GreatCircleMapTest, AClickAimsTheMainWindowAndThePathFollows) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  GreatCircleMapWindow& map = OpenMap(w);
  map.resize(700, 730);
  QApplication::processEvents();
  // The pixel at heading 60 and 8,000 km by the map's conventions.
  const int side = map.MapView->side();
  const double r = (side / 2.0 - 10) * 8000 / 20003.93, az = 60 * 3.14159265358979323846 / 180;
  const QPoint at = (map.MapView->pictureOrigin() + QPointF(side / 2.0 + r * std::sin(az), side / 2.0 - r * std::cos(az))).toPoint();
  QTest::mouseMove(map.MapView, at);
  const QString words = map.PointerLabel->text();
  EXPECT_TRUE(words.startsWith(QString::fromUtf8("Heading 60.")) || words.startsWith(QString::fromUtf8("Heading 59.")))
      << words.toStdString();
  QTest::mouseClick(map.MapView, Qt::LeftButton, {}, at);
  // The main window shows the heading to the point clicked, as a typed pair: to the minute.
  ASSERT_TRUE(Aimed().place());
  const TargetPlace shown = *Aimed().place();
  EXPECT_EQ(shown.source, TargetSource::MapClick);
  EXPECT_EQ(shown.note.rfind("   N\xB0", 0), 0u) << shown.note;
  BearingResult b;
  ASSERT_TRUE(CalculateBearing(Station().RequirePosition(), shown.position, b));
  EXPECT_NEAR(static_cast<double>(b.Azimuth), 60, 0.3);
  EXPECT_NEAR(static_cast<double>(b.Distance), 8000e3, 30e3);
  EXPECT_EQ(w.StatusBar->panelText(0).rfind("Degrees:  ", 0), 0u);
  // The map draws the path to the place the main window shows, and none after Clear.
  ASSERT_TRUE(map.scene() && map.scene()->target);
  EXPECT_EQ(*map.scene()->target, shown.position);
  QTest::mouseClick(w.ClearButton, Qt::LeftButton);
  EXPECT_FALSE(map.scene()->target);
  // Beyond the rim the words go and a click does nothing.
  QTest::mouseMove(map.MapView, QPoint(2, 2));
  EXPECT_EQ(map.PointerLabel->text(), "");
  EXPECT_TRUE(doubles.messages->shown.empty());
}

TEST_F(GreatCircleMapTest, FollowsTheHomeAndTheClock) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  GreatCircleMapWindow& map = OpenMap(w);
  ASSERT_TRUE(map.scene());
  EXPECT_EQ(map.scene()->map.home(), (GeoPoint{29.77, -95.37}));
  SetHome("S°33.52", "E°151.12");
  EXPECT_EQ(map.scene()->map.home(), (GeoPoint{-33.87, 151.20}));
  // The night for the clock's time; a minute later it has moved on.
  const GeoPoint sun = *map.scene()->subSolar;
  doubles.clock->utc = doubles.clock->utc.addSecs(3600);
  map.MinuteTimer->setInterval(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::fabs(map.scene()->subSolar->lonEastDeg - sun.lonEastDeg) > 14; }, 3000));
  EXPECT_EQ(map.MinuteTimer->interval(), 60000);
}

TEST_F(GreatCircleMapTest, SavesSvgAndPngOrSaysWhy) {
  MainWindow& w = Start();
  SetHome("N°48.12", "E°16.22");
  GreatCircleMapWindow& map = OpenMap(w);
  const std::string svg = (folder / "map.svg").string(), png = (folder / "map.png").string();
  doubles.fileNames->answer = QString::fromStdString(svg);
  QTest::mouseClick(map.SaveButton, Qt::LeftButton);
  std::ifstream in(svg);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  doubles.fileNames->answer = QString::fromStdString(png);
  QTest::mouseClick(map.SaveButton, Qt::LeftButton);
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(1000, 1000));
  ExpectPlaces(image, map.scene()->map.home(), 1000, {0, 0}, "PNG");
  EXPECT_TRUE(doubles.messages->shown.empty());
  doubles.fileNames->answer = "/nonexistent/folder/map.png";
  QTest::mouseClick(map.SaveButton, Qt::LeftButton);
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text, "Cannot write file \"/nonexistent/folder/map.png\". The map was not saved.");
  doubles.fileNames->answer.clear();  // cancelled: nothing happens
  QTest::mouseClick(map.SaveButton, Qt::LeftButton);
  EXPECT_EQ(doubles.messages->shown.size(), 1u);
}

TEST_F(GreatCircleMapTest, ALogsQsosAreDotsByBandThatNameTheirCallAndAim) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  GreatCircleMapWindow& map = OpenMap(w);
  map.resize(700, 730);
  QApplication::processEvents();
  // Berlin by LAT/LON on 20 m (red), Tokyo by its locator on 40 m (blue), one QSO with no place.
  const GeoPoint berlin{52.5, 13.4};
  WriteFile("log.adi",
      "<ADIF_VER:5>3.1.6 <EOH>\n"
      "<CALL:6>DL1ABC <QSO_DATE:8>20240101 <BAND:3>20m <LAT:11>N052 30.000 <LON:11>E013 24.000 <EOR>\n"
      "<CALL:6>JA1XYZ <QSO_DATE:8>20240102 <FREQ:5>7.074 <GRIDSQUARE:4>PM95 <EOR>\n"
      "<CALL:5>G4ABC <QSO_DATE:8>20240103 <BAND:3>20m <EOR>\n");
  doubles.fileNames->answer = QString::fromStdString((folder / "log.adi").string());
  QTest::mouseClick(map.LogButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.logReady() && map.shownLog(); }, 10000));
  EXPECT_EQ(map.shownLog()->qsos.size(), 2u);
  EXPECT_EQ(map.shownLog()->records, 3);
  EXPECT_EQ(map.LogButton->text(), "Hide log");
  EXPECT_EQ(map.scene()->log->summary, "2 QSOs");

  // Each dot where the map's conventions put its place, in its band's colour.
  const int side = map.MapView->side();
  const QImage image = map.MapView->grab().toImage();
  auto pixelOf = [&](const GeoPoint& p) {
    return (QPointF(map.MapView->pictureOrigin()) + ConventionPixel(map.scene()->map.home(), p, side)).toPoint();
  };
  const QColor red = image.pixelColor(pixelOf(berlin)), blue = image.pixelColor(pixelOf(*GridSquareCentre("PM95")));
  EXPECT_TRUE(red.red() > 170 && red.green() < 110 && red.blue() < 110) << red.name().toStdString();
  EXPECT_TRUE(blue.blue() > 150 && blue.red() < 110) << blue.name().toStdString();

  // Hovering a dot names the QSO; a click aims at its own place.
  QTest::mouseMove(map.MapView, pixelOf(berlin) + QPoint(2, 1));
  EXPECT_TRUE(map.PointerLabel->text().startsWith("DL1ABC  2024-01-01  20m  Heading ")) << map.PointerLabel->text().toStdString();
  QTest::mouseClick(map.MapView, Qt::LeftButton, {}, pixelOf(berlin) + QPoint(2, 1));
  ASSERT_TRUE(Aimed().place());
  EXPECT_EQ(Aimed().place()->position, berlin);
  EXPECT_EQ(Aimed().place()->note, "   DL1ABC 2024-01-01");

  // A new home: the dots move with the map.
  SetHome("S°33.52", "E°151.12");
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.logReady() && map.scene() && map.scene()->log; }, 10000));
  const MapPoint moved = map.scene()->map.Project(berlin);
  EXPECT_EQ(map.scene()->log->points[0].x, moved.x);
  EXPECT_EQ(map.scene()->log->points[0].y, moved.y);

  // A home that moves while a log is still being read: its dots come for the new home.
  QTest::mouseClick(map.LogButton, Qt::LeftButton);  // hidden
  QTest::mouseClick(map.LogButton, Qt::LeftButton);  // read again
  SetHome("N°48.12", "E°16.22");
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.logReady() && map.scene() && map.scene()->log; }, 10000));
  const MapPoint vienna = map.scene()->map.Project(berlin);
  EXPECT_EQ(map.scene()->log->points[0].x, vienna.x);
  EXPECT_EQ(map.scene()->log->points[0].y, vienna.y);

  // Hidden, and a broken log said once with no dots.
  QTest::mouseClick(map.LogButton, Qt::LeftButton);
  EXPECT_FALSE(map.scene()->log);
  EXPECT_EQ(map.LogButton->text(), "Show log...");
  WriteFile("broken.adi", std::string("\x7f" "ELF\0\0\0\0<CALL:4>W1AW <EOR>", 24));
  doubles.fileNames->answer = QString::fromStdString((folder / "broken.adi").string());
  QTest::mouseClick(map.LogButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !doubles.messages->shown.empty(); }, 10000));
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("could not be read: the header: the file holds binary data"))
      << doubles.messages->shown[0].text.toStdString();
  EXPECT_FALSE(map.scene()->log);
  EXPECT_EQ(map.LogButton->text(), "Show log...");
  // A log with faults: every readable QSO on the map, and the fault said.
  WriteFile("cut.adi", "<CALL:6>DL1ABC <BAND:3>20m <LAT:11>N052 30.000 <LON:11>E013 24.000 <EOR>\n<CALL:5>G4ABC <GRIDSQUARE:20>IO91");
  doubles.fileNames->answer = QString::fromStdString((folder / "cut.adi").string());
  QTest::mouseClick(map.LogButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doubles.messages->shown.size() == 2; }, 10000));
  EXPECT_EQ(map.shownLog()->qsos.size(), 2u);
  EXPECT_TRUE(doubles.messages->shown[1].text.contains("has faults (the first: record 2, field GRIDSQUARE"))
      << doubles.messages->shown[1].text.toStdString();
}

TEST_F(GreatCircleMapTest, WithoutHomeOrLandItSaysSo) {
  MainWindow& w = Start();
  GreatCircleMapWindow& map = OpenMap(w);
  EXPECT_FALSE(map.scene());
  QTest::mouseClick(map.SaveButton, Qt::LeftButton);
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text, "There is no map to save: set the home station in Preferences.");
  map.close();
  // A land file that cannot be read: said once, and the map drawn with its sea.
  WriteFile(kLandFileName, "0 0 1\n");
  SetHome("N°29.46", "W°95.22");
  OpenMap(w);
  ASSERT_TRUE(map.scene());
  EXPECT_TRUE(map.scene()->land.rings.empty());
  ASSERT_EQ(doubles.messages->shown.size(), 2u);
  EXPECT_EQ(doubles.messages->shown[1].text.toStdString(),
            "The land outlines of the Great Circle Map could not be read (\"" + (folder / kLandFileName).string() +
                "\", line 1: an odd count of numbers (they come in pairs: longitude, latitude)). The map is drawn "
                "without land.");
  SetHome("S°33.52", "E°151.12");
  EXPECT_EQ(doubles.messages->shown.size(), 2u);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// The things the map draws for one purpose ("land", "short-path", ...), to compare two pictures.
const PicturePath& PathOf(const AzMapPicture& picture, const std::string& id) {
  for (const PicturePath& p : picture.paths)
    if (p.id == id) return p;
  ADD_FAILURE() << "no " << id << " in the picture";
  static const PicturePath none;
  return none;
}

void ExpectSamePath(const AzMapPicture& shown, const AzMapPicture& expected, const std::string& id) {
  const PicturePath &a = PathOf(shown, id), &b = PathOf(expected, id);
  ASSERT_EQ(a.polylines.size(), b.polylines.size()) << id;
  for (size_t i = 0; i < a.polylines.size(); ++i) {
    ASSERT_EQ(a.polylines[i].size(), b.polylines[i].size()) << id << " line " << i;
    for (size_t k = 0; k < a.polylines[i].size(); ++k) {
      EXPECT_NEAR(a.polylines[i][k].x, b.polylines[i][k].x, 1e-6) << id << " line " << i << " point " << k;
      EXPECT_NEAR(a.polylines[i][k].y, b.polylines[i][k].y, 1e-6) << id << " line " << i << " point " << k;
    }
  }
}

// The map opens at once and the main window answers while the land is being projected; the
// land comes after, and a home saved meanwhile wins over the projection that was under way.
TEST_F(GreatCircleMapTest, OpensAtOnceAndTheMainWindowAnswersWhileTheLandIsProjected) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  QTest::mouseClick(w.GreatCircleButton, Qt::LeftButton);
  GreatCircleMapWindow& map = *windows().GreatCircleMap;
  ASSERT_TRUE(map.isVisible());
  ASSERT_TRUE(map.scene()) << "the map shows its sea, rings and night at once";
  EXPECT_FALSE(map.landReady()) << "the land is still being projected";
  w.StateButtonClick(43);  // Texas, at once
  w.PlaceBox->hidePopup();
  EXPECT_EQ(w.HeadingLabel->text().left(10), "Degrees:  ");
  EXPECT_FALSE(map.landReady()) << "the main window answered before the land was done";
  // A new home before the land came: the map is centred on it, with its own land.
  SetHome("S°33.52", "E°151.12");
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.landReady(); }, 10000));
  EXPECT_EQ(map.scene()->map.home(), (GeoPoint{-33.87, 151.20}));
  AzMapScene fresh({-33.87, 151.20});
  SetSceneLand(fresh, LoadLandFile((folder / kLandFileName).string()).rings);
  ExpectSamePath(DrawAzMap(*map.scene(), 600), DrawAzMap(fresh, 600), "land");
}

// A home saved in Preferences while the map was closed: opened again, the map is centred on it,
// with the land and the paths as a map made for that home from the start draws them.
TEST_F(GreatCircleMapTest, AHomeSavedWhileTheMapWasClosedCentresItWhenItOpensAgain) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  OpenMap(w).CloseButton->click();
  ASSERT_FALSE(windows().GreatCircleMap->isVisible());
  doubles.modal->onShow = [](QDialog& d) {
    auto& home = static_cast<HomeWindow&>(d);
    home.LatBox->setText(QString::fromLatin1(D("S°33.52").c_str()));
    home.LonBox->setText(QString::fromLatin1(D("E°151.12").c_str()));
    home.SaveButton->click();
  };
  w.PreferencesButtonClick();
  const GeoPoint saved{-33.87, 151.20};  // the texts saved: 33°52' S is 33.87, 151°12' E is 151.20
  ASSERT_EQ(Station().RequirePosition(), saved) << "the Home window saved the new home";
  w.StateButtonClick(43);  // Texas, aimed from the new home
  w.PlaceBox->hidePopup();

  GreatCircleMapWindow& map = OpenMap(w);
  ASSERT_TRUE(map.scene());
  EXPECT_EQ(map.scene()->map.home(), saved);
  AzMapScene fresh(saved);
  SetSceneLand(fresh, LoadLandFile((folder / kLandFileName).string()).rings);
  fresh.target = StatePosition(StateCentreTable[42]);
  const AzMapPicture shown = DrawAzMap(*map.scene(), 600), expected = DrawAzMap(fresh, 600);
  for (const char* id : {"land", "short-path", "long-path", "target"}) ExpectSamePath(shown, expected, id);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// Where the user leaves the map (place and size) is where it opens at the next start.
TEST_F(GreatCircleMapTest, OpensWhereTheUserLeftIt) {
  MainWindow& w = Start();
  SetHome("N°29.46", "W°95.22");
  GreatCircleMapWindow& map = OpenMap(w);
  map.resize(700, 730);
  map.move(310, 120);
  QApplication::processEvents();
  const QPoint at = map.frameGeometry().topLeft();
  map.CloseButton->click();
  std::ifstream ini(folder / "kestrel.ini");
  const std::string kept((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_NE(kept.find("[GreatCircleMap]"), std::string::npos) << kept;
  EXPECT_NE(kept.find("width=700"), std::string::npos) << kept;

  program.reset();
  MainWindow& again = Start();
  GreatCircleMapWindow& reopened = OpenMap(again);
  EXPECT_EQ(reopened.frameGeometry().topLeft(), at);
  EXPECT_EQ(reopened.size(), QSize(700, 730));
}

}  // namespace
}  // namespace kestrel::testing
