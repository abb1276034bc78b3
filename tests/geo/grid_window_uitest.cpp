/*
 * UI tests for the grid and coordinate calculator window, driven through a program fixture with
 * service doubles in place of message boxes, the pointer and modal dialogs. A typical test starts
 * the program, sets the home position, opens the window and fills either the locator box or the
 * latitude and longitude boxes. It then presses Calc and reads the main window's status panels,
 * heading label, arrow and the recorded messages. Tests with several cases call program.reset()
 * after each one so the next Start builds a fresh program. Expected headings and distances come
 * from GeographicLib's WGS-84 inverse solution from the same home point.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <filesystem>

#include "azmap/great_circle_map_window.h"
#include "geo/grid_window.h"
#include "target/heading_text.h"
#include "platform/guard.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class GridWindowTest : public ProgramFixture {
 protected:
  GridWindow& Open(MainWindow& w) {
    // Positions are written as degrees then minutes, so this home is 29°18' N, 94°47' W, or 29.30
    // and -94.78 in decimal degrees, the point later tests pass to GeographicLib.
    SetHome("N°29.18", "W°94.47");
    GridWindow& g = *windows().Grid;
    g.show();
    g.FormActivate();
    return g;
  }
  // Coordinates mode is clicked first so that Calc reads these two boxes instead of the locator
  // box.
  void Coordinates(GridWindow& g, const char* ns, const char* we) {
    g.CoordinatesMode->click();
    g.LatBox->setText(QString::fromLatin1(D(ns).c_str()));
    g.LonBox->setText(QString::fromLatin1(D(we).c_str()));
  }
  void Calc(GridWindow& g) { guard([&] { g.CalcButtonClick(); }); }
  // The search starts at index 10, past "Degrees:" and its two spaces, so the first run of three
  // spaces it finds follows the heading figure. A bare "Degrees:" panel has no such run and gives
  // "".
  std::string Note(MainWindow& w) {  // status panel 0 after "Degrees:  H"
    const std::string& s = w.StatusBar->panelText(0);
    size_t cut = s.find("   ", 10);
    return cut == std::string::npos ? "" : s.substr(cut + 3);
  }
};

// Default state: locator mode is selected and the coordinate boxes hold only their hemisphere
// markers.
TEST_F(GridWindowTest, Layout) {
  Start();
  GridWindow& g = *windows().Grid;
  EXPECT_EQ(g.windowTitle(), "Grid / Coordinate Calc");
  EXPECT_EQ(g.size(), QSize(211, 146));
  EXPECT_EQ(g.LocatorExample->text(), "Ex:  EL29  or  EL29AB");
  EXPECT_EQ(g.CoordinatesPrompt->text(), "Double click boxes to change degrees.");
  EXPECT_EQ(g.CoordinatesExample->text(), QString::fromLatin1(D("(Ex:  N°29.18    W°94.47)").c_str()));
  EXPECT_EQ(g.LatBox->text(), QString::fromLatin1(D("N°").c_str()));
  EXPECT_EQ(g.LonBox->text(), QString::fromLatin1(D("W°").c_str()));
  EXPECT_TRUE(g.LocatorMode->isChecked());
  EXPECT_EQ(g.CalcButton->text(), "Calc");
  EXPECT_EQ(g.CancelButton->text(), "Cancel");
  EXPECT_EQ(g.CoordinatesPage->geometry(), QRect(0, 0, 211, 97));
  EXPECT_EQ(g.LocatorPage->geometry(), QRect(0, 0, 211, 97));
}

TEST_F(GridWindowTest, CoordinatesAimAtThePlaceAndNameItsSquare) {
  // Lower-case hemisphere letters are accepted, and the note echoes the pair exactly as typed.
  struct Case { const char* ns; const char* we; const char* note; const char* locator; } cases[] = {
      {"N°29.18", "W°94.47", "   EL29    N°29.18\\W°94.47", "EL29"},
      {"n°29.18", "w°94.47", "   EL29    n°29.18\\w°94.47", "EL29"},  // shown as typed
      {"S°33.52", "E°151.13", "   QF56    S°33.52\\E°151.13", "QF56"},
  };
  for (const auto& c : cases) {
    MainWindow& w = Start();
    GridWindow& g = Open(w);
    Coordinates(g, c.ns, c.we);
    Calc(g);
    EXPECT_TRUE(doubles.messages->shown.empty()) << c.ns;
    EXPECT_EQ(Note(w), D(c.note));
    EXPECT_EQ(g.GridLocator, c.locator);
    EXPECT_FALSE(g.isVisible()) << "the window closes";
    EXPECT_FALSE(w.StatusBar->panelText(1).empty()) << "the distance is shown";
    program.reset();
  }
}

TEST_F(GridWindowTest, LocatorAimsAtItsCorner) {
  MainWindow& w = Start();
  GridWindow& g = Open(w);
  // The lower-case locator is written back upper-case, and the heading aims at the square's
  // south-west corner, 29.00 N 96.00 W, not at its centre.
  g.LocatorBox->setText("el29");
  Calc(g);
  EXPECT_EQ(g.LocatorBox->text(), "EL29");
  EXPECT_EQ(Note(w), D("   EL29    N°29.00\\W°96.00"));
  EXPECT_FALSE(g.isVisible());
  // Home 29.30 N 94.78 W to 29.00 N 96.00 W: 1.22 deg of longitude and 0.3 of latitude,
  // about 123 km on a flat estimate, toward the west-south-west.
  EXPECT_EQ(w.StatusBar->panelText(1), "123");
  EXPECT_GT((double)w.Bearing.Azimuth, 250);
  EXPECT_LT((double)w.Bearing.Azimuth, 262);
}

// All cases share one open window, so the recorded messages are cleared and the pointer is put
// back at (5, 5) before each case.
TEST_F(GridWindowTest, FaultsKeepTheWindowOpen) {
  struct Case {
    bool locator;
    const char* a;
    const char* b;
    const char* warning;
    bool centred;
  } cases[] = {
      {true, "EL2", "", "Grid description must be 4 or 6 characters in length.", false},
      {true, "EZ29", "", "Invalid Grid description - Z", false},
      {true, "el29ay", "", "Invalid Grid description - Y", false},
      {false, "N°", "W°94.47", "Invalid degrees: N°  W°94.47", true},
      {false, "N°29.18", "94.47", "No W° or E° degrees in selected record.", true},
      {false, "29.18", "W°94.47", "No N° or S° degrees in selected record.", true},
      {false, "N°29.18", "W°94.75", "Minutes must be between 00 and 59.", true},
      {false, "N°95.00", "W°94.47", "Latitude must be between 0 and 90 degrees.", true},
      {false, "N°29.18", "W°194.47", "Longitude must be between 0 and 180 degrees.", true},
  };
  MainWindow& w = Start();
  GridWindow& g = Open(w);
  for (const auto& c : cases) {
    doubles.messages->shown.clear();
    doubles.pointer->at = QPoint(5, 5);
    if (c.locator) {
      g.LocatorMode->click();
      g.LocatorBox->setText(c.a);
    } else {
      Coordinates(g, c.a, c.b);
    }
    Calc(g);
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << c.a;
    EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(doubles.messages->shown[0].text, QString::fromLatin1(D(c.warning).c_str()));
    // Coordinate faults move the pointer to (970, 570) with the warning, while locator faults
    // leave it at (5, 5).
    EXPECT_EQ(doubles.messages->shown[0].pointerAt, c.centred ? QPoint(970, 570) : QPoint(5, 5));
    EXPECT_TRUE(g.isVisible()) << c.a;
    // A fault leaves the heading panel at its bare label.
    EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  }
  g.close();
}

// The equator and the Greenwich meridian are real places: a square whose corner lies on them
// (Kampala's KJ60, JJ00 at 0 N 0 E) and a typed pair on the equator show their heading and
// distance in the main window and their path on the Great Circle Map.
TEST_F(GridWindowTest, PlacesOnTheEquatorAndTheGreenwichMeridianShowAHeading) {
  struct Case { const char* locator; const char* ns; const char* we; GeoPoint at; } cases[] = {
      {"KJ60", "", "", {0, 32}},
      {"JJ00", "", "", {0, 0}},
      {"IJ99", "", "", {9, -2}},
      {nullptr, "N°00.00", "E°32.00", {0, 32}},
      {nullptr, "S°01.30", "E°00.00", {-1.5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locator ? c.locator : c.ns);
    // The land data file is copied into the fixture folder before each Start, ahead of showing the
    // Great Circle Map.
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/" + kLandFileName, folder / kLandFileName,
                               std::filesystem::copy_options::overwrite_existing);
    MainWindow& w = Start();
    GridWindow& g = Open(w);
    // The map is shown before Calc so that its scene is there to take the target.
    windows().GreatCircleMap->ShowWindow();
    if (c.locator) {
      g.LocatorBox->setText(c.locator);
    } else {
      Coordinates(g, c.ns, c.we);
    }
    Calc(g);
    ASSERT_TRUE(doubles.messages->shown.empty()) << doubles.messages->shown[0].text.toStdString();
    double metres = 0, azimuth = 0, azimuth2 = 0;
    // "S°01.30" reads as 1°30' S, so the expected point is -1.5, and the reference solution starts
    // from the same home point as Open.
    GeographicLib::Geodesic::WGS84().Inverse(29.30, -94.78, c.at.latNorthDeg, c.at.lonEastDeg, metres, azimuth, azimuth2);
    // fmod(azimuth + 360, 360) moves GeographicLib's signed azimuth into 0 to 360, so -90 becomes
    // 270.
    EXPECT_EQ(w.HeadingLabel->text().toStdString(), "Degrees:  " + FormatHeading(std::fmod(azimuth + 360, 360)));
    EXPECT_EQ(w.StatusBar->panelText(1), FormatDistance(metres, false));
    // These bounds are the arrow's rest position; a heading must move it away from them.
    EXPECT_NE(w.HeadingArrow->arrow().bounds(), (Bounds{121, 26, 14, 198})) << "the arrow left its rest";
    ASSERT_TRUE(windows().GreatCircleMap->scene() && windows().GreatCircleMap->scene()->target);
    EXPECT_EQ(*windows().GreatCircleMap->scene()->target, c.at);
    windows().GreatCircleMap->close();
    program.reset();
  }
}

TEST_F(GridWindowTest, EnterInEveryBoxIsCalc) {
  // Box 0 is the locator box, 1 the latitude box and 2 the longitude box, and the Return key goes
  // straight to that box.
  for (int box = 0; box < 3; ++box) {
    MainWindow& w = Start();
    GridWindow& g = Open(w);
    QLineEdit* target = g.LocatorBox;
    if (box == 0) {
      g.LocatorBox->setText("EL29");
    } else {
      Coordinates(g, "N°29.18", "W°95.47");
      target = box == 1 ? g.LatBox : g.LonBox;
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(target, &enter);
    EXPECT_FALSE(g.isVisible()) << box;
    EXPECT_NE(w.StatusBar->panelText(0), "Degrees:") << box;
    // Return must act as Calc and must not leave a carriage return in the box text.
    EXPECT_EQ(target->text().contains('\r'), false);
    program.reset();
  }
}

TEST_F(GridWindowTest, OpeningResetsTheMainWindowAndCancelLeavesItSo) {
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  // The state button and the place list are set first so that the checks below show the Grid
  // window reset them.
  w.StateButtonClick(43);
  w.PlaceBox->hidePopup();
  // The modal double runs this hook when GridButtonClick shows the window, so Cancel is clicked
  // while the window is open.
  doubles.modal->onShow = [&](QDialog& d) {
    auto& g = static_cast<GridWindow&>(d);
    g.show();
    g.FormActivate();
    g.CancelButton->click();  // Cancel
  };
  w.GridButtonClick();
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.StatusBar->panelText(1), "");  // the Grid window empties it after the reset
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:");
  EXPECT_EQ(w.PlaceBox->currentText(), QString::fromLatin1(D("Grid/N°S° Calculation").c_str()));
  EXPECT_EQ(w.PlaceBox->count(), 0);
  EXPECT_EQ(w.ArrowTipMarker->pos(), QPoint(128, 33));
  EXPECT_EQ(w.ArrowTailMarker->pos(), QPoint(128, 217));
  EXPECT_TRUE(w.GridButton->isBold());
  // The window keeps its mode and texts between showings.
  GridWindow& g = *windows().Grid;
  // After FormActivate the mode and box text set here must still be in place, so reopening the
  // window resets neither.
  g.CoordinatesMode->click();
  g.LatBox->setText("S");
  g.FormActivate();
  EXPECT_TRUE(g.CoordinatesMode->isChecked());
  EXPECT_EQ(g.LatBox->text(), "S");
}

TEST_F(GridWindowTest, DoubleClickTogglesTheHemisphere) {
  Start();
  GridWindow& g = *windows().Grid;
  g.show();
  g.CoordinatesMode->click();
  g.LatBox->setText(QString::fromLatin1(D("N°29.18").c_str()));
  // Double-clicking swaps N for S and keeps the minutes. In the empty longitude box it puts in the
  // west marker alone.
  QTest::mouseDClick(g.LatBox, Qt::LeftButton);
  EXPECT_EQ(g.LatBox->text(), QString::fromLatin1(D("S°29.18").c_str()));
  g.LonBox->setText("");
  QTest::mouseDClick(g.LonBox, Qt::LeftButton);
  EXPECT_EQ(g.LonBox->text(), QString::fromLatin1(D("W°").c_str()));
  g.close();
}

}  // namespace
}  // namespace kestrel::testing
