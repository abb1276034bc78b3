/*
 * Checks the main window as the program draws and drives it: where each control sits, the state,
 * DXCC, Clear and Preferences buttons, the long path toggle, the distance, the tool bar clocks and
 * sun times, the status bar widening, hiding and closing. Each test builds the window through
 * ProgramFixture's Start, sets a home with SetHome and a target with AimAt, and reads what the
 * window shows. Time comes from doubles.clock, so a test sets it before Start or before
 * ClockTimerTick. Message boxes and modal windows are recorded by the doubles in the order shown
 * and checked afterwards.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include "places/state_table.h"
#include "core/text.h"
#include "geo/sunrise.h"
#include "home/home_window.h"
#include "platform/guard.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

using MainWindowTest = ProgramFixture;

// Each rectangle is x, y, width, height within the control's parent; state buttons sit in the
// button bar, seven to a row, 25 apart across and 21 down, so index 48 (row 6, column 6) is at 2 +
// 6×25 = 152, 2 + 6×21 = 128, and index 49 shares the last row with the Grid and DXCC buttons.
TEST_F(MainWindowTest, LayoutAsTheProgramDrawsIt) {
  MainWindow& w = Start();
  EXPECT_EQ(w.windowTitle(), "Amateur Radio Kestrel");
  EXPECT_EQ(w.size(), QSize(462, 336));
  struct Place { QWidget* control; QRect rect; } places[] = {
      {w.ToolBar, {0, 0, 462, 25}},      {w.SunClockStrip, {0, 2, 249, 18}},
      {w.AboutButton, {418, 2, 21, 17}}, {w.HideButton, {439, 2, 21, 17}},
      {w.CompassPanel, {6, 30, 255, 255}},
      {w.PlaceBoxSeparator, {267, 30, 3, 256}},      {w.PlaceBox, {279, 31, 174, 23}},
      {w.SortButton, {454, 32, 8, 19}}, {w.StateButtonBar, {277, 55, 178, 171}},
      {w.HomePanel, {277, 232, 178, 25}},    {w.HomeLatDegrees, {319, 235, 41, 21}},
      {w.HomeLonDegrees, {413, 235, 41, 21}}, {w.HeadingPanel, {277, 263, 178, 22}},
      {w.CommandPanel, {6, 292, 449, 21}},     {w.StatusBar, {0, 318, 462, 18}},
      {w.StatusOverlay, {2, 321, 459, 13}},      // widened to 459 at creation
      {w.StateButtons[0], {2, 2, 24, 20}}, {w.StateButtons[6], {152, 2, 24, 20}},
      {w.StateButtons[7], {2, 23, 24, 20}}, {w.StateButtons[48], {152, 128, 24, 20}},
      {w.StateButtons[49], {152, 149, 24, 20}}, {w.GridButton, {2, 149, 74, 20}},
      {w.DxccButton, {77, 149, 74, 20}},
  };
  for (const auto& p : places) EXPECT_EQ(p.control->geometry(), p.rect) << p.control->objectName().toStdString();
  EXPECT_EQ(w.CompassImage->bounds(), (Bounds{2, 2, 251, 251}));
  // The arrow points north at start.
  EXPECT_EQ(w.HeadingArrow->arrow().bounds(), (Bounds{121, 26, 14, 198}));

  // Each row gives a command button's x within the command panel, its width, caption and font
  // colour; the buttons sit 2 apart: Preferences 2 + 74 ends at 76, Close starts at 78, 78 + 58 =
  // 136, US Map at 138, then every 62.
  struct Command { TSpeedButton* b; int x, width; const char* caption; QColor color; } cmds[] = {
      {w.PreferencesButton, 2, 74, "Preferences", colors::Navy}, {w.CloseButton, 78, 58, "Close", colors::Maroon},
      {w.UsMapButton, 138, 60, "US Map", colors::Navy},   {w.WorldMapButton, 200, 60, "World Map", colors::Navy},
      {w.UsBandsButton, 262, 60, "US Bands", colors::Navy}, {w.ClocksButton, 324, 60, "Clocks", colors::Navy},
      {w.ClearButton, 386, 60, "Clear", colors::White},
  };
  for (const auto& c : cmds) {
    EXPECT_EQ(c.b->mapTo(w.CommandPanel, QPoint(0, 0)).x(), c.x) << c.caption;
    EXPECT_EQ(c.b->size(), QSize(c.width, 16)) << c.caption;
    EXPECT_EQ(c.b->text(), c.caption);
    EXPECT_EQ(c.b->fontColor(), c.color) << c.caption;
  }
  // Button n takes its caption and tool tip from entry n − 1 of StateCentreTable, so the table's
  // order is the buttons' order.
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(w.StateButtons[n - 1]->text(), QString::fromLatin1(StateCentreTable[n - 1].code));
    EXPECT_EQ(w.StateButtons[n - 1]->toolTip(), QString::fromLatin1(StateCentreTable[n - 1].name));
  }
  EXPECT_EQ(w.GridButton->text(), QString::fromLatin1("GRID/N\xB0S\xB0"));
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC / Country / City List");
  ASSERT_EQ(w.PlaceBox->count(), 1);
  EXPECT_EQ(w.PlaceBox->itemText(0), "Click on a state or dxcc first.");
  EXPECT_EQ(w.PlaceBox->maxVisibleItems(), 13);
  EXPECT_FALSE(w.SortButton->isVisible());
  EXPECT_FALSE(w.StatusOverlay->isVisible());
  EXPECT_FALSE(w.LongPathLabel->isVisible());
  EXPECT_FALSE(w.HomeLonDegrees->isVisible());
  EXPECT_FALSE(w.HomeLatText->isEnabled());
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.StatusBar->panelWidth(0), 390);
  EXPECT_EQ(w.StatusBar->panelText(1), "Distance:");
  EXPECT_EQ(w.StatusBar->panelWidth(1), 50);
  EXPECT_EQ(w.SunriseLabel->text(), "Rise");
  EXPECT_EQ(w.SunsetLabel->text(), "Set");
  EXPECT_EQ(w.PlaceListTimer->interval(), 100);
  EXPECT_EQ(w.ClockTimer->interval(), 1000);
  // Four entries come from the states.txt the fixture puts in the data folder.
  EXPECT_EQ(w.PlaceList.size(), 4u);  // the place file was loaded at creation
  EXPECT_TRUE(doubles.messages->shown.empty());
}

TEST_F(MainWindowTest, StateButtonShowsTheHeadingToTheStateCentre) {
  MainWindow& w = Start();
  SetHome("N°30.00", "W°90.00");
  QTest::mouseClick(w.StateButtons[0], Qt::LeftButton);  // Alabama
  ASSERT_TRUE(doubles.messages->shown.empty());
  // From 30 N 90 W the heading is 51.2, and the long path beside it is that plus 180, 231.2.
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:  51.2   Central Alabama");
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:  51.2");
  EXPECT_EQ(w.LongPathLabel->text(), "  (231.2)");
  EXPECT_EQ(w.StatusOverlay->caption(), "Degrees:  51.2   Central Alabama");
  EXPECT_EQ(w.StatusBar->panelText(1), "");  // a state centre shows no distance
  // The arrow is set for the even whole heading at or above the heading.
  EXPECT_EQ((double)w.Bearing.Azimuth, 52.0);
  // The place box holds that state's cities, its list open, and the button is highlighted.
  ASSERT_EQ(w.PlaceBox->count(), 2);
  // The place box now holds the clicked state's two cities, with positions as the place file gives
  // them.
  EXPECT_EQ(w.PlaceBox->itemText(0), QString::fromLatin1(D("Birmingham  N°33.31\\W°86.48").c_str()));
  EXPECT_TRUE(w.PlaceBox->droppedDown());
  EXPECT_EQ(w.PlaceListTimer->interval(), 100);
  EXPECT_TRUE(w.ListNotByPrefix);
  EXPECT_TRUE(w.PlaceButtonUsed);
  // Every speed button but Close and Clear must be plain and navy unless it is the one clicked;
  // those two keep their own colours and are checked after the loop.
  for (TSpeedButton* b : w.findChildren<TSpeedButton*>()) {
    bool lit = b == w.StateButtons[0];
    if (b == w.CloseButton || b == w.ClearButton) continue;
    EXPECT_EQ(b->isBold(), lit) << b->objectName().toStdString();
    EXPECT_EQ(b->fontColor(), lit ? colors::Maroon : colors::Navy) << b->objectName().toStdString();
  }
  EXPECT_EQ(w.CloseButton->fontColor(), colors::Maroon);
  EXPECT_EQ(w.ClearButton->fontColor(), colors::White);
  // Closes the list the click opened, so no popup outlives the test.
  w.PlaceBox->hidePopup();
}

TEST_F(MainWindowTest, EveryStateButtonNamesItsState) {
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  for (int n = 1; n <= 50; ++n) {
    // Buttons are clicked through StateButtonClick by number, 1 to 50, not through the mouse.
    w.StateButtonClick(n);
    w.PlaceBox->hidePopup();
    const std::string note = n == 42 ? "Central Tennnessee" : std::string("Central ") + StateCentreTable[n - 1].name;
    const std::string& status = w.StatusBar->panelText(0);
    EXPECT_EQ(status.substr(0, 10), "Degrees:  ") << n;
    // The status must end in three spaces and the note: the substring starts at size − note size −
    // 3.
    EXPECT_EQ(status.substr(status.size() - note.size() - 3), "   " + note) << n;
    EXPECT_TRUE(w.StateButtons[n - 1]->isBold()) << n;
  }
}

TEST_F(MainWindowTest, UnsetHomeIsReportedInWordsAndChangesNothing) {
  MainWindow& w = Start();
  // Without a home set, the click must report the error and leave status, flags and button face
  // unchanged.
  guard([&] { w.StateButtonClick(43); });
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Error);
  EXPECT_EQ(doubles.messages->shown[0].text, "The home position is not set. Enter it under Preferences.");
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_FALSE(w.PlaceButtonUsed);
  EXPECT_FALSE(w.StateButtons[42]->isBold());
}

TEST_F(MainWindowTest, DxccResetsTheHeadingAndOffersTheCountries) {
  MainWindow& w = Start();
  SetHome("N°30.00", "W°90.00");
  // Button 43 is clicked first so that the DXCC button can be seen to take away its heading and
  // highlight.
  w.StateButtonClick(43);
  w.PlaceBox->hidePopup();
  w.DxccButtonClick();
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:");
  EXPECT_EQ(w.LongPathLabel->text(), "");
  EXPECT_EQ(w.StatusBar->panelText(1), "");
  EXPECT_TRUE(w.SortButton->isVisible());
  EXPECT_FALSE(w.ListNotByPrefix);
  EXPECT_TRUE(w.DxccButton->isBold());
  EXPECT_FALSE(w.StateButtons[42]->isBold());
  ASSERT_EQ(w.PlaceBox->count(), 1);
  // The DXCC list is ordered by prefix first, the one country of the fixture's file giving one
  // entry.
  EXPECT_EQ(w.PlaceBox->itemText(0), QString::fromLatin1(D("1A0  Malta (N°35.53\\E°14.30)").c_str()));
  w.PlaceBox->hidePopup();
}

TEST_F(MainWindowTest, ClearAndResetReturnToTheIdleDisplay) {
  MainWindow& w = Start();
  SetHome("N°30.00", "W°90.00");
  w.StateButtonClick(1);
  w.PlaceBox->hidePopup();
  w.ClearButtonClick();  // Clear
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.StatusBar->panelText(1), "Distance:");
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:");
  EXPECT_EQ(w.LongPathLabel->text(), "");
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC / Country / City List");
  ASSERT_EQ(w.PlaceBox->count(), 1);
  EXPECT_EQ(w.PlaceBox->itemText(0), "Click on state or dxcc first.");
  EXPECT_FALSE(w.StateButtons[0]->isBold());
  EXPECT_EQ(w.CloseButton->fontColor(), colors::Maroon);
  EXPECT_EQ(w.ClearButton->fontColor(), colors::White);
  // Clear keeps what the place buttons set.
  EXPECT_TRUE(w.PlaceButtonUsed);
  EXPECT_TRUE(w.ListNotByPrefix);

  w.StateButtonClick(1);
  w.PlaceBox->hidePopup();
  w.PreferencesButtonClick();  // Preferences resets the place display, then opens Home Parameters
  ASSERT_EQ(doubles.modal->shownTitles.size(), 1u);
  EXPECT_EQ(doubles.modal->shownTitles[0], "Home Parameters");
  EXPECT_EQ(w.PlaceBox->itemText(0), "Click on a state or dxcc first.");
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.StatusBar->panelText(1), "Distance:");
  EXPECT_FALSE(w.StateButtons[0]->isBold());
}

TEST_F(MainWindowTest, GridButtonIsHighlightedOnlyOnceTheGridWindowHasClosed) {
  MainWindow& w = Start();
  bool boldWhileOpen = true;
  // onShow runs while the grid window is open, so the recorded face is the button's before the
  // window closes.
  doubles.modal->onShow = [&](QDialog&) { boldWhileOpen = w.GridButton->isBold(); };
  w.GridButtonClick();
  EXPECT_EQ(doubles.modal->shownTitles.back(), "Grid / Coordinate Calc");
  EXPECT_FALSE(boldWhileOpen);
  EXPECT_TRUE(w.GridButton->isBold());
}

TEST_F(MainWindowTest, CommandButtonsOpenTheirWindowsModally) {
  MainWindow& w = Start();
  QTest::mouseClick(w.UsMapButton, Qt::LeftButton);
  QTest::mouseClick(w.WorldMapButton, Qt::LeftButton);
  QTest::mouseClick(w.UsBandsButton, Qt::LeftButton);
  QTest::mouseClick(w.ClocksButton, Qt::LeftButton);
  QTest::mouseClick(w.AboutButton, Qt::LeftButton);
  std::vector<QString> expected = {"US Call Map", "World Map", "US Amateur Bands", "Clocks",
                                   " Amateur Radio Kestrel About..."};
  // Each click opens one modal window, recorded by title in click order.
  EXPECT_EQ(doubles.modal->shownTitles, expected);
}

TEST_F(MainWindowTest, LongPathToggleOnDoubleClick) {
  MainWindow& w = Start();
  // With no heading shown, a double-click leaves the toggle off.
  w.HeadingLabelDblClick();  // nothing shown yet: nothing happens
  EXPECT_FALSE(w.LongPathToggle);
  // Heading 180.0 exactly (due south): the long path 0.0 does not tick the option.
  SetHome("N°40.00", "W°90.00");
  // From 40 N 90 W a target at 30 N on the same meridian lies due south, 180.0, whose long path is
  // 0.0.
  AimAt(30.0, -90.0);
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:  180.0");
  w.HeadingLabelDblClick();
  // The toggle turns on and shows the label, but the Display Long Path option stays off for this
  // heading.
  EXPECT_TRUE(w.LongPathToggle);
  EXPECT_TRUE(w.LongPathLabel->isVisible());
  EXPECT_FALSE(Station().longPath());
  w.HeadingLabelDblClick();
  EXPECT_FALSE(w.LongPathLabel->isVisible());
  // Any other heading ticks "Display Long Path", whose own handler shows the label.
  AimAt(30.0, -80.0);
  w.HeadingLabelDblClick();
  EXPECT_TRUE(Station().longPath());
  EXPECT_TRUE(w.LongPathLabel->isVisible());
  w.HeadingLabelDblClick();
  EXPECT_FALSE(Station().longPath());
  EXPECT_FALSE(w.LongPathLabel->isVisible());
}

TEST_F(MainWindowTest, NoTargetResetsTheDisplayAndLeavesNoDistance) {
  MainWindow& w = Start();
  SetHome("N°30.00", "W°90.00");
  AimAt(29.3, -94.78, "   Somewhere");
  // 468.5 km on a flat estimate (0.70 deg of latitude, 4.78 deg of longitude at 29.65 N).
  EXPECT_EQ(w.StatusBar->panelText(1), "469");
  // Clearing the target and redrawing must blank the status and the distance and bring the arrow
  // back to rest.
  Aimed().Clear();
  w.DistanceDisplay();
  EXPECT_EQ(w.StatusBar->panelText(0), "Degrees:");
  EXPECT_EQ(w.HeadingLabel->text(), "Degrees:");
  EXPECT_EQ(w.StatusBar->panelText(1), "");  // not the distance of the earlier heading
  EXPECT_EQ(w.HeadingArrow->arrow().bounds(), (Bounds{121, 26, 14, 198})) << "at rest, north";
}

TEST_F(MainWindowTest, ToolbarClocksChangeAtEachNewUtcMinute) {
  MainWindow& w = Start();
  doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(13, 5), Qt::UTC);
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(7, 5));
  w.ClockTimerTick();
  // 13:05 UTC shows in the 12-hour form as "1:05P", 7:05 local as "7:05A".
  EXPECT_EQ(w.UtcClockLabel->text(), "1:05P");
  EXPECT_EQ(w.LocalClockLabel->text(), "7:05A");
  // The same minute again changes nothing, even with another format chosen.
  Station().ApplyPrefs({"0100000000000000000", "", "", "0", "0"});
  // Still minute 13:05, so the labels keep the 12-hour form though the second preference flag now
  // asks for the 24-hour one.
  w.ClockTimerTick();
  EXPECT_EQ(w.UtcClockLabel->text(), "1:05P");
  doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(0, 6), Qt::UTC);
  doubles.clock->local = QDateTime(QDate(2024, 1, 14), QTime(18, 6));
  // At the new minute 00:06 both clocks take the 24-hour form with two-digit hours.
  w.ClockTimerTick();
  EXPECT_EQ(w.UtcClockLabel->text(), "00:06");
  EXPECT_EQ(w.LocalClockLabel->text(), "18:06");
}

// The tool bar clocks show the time as soon as the window exists, also at minute :00 (the
// tick waited for a minute other than 0, so a start at :00 showed "Clock" for a minute).
TEST_F(MainWindowTest, ToolbarClocksShowTheTimeAtOnceAlsoAtMinuteZero) {
  doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(10, 0), Qt::UTC);
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(4, 0));
  // The window is built after the clock is set, so it must show 10:00 at once rather than wait for
  // a tick.
  MainWindow& w = Start();
  EXPECT_EQ(w.UtcClockLabel->text(), "10:00A");
  EXPECT_EQ(w.LocalClockLabel->text(), "4:00A");
}

// With "Display Military Time" in the preferences, the tool bar clocks have the 24-hour form
// from the start, not only from the next new minute (they were written before the file was read).
TEST_F(MainWindowTest, ToolbarClocksHaveThePreferredFormFromTheStart) {
  // The second flag of the first preference line selects the 24-hour form, as militaryAtStart
  // confirms below.
  WriteFile("prefs.kestrel", D("0100000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n1\r\n"));
  doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(13, 0), Qt::UTC);
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(7, 0));
  MainWindow& w = Start();
  ASSERT_TRUE(Station().militaryAtStart());
  EXPECT_EQ(w.UtcClockLabel->text(), "13:00");
  EXPECT_EQ(w.LocalClockLabel->text(), "07:00");
}

TEST_F(MainWindowTest, StatusBarWidensOnlyForLongHeadingTexts) {
  MainWindow& w = Start();
  QFontMetrics fm(w.font());
  // Grow a note until the heading text is just over the threshold width.
  std::string note;
  std::string text;
  do {
    note += "i";
    text = "Degrees:  123.4   " + note;
  } while (fm.horizontalAdvance(L1(text)) <= 382);
  std::string shorter = text.substr(0, text.size() - 1);
  ASSERT_LE(fm.horizontalAdvance(L1(shorter)), 382);

  w.StatusBar->setPanelText(0, shorter);
  // At 382 pixels or less a double-click leaves the panel at 390 and the overlay hidden.
  w.StatusBarDblClick();
  EXPECT_EQ(w.StatusBar->panelWidth(0), 390);
  EXPECT_FALSE(w.StatusOverlay->isVisible());

  w.StatusBar->setPanelText(0, text);
  w.StatusBarDblClick();
  // Past 382 the panel widens to 500 and the overlay shows the whole text; a double-click on the
  // overlay undoes both.
  EXPECT_EQ(w.StatusBar->panelWidth(0), 500);
  EXPECT_TRUE(w.StatusOverlay->isVisible());

  w.StatusOverlayDblClick();
  EXPECT_EQ(w.StatusBar->panelWidth(0), 390);
  EXPECT_FALSE(w.StatusOverlay->isVisible());

  // A new minute also undoes the widening.
  w.StatusBarDblClick();
  // Sixty seconds later is a new UTC minute, and its tick also narrows the panel back to 390.
  doubles.clock->utc = doubles.clock->utc.addSecs(60);
  w.ClockTimerTick();
  EXPECT_FALSE(w.StatusOverlay->isVisible());
  EXPECT_EQ(w.StatusBar->panelWidth(0), 390);
}

TEST_F(MainWindowTest, AmpersandInANoteShowsOnceInTheOverlay) {
  MainWindow& w = Start();
  SetHome("N°30.00", "W°90.00");
  AimAt(10.5, -61.3, "   Trinidad & Tobago");
  EXPECT_NE(w.StatusBar->panelText(0).find("Trinidad & Tobago"), std::string::npos);
  // The overlay's caption doubles the ampersand, and CaptionDisplayText turns it back into the
  // status text.
  EXPECT_NE(w.StatusOverlay->caption().find("Trinidad && Tobago"), std::string::npos);
  EXPECT_EQ(CaptionDisplayText(w.StatusOverlay->caption()), w.StatusBar->panelText(0));
}

TEST_F(MainWindowTest, HideKeepsTheWindowReachable) {
  MainWindow& w = Start();
  w.HideButtonClick();
  // The outcome depends on whether the platform has a system tray.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    EXPECT_FALSE(w.isVisible());
    w.TrayIconClick();
    EXPECT_TRUE(w.isVisible());
  } else {
    // No tray to bring it back from: the window is minimised, not hidden.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());
  }
}

TEST_F(MainWindowTest, MissingPlaceFileIsReportedAndTheProgramRunsOn) {
  // The fixture's place file is removed before Start, so loading it fails at creation.
  std::filesystem::remove(folder / "states.txt");
  MainWindow& w = Start();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Error);
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("states.txt"));
  EXPECT_TRUE(w.PlaceList.empty());
  SetHome("N°30.00", "W°90.00");
  w.StateButtonClick(1);
  // With no place file, a state button still sets the heading but the place box stays empty.
  EXPECT_EQ(w.PlaceBox->count(), 0);
  w.PlaceBox->hidePopup();
}

TEST_F(MainWindowTest, CloseButtonClosesTheMainWindow) {
  MainWindow& w = Start();
  QTest::mouseClick(w.CloseButton, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // Closing the window also empties the place list.
  EXPECT_TRUE(w.PlaceList.empty());
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

TEST_F(ProgramFixture, SavedHomeShowsInTheFourHomeFields) {
  MainWindow& w = Start();
  SetHome("S°33.52", "E°151.13");
  EXPECT_EQ(w.HomeLatText->text(), QString::fromLatin1(D("S°33.52").c_str()));
  EXPECT_EQ(w.HomeLonText->text(), QString::fromLatin1(D("E°151.13").c_str()));
  // Minutes are turned into degrees: 33 + 52/60 = 33.87, negative for south; the longitude field
  // shows 151 + 13/60 = 151.22 as negative for east.
  EXPECT_EQ(w.HomeLatDegrees->text(), "-33.87");
  EXPECT_EQ(w.HomeLonDegrees->text(), "-151.22");
  EXPECT_DOUBLE_EQ(Station().RequirePosition().latNorthDeg, -33.87);
  // The stored longitude counts east as positive, the opposite sign of the longitude field.
  EXPECT_DOUBLE_EQ(Station().RequirePosition().lonEastDeg, 151.22);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

double Luminance(const QColor& c) {
  // Each channel is scaled to 0..1 and made linear; the weights then sum them into a luminance
  // from 0 (black) to 1 (white).
  auto channel = [](double v) { v /= 255; return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Under the pointer a button's face is drawn raised; the white "Clear" must stay readable on
// it (it vanished on the nearly white face): the face's most common colour and the caption's
// colour differ by a contrast ratio of at least 3.
TEST_F(MainWindowTest, ClearStaysReadableUnderThePointer) {
  MainWindow& w = Start();
  // The button is marked as under the pointer so that grab draws its raised face.
  for (TSpeedButton* b : {w.ClearButton}) {
    b->setAttribute(Qt::WA_UnderMouse, true);
    const QImage img = b->grab().toImage();
    std::map<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
    // The face colour is taken as the most frequent pixel, the caption covering too little of the
    // button to outweigh it.
    const QColor face(std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first);
    const double l1 = Luminance(face), l2 = Luminance(b->fontColor());
    // The ratio runs from 1 (same luminance) to 21 (white on black); 0.05 keeps a black colour
    // from dividing by zero.
    const double ratio = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
    EXPECT_GE(ratio, 3.0) << b->text().toStdString() << " face " << face.name().toStdString();
  }
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// The tool bar's sunrise and sunset follow a home saved later and a new local day (a program
// left running), not only the start; the start alone says its messages.
TEST_F(MainWindowTest, SunriseAndSunsetFollowANewHomeAndANewDay) {
  // The prefs file gives a home of N°29.18 W°94.47 and GMT−6, read at start.
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n0\r\n"));
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(10, 0));
  doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(16, 0), Qt::UTC);
  MainWindow& w = Start();
  Activate(w);
  // Texas on 2024-01-15 at GMT-6, as the documented case gives them.
  EXPECT_EQ(w.SunriseLabel->text(), "7:14A");
  EXPECT_EQ(w.SunsetLabel->text(), "5:42P");
  // The expected texts come from SunTimesAtStart for the given place and day at GMT−6, the same
  // figures the start uses.
  auto expected = [&](GeoPoint at, QDate day) {
    SunInputs in;
    in.year = day.year();
    in.month = day.month();
    in.day = day.day();
    in.place = at;
    in.gmtOffset = -6;
    return SunTimesAtStart(in);
  };
  // A new home saved: its times at once, no box.
  SetHome("N°64.50", "W°147.43");  // Fairbanks, Alaska
  // N°64.50 W°147.43 is 64 + 50/60 = 64.83 and −(147 + 43/60) = −147.72.
  const SunStartTexts fairbanks = expected({64.83, -147.72}, QDate(2024, 1, 15));
  EXPECT_EQ(w.SunriseLabel->text().toStdString(), fairbanks.sunrise);
  EXPECT_EQ(w.SunsetLabel->text().toStdString(), fairbanks.sunset);
  EXPECT_NE(w.SunriseLabel->text(), "7:14A");
  // Past midnight, at the next new minute: the new day's times.
  doubles.clock->local = QDateTime(QDate(2024, 1, 16), QTime(0, 1));
  doubles.clock->utc = QDateTime(QDate(2024, 1, 16), QTime(6, 1), Qt::UTC);
  // The local date has passed midnight, and this tick at a new minute must recompute the sun times
  // for the new day.
  w.ClockTimerTick();
  const SunStartTexts nextDay = expected({64.83, -147.72}, QDate(2024, 1, 16));
  EXPECT_EQ(w.SunriseLabel->text().toStdString(), nextDay.sunrise);
  EXPECT_EQ(w.SunsetLabel->text().toStdString(), nextDay.sunset);
  EXPECT_NE(nextDay.sunrise, fairbanks.sunrise) << "Fairbanks gains minutes a day in January";
  // Neither the new home nor the new day may show a message box.
  EXPECT_TRUE(doubles.messages->shown.empty());
}

}  // namespace
}  // namespace kestrel::testing
