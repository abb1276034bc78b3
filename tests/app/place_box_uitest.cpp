#include <GeographicLib/Geodesic.hpp>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "home/home_window.h"

#include "core/text.h"
#include "platform/guard.h"
#include "target/heading_text.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class PlaceBox : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    WriteFile("states.txt",
              D("AL~Mobile  N°30.41\\W°88.02\r\n"
                "AL~birmingham  N°33.31\\W°86.48\r\n"
                "al~Lower Case Key  N°31.00\\W°87.00\r\n"
                "TX~Houston  N°29.46\\W°95.22\r\n"
                "TX~Houston  N°29.46\\W°95.22\r\n"
                "TX~Beyond  N°29.75\\W°95.22\r\n"
                "TX~" + std::string(110, 'x') + "\r\n"
                "DX~DA-DL  Germany, Fed. Rep. of (N°51.10\\E°10.27)\r\n"
                "DX~1A0  Malta (N°41.54\\E°12.29)\r\n"
                "DX~OA-OC  Peru (S°12.30\\W°77.02)\r\n"
                "DX~BAD LINE N°10.00\\E°10.00\r\n"
                "DX~9Y-9Z  Trinidad & Tobago (N°10.30\\W°61.15)\r\n"));
  }
  QStringList Items(MainWindow& w) {
    QStringList out;
    for (int i = 0; i < w.PlaceBox->count(); ++i) out << w.PlaceBox->itemText(i);
    return out;
  }
  // Chooses an entry as the user does: pick it in the open list, then let the place list timer take it.
  void Choose(MainWindow& w, const QString& entry) {
    int row = w.PlaceBox->findText(entry);
    ASSERT_GE(row, 0) << entry.toStdString();
    w.PlaceBox->setCurrentIndex(row);
    w.PlaceBox->hidePopup();
    Activate(w);  // the offscreen platform does not hand the activation back from the list
    w.PlaceListTimerTick();
    QApplication::processEvents();
  }
  void Type(MainWindow& w, const QString& keys) { TypeInto(*w.PlaceBox, keys); }
  MainWindow& StartWithHome() {
    MainWindow& w = Start();
    Activate(w);
    SetHome("N°29.18", "W°94.47");
    return w;
  }
};

TEST_F(PlaceBox, StateButtonListsItsCitiesSorted) {
  MainWindow& w = StartWithHome();
  w.StateButtonClick(1);  // Alabama
  EXPECT_EQ(Items(w), (QStringList{QString::fromLatin1(D("birmingham  N°33.31\\W°86.48").c_str()),
                                   QString::fromLatin1(D("Mobile  N°30.41\\W°88.02").c_str())}));
  EXPECT_TRUE(w.PlaceBox->droppedDown());
  EXPECT_EQ(w.PlaceBox->currentText(), "");  // opening the list empties the text
  w.PlaceBox->hidePopup();
  w.StateButtonClick(43);  // Texas: a duplicate twice, a long entry cut at 100 characters
  QStringList tx = Items(w);
  EXPECT_EQ(tx.count(QString::fromLatin1(D("Houston  N°29.46\\W°95.22").c_str())), 2);
  EXPECT_TRUE(tx.contains(QString(100, 'x')));
  w.PlaceBox->hidePopup();
}

TEST_F(PlaceBox, ChoosingACityShowsHeadingAndDistance) {
  MainWindow& w = StartWithHome();
  w.StateButtonClick(1);
  Choose(w, QString::fromLatin1(D("Mobile  N°30.41\\W°88.02").c_str()));
  EXPECT_TRUE(doubles.messages->shown.empty());
  const std::string& status = w.StatusBar->panelText(0);
  EXPECT_EQ(status.substr(0, 10), "Degrees:  ");
  EXPECT_NE(status.find("      Mobile  N"), std::string::npos) << status;  // "   " + "   " + text
  // Galveston Bay to Mobile: 6.75 deg of longitude at 30 N and 1.38 deg of latitude, about
  // 668.5 km on a flat estimate; the heading is east-north-east.
  EXPECT_EQ(w.StatusBar->panelText(1), "669");
  EXPECT_GT((double)w.Bearing.Azimuth, 70);
  EXPECT_LT((double)w.Bearing.Azimuth, 80);
  ASSERT_TRUE(Aimed().place());
  EXPECT_EQ(Aimed().place()->position, (GeoPoint{30.68, -88.03}));
  EXPECT_EQ(Aimed().place()->source, TargetSource::PlaceBox);
  // The whole text is selected with its beginning in view.
  EXPECT_EQ(w.PlaceBox->lineEdit()->selectedText(), w.PlaceBox->currentText());
  EXPECT_EQ(w.PlaceBox->lineEdit()->cursorPosition(), 0);
  // Miles when the Home window says so.
  windows().Home->MilesButton->setChecked(true);
  w.DistanceDisplay();
  EXPECT_EQ(w.StatusBar->panelText(1), "416");
}

TEST_F(PlaceBox, SouthernAndEasternEntries) {
  MainWindow& w = StartWithHome();
  w.DxccButtonClick();
  Choose(w, QString::fromLatin1(D("OA-OC  Peru (S°12.30\\W°77.02)").c_str()));
  EXPECT_EQ(Aimed().place()->position, (GeoPoint{-12.50, -77.03}));
  Choose(w, QString::fromLatin1(D("DA-DL  Germany, Fed. Rep. of (N°51.10\\E°10.27)").c_str()));
  EXPECT_EQ(Aimed().place()->position, (GeoPoint{51.17, 10.45}));
  // The distance from home (29.30 N 94.78 W) as GeographicLib gives it, in whole kilometres.
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(29.30, -94.78, 51.17, 10.45, metres);
  EXPECT_EQ(w.StatusBar->panelText(1), FormatDistance(metres, false));
  EXPECT_EQ(w.StatusBar->panelText(1), "8,497");
  EXPECT_TRUE(doubles.messages->shown.empty());
}

TEST_F(PlaceBox, ExitCases) {
  struct Case { const char* text; const char* warning; } cases[] = {
      {"Click on a state or dxcc first.", "No N° or S° degrees in selected record."},
      {"DXCC sorted by country.", "No N° or S° degrees in selected record."},
      {"Somewhere N°10.00", "No W° or E° degrees in selected record."},
      {"Beyond  N°29.75\\W°95.22", "Minutes must be between 00 and 59."},
      {"Typo  N°29.4x\\W°95.22", "Invalid degrees: N°29.4x  W°95.22"},
  };
  MainWindow& w = StartWithHome();
  w.StateButtonClick(43);
  w.PlaceBox->hidePopup();
  for (const auto& c : cases) {
    doubles.messages->shown.clear();
    w.PlaceBox->setTextL1(D(c.text));
    w.PlaceBoxExit();
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << c.text;
    EXPECT_EQ(doubles.messages->shown[0].text, QString::fromLatin1(D(c.warning).c_str()));
    EXPECT_EQ(doubles.messages->shown[0].pointerAt, QPoint(970, 570));
    EXPECT_EQ(w.StatusBar->panelText(0).find("Degrees:  "), 0u) << "the state's heading stays";
  }
  // The other prompt restores the box's idle text.
  doubles.messages->shown.clear();
  w.PlaceBox->setTextL1("Click on state or dxcc first.");
  w.PlaceBoxExit();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC / Country / City List");
}

TEST_F(PlaceBox, NothingHappensBeforeAnyPlaceButton) {
  MainWindow& w = StartWithHome();
  w.PlaceBox->setTextL1(D("Mobile  N°30.41\\W°88.02"));
  w.PlaceBoxExit();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
}

TEST_F(PlaceBox, FocusLeavingTheBoxTakesTheChoice) {
  MainWindow& w = StartWithHome();
  w.StateButtonClick(1);
  EXPECT_EQ(w.PlaceListTimer->interval(), 100);
  w.PlaceBox->setCurrentIndex(w.PlaceBox->findText(QString::fromLatin1(D("Mobile  N°30.41\\W°88.02").c_str())));
  w.PlaceBox->hidePopup();
  Activate(w);  // the offscreen platform does not hand the activation back from the list
  w.PlaceBox->setFocus();
  ASSERT_TRUE(w.PlaceBox->hasFocus());
  EXPECT_EQ(w.StatusBar->panelText(1), "") << "the choice is taken only when the focus leaves";
  // The place list timer stops itself and moves the focus away once the list has closed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.PlaceListTimer->interval() == 0; }, 2000));
  EXPECT_FALSE(w.PlaceBox->hasFocus());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusBar->panelText(1) == "669"; }, 2000))
      << "status panel 1 holds \"" << w.StatusBar->panelText(1) << "\"";
}

// Opening a window is no exit from the place box: the window taking the focus must not make
// the box take its (reset) text as a choice and warn about it.
TEST_F(PlaceBox, OpeningAWindowTakesNoChoiceAndWarnsOfNothing) {
  struct Case { const char* what; void (MainWindow::*button)(); } cases[] = {
      {"Preferences", &MainWindow::PreferencesButtonClick}, {"World Map", &MainWindow::WorldMapButtonClick},
      {"GRID", &MainWindow::GridButtonClick},        {"Clocks", &MainWindow::ClocksButtonClick},
      {"US Map", &MainWindow::UsMapButtonClick},      {"US Bands", &MainWindow::UsBandsButtonClick},
      {"About", &MainWindow::AboutButtonClick},
  };
  for (const auto& c : cases) {
    for (bool clearFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (clearFirst ? " after Clear" : ""));
      for (const char* picture : {"Zones.gif", "bands.gif"})
        std::filesystem::copy_file(std::filesystem::path(KESTREL_DATA_DIR) / picture, folder / picture,
                                   std::filesystem::copy_options::overwrite_existing);
      MainWindow& w = StartWithHome();
      w.StateButtonClick(43);
      Choose(w, QString::fromLatin1(D("Houston  N°29.46\\W°95.22").c_str()));
      ASSERT_TRUE(w.PlaceBox->hasFocus());
      if (clearFirst) w.ClearButtonClick();
      doubles.messages->shown.clear();
      // The window opens and becomes the active window, as a real showing does.
      doubles.modal->onShow = [&](QDialog& window) {
        window.show();
        MakeActive(&window);
        QApplication::processEvents();
        window.hide();
        MakeActive(&w);
      };
      guard([&] { (w.*c.button)(); });
      QApplication::processEvents();
      for (const RecordedMessage& m : doubles.messages->shown) ADD_FAILURE() << m.text.toStdString();
      program.reset();
    }
  }
}

// The wheel over the closed box changes nothing: the text shown stays the place whose heading
// is shown.
TEST_F(PlaceBox, WheelOverTheClosedBoxChangesNothing) {
  MainWindow& w = StartWithHome();
  w.StateButtonClick(43);
  const QString beyond = QString::fromLatin1(D("Beyond  N°29.75\\W°95.22").c_str());
  Choose(w, beyond);  // the first of the list: the wheel down would go on to Houston
  const std::string status = w.StatusBar->panelText(0);
  for (int delta : {-120, -120}) {
    QWheelEvent wheel(QPointF(20, 10), w.PlaceBox->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.PlaceBox, &wheel);
  }
  EXPECT_EQ(w.PlaceBox->currentText(), beyond);
  EXPECT_EQ(w.StatusBar->panelText(0), status);
}

TEST_F(PlaceBox, SortButtonSwitchesBetweenPrefixAndCountryOrder) {
  MainWindow& w = StartWithHome();
  w.DxccButtonClick();
  w.PlaceBox->hidePopup();
  EXPECT_EQ(Items(w).first(), QString::fromLatin1(D("1A0  Malta (N°41.54\\E°12.29)").c_str()));
  EXPECT_TRUE(Items(w).contains(QString::fromLatin1(D("BAD LINE N°10.00\\E°10.00").c_str())));
  w.SortButton->click();
  EXPECT_TRUE(w.ListNotByPrefix);
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC sorted by country.");
  EXPECT_EQ(Items(w).first(), QString::fromLatin1(D("Germany, Fed. Rep. of DA-DL  (N°51.10\\E°10.27)").c_str()));
  EXPECT_EQ(Items(w).size(), 4) << "the malformed line is offered in prefix order only";
  EXPECT_TRUE(Items(w).contains(QString::fromLatin1(D("Trinidad & Tobago 9Y-9Z  (N°10.30\\W°61.15)").c_str())));
  // A state, then DXCC again: the button stays down while the box holds the prefix list.
  w.StateButtonClick(1);
  w.PlaceBox->hidePopup();
  w.DxccButtonClick();
  w.PlaceBox->hidePopup();
  EXPECT_TRUE(w.SortButton->isChecked());
  EXPECT_EQ(Items(w).first(), QString::fromLatin1(D("1A0  Malta (N°41.54\\E°12.29)").c_str()));
  w.SortButton->click();
  EXPECT_FALSE(w.SortButton->isChecked());
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC sorted by prefix.");
  EXPECT_FALSE(w.ListNotByPrefix);
  EXPECT_EQ(Items(w).size(), 5);
}

TEST_F(PlaceBox, TypedPrefixesJumpToTheirRange) {
  MainWindow& w = StartWithHome();
  w.DxccButtonClick();
  w.PlaceBox->hidePopup();
  Type(w, "dl");
  EXPECT_EQ(w.PlaceBox->currentText(), "DA");
  EXPECT_EQ(w.PlaceBox->lineEdit()->cursorPosition(), 2);
  EXPECT_TRUE(w.PlaceBox->droppedDown());
  EXPECT_EQ(w.PlaceBox->view()->currentIndex().row(),
            w.PlaceBox->findText(QString::fromLatin1(D("DA-DL  Germany, Fed. Rep. of (N°51.10\\E°10.27)").c_str())));
  Type(w, "1");
  EXPECT_EQ(w.PlaceBox->currentText(), "DA1");
  w.PlaceBox->hidePopup();

  struct Case { const char* pasted; const char* result; } cases[] = {
      {"EB6", "EA6"}, {"KH7", "KH6"}, {"HD8", "HD8"}, {"E5B", "E5B"}, {"DL1", "DL1"},
      {" DL", " DL"}, {"RA", "RA"}, {"", ""},
  };
  for (const auto& c : cases) {
    w.PlaceBox->setTextL1(c.pasted);  // a text that arrives whole
    EXPECT_EQ(w.PlaceBox->textL1(), c.result) << c.pasted;
    EXPECT_EQ(w.PlaceBox->lineEdit()->cursorPosition(), (int)std::string(c.result).size());
  }
}

TEST_F(PlaceBox, CityListsAndCountryOrderAreNotReplaced) {
  MainWindow& w = StartWithHome();
  w.StateButtonClick(1);
  w.PlaceBox->hidePopup();
  Type(w, "dl");
  EXPECT_EQ(w.PlaceBox->currentText(), "DL");
  w.PlaceBox->hidePopup();
  w.DxccButtonClick();
  w.PlaceBox->hidePopup();
  w.SortButton->click();  // country order
  w.PlaceBox->setTextL1("DL");
  EXPECT_EQ(w.PlaceBox->currentText(), "DL");
  if (w.SortButton->isChecked()) w.SortButton->click();
}

TEST_F(PlaceBox, TypingMovesThePointerOffTheOpeningList) {
  MainWindow& w = StartWithHome();
  w.DxccButtonClick();
  w.PlaceBox->hidePopup();
  QPoint box = w.PlaceBox->mapToGlobal(QPoint(0, 0));
  doubles.pointer->at = box + QPoint(20, 100);  // where the list will open
  Type(w, "d");
  EXPECT_EQ(doubles.pointer->at, w.PlaceBoxSeparator->mapToGlobal(QPoint(0, 100)));
  w.PlaceBox->hidePopup();
  doubles.pointer->at = box + QPoint(-5, 100);  // left of the box: stays
  Type(w, "x");
  EXPECT_EQ(doubles.pointer->at, box + QPoint(-5, 100));
  w.PlaceBox->hidePopup();
}

}  // namespace
}  // namespace kestrel::testing
