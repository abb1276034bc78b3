/*
 * UI tests that drive the home window and the main window through the program fixture. Each test
 * calls Start() before it uses windows() or Station(). The first group sets box texts, zone
 * choices and option ticks, then checks what the station and the main window's labels show. The
 * second group writes prefs.kestrel before Start() so the first activation reads it, and uses
 * program.reset() to begin a fresh run. It reads the file's bytes back after the main window
 * closes. Message boxes are recorded in doubles.messages rather than shown, so a test can count
 * them, and doubles.clock fixes the local time that sun times use.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTest>
#include <fstream>
#include <iterator>

#include "home/home_window.h"
#include "home/zones.h"
#include "platform/controls.h"
#include "platform/guard.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

using HomeWindowTest = ProgramFixture;

// Used wherever a box's text is compared with a D(...) value instead of a QString.
std::string Text(const QLineEdit* box) { return L1(box->text()); }

// Binary mode keeps the "\r\n" line ends that the preferences checks compare byte for byte. The
// istreambuf_iterator skips no whitespace, and a file that cannot be opened yields an empty
// string.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(HomeWindowTest, LayoutAndZoneList) {
  Start();
  HomeWindow& home = *windows().Home;
  EXPECT_EQ(home.windowTitle(), "Home Parameters");
  EXPECT_EQ(home.size(), QSize(186, 184));
  // The box holds the 93 ZoneOffsets entries in table order, so a box index and a table index name
  // the same zone, which the index cases below rely on.
  ASSERT_EQ(home.ZoneBox->count(), 93);
  for (int i = 0; i < 93; ++i) EXPECT_EQ(home.ZoneBox->itemText(i), QString::fromLatin1(ZoneOffsets[i].text));
  EXPECT_EQ(home.SaveButton->text(), "Save");
  // The empty boxes show the form they take.
  EXPECT_EQ(home.LatBox->placeholderText(), QString::fromLatin1(D("N°29.18").c_str()));
  EXPECT_EQ(home.LonBox->placeholderText(), QString::fromLatin1(D("W°94.47").c_str()));
  EXPECT_EQ(home.LongPathBox->text(), "Display Long Path");
  EXPECT_EQ(home.MilitaryTimeBox->text(), "Display Military Time");
  EXPECT_EQ(home.MilesButton->text(), "Miles");
  EXPECT_EQ(home.KilometresButton->text(), "Kilometers");
  // Without a preferences file neither distance unit is chosen: kilometres are shown.
  EXPECT_FALSE(home.MilesButton->isChecked());
  EXPECT_FALSE(home.KilometresButton->isChecked());
  // Neither button is checked, and the station's miles() is false, so distances are in kilometres.
  EXPECT_FALSE(Station().miles());
}

TEST_F(HomeWindowTest, ZoneChoiceSetsTheOffset) {
  Start();
  HomeWindow& home = *windows().Home;
  // An offset of 0 shows as an empty box, and a fractional offset such as -3.5 shows its decimal.
  struct Case { int index; double offset; const char* shown; } cases[] = {
      {1, -6, "-6"}, {48, -3.5, "-3.5"}, {74, 5.5, "5.5"}, {53, 0, ""}};
  for (const auto& c : cases) {
    home.ZoneBox->setCurrentIndex(c.index);  // as the user's choice
    EXPECT_EQ(Station().zoneIndex(), c.index);
    EXPECT_EQ(Station().gmtOffset(), c.offset) << c.index;
    EXPECT_EQ(home.GmtOffsetBox->text(), c.shown) << c.index;
  }
  // The next showing selects the entry again without touching the offset.
  home.ZoneBox->setCurrentIndex(1);
  Station().SetGmtOffset(2);
  home.ZoneBox->setCurrentIndex(5);
  Station().SetZoneIndex(1);
  // Traced: entry 5, chosen through the box, set the offset to -5 after SetGmtOffset(2) had set it
  // to 2. SetZoneIndex(1) then moved only the index. FormActivate selects entry 1 in the box, and
  // that selection is not a choice, so the offset stays at -5.
  home.FormActivate();
  EXPECT_EQ(home.ZoneBox->currentIndex(), 1);
  EXPECT_EQ(Station().gmtOffset(), -5);  // entry 5's offset, from the user's last choice
  // Typing a text that names no entry leaves no entry selected; the offset stays.
  home.ZoneBox->lineEdit()->setText("somewhere");
  // The station's index becomes -1, as ChooseZone(-1) does in the station tests.
  EXPECT_EQ(Station().zoneIndex(), -1);
  EXPECT_EQ(Station().gmtOffset(), -5);
}

TEST_F(HomeWindowTest, SaveChecksTheTextsInOrder) {
  MainWindow& w = Start();
  HomeWindow& home = *windows().Home;
  struct Case { const char* lon; const char* lat; const char* warning; } cases[] = {
      {"W°94.5", "N°29.1", "Minutes must be two characters in length."},   // longitude first
      {"W°94.47", "N°29.1", "Minutes must be two characters in length."},
      {"W°94", "N°29.18", "Minutes must be two characters in length."},    // no "." at all
      {"W°94.47", "N°29.60", "Minutes must be between 00 and 59."},
      {"W°94.60", "N°29.6", "Minutes must be two characters in length."},  // lengths before ranges
      {"W°94.ab", "N°29.18", "Minutes must be between 00 and 59."},       // two letters: no number
      // The field that is wrong is named (the pair's warning named the other one).
      {"94.47", "N°29.18", "Invalid degrees for the longitude: \"94.47\". It begins with W° or E° "
                           "(a double-click in the box puts it in), as in W°94.47."},
      {"W°94.47", "29.18", "Invalid degrees for the latitude: \"29.18\". It begins with N° or S° "
                           "(a double-click in the box puts it in), as in N°29.18."},
      {"W°94.47", "N°2x.18", "Invalid degrees for the latitude: \"N°2x.18\"."},
      {"W°9 4.47", "N°29.18", "Invalid degrees for the longitude: \"W°9 4.47\"."},
  };
  for (const auto& c : cases) {
    // Cleared before each case, so the size check below proves that one click gives exactly one
    // warning.
    doubles.messages->shown.clear();
    home.show();
    home.LonBox->setText(QString::fromLatin1(D(c.lon).c_str()));
    home.LatBox->setText(QString::fromLatin1(D(c.lat).c_str()));
    guard([&] { home.SaveButtonClick(); });
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << c.lon << " " << c.lat;
    EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(doubles.messages->shown[0].text, QString::fromLatin1(D(c.warning).c_str()));
    EXPECT_EQ(doubles.messages->shown[0].pointerAt, QPoint(970, 570));  // centred warning
    EXPECT_TRUE(home.isVisible()) << "the window stays open";
    // The main window's degree label is still empty, which shows that no refused pair reached it.
    EXPECT_EQ(w.HomeLatDegrees->text(), "") << "nothing saved";
  }
  home.close();
}

TEST_F(HomeWindowTest, SaveStoresTheHomePosition) {
  MainWindow& w = Start();
  HomeWindow& home = *windows().Home;
  // The degree texts are degrees plus minutes/60, signed positive for north and west. N°29.18
  // gives 29 + 18/60 = 29.30, and W°94.47 gives 94 + 47/60 ≈ 94.78. S°33.52 gives -33.87, and
  // E°151.13 gives -151.22. This is the opposite sign to the station's lonEastDeg.
  struct Case { const char* lat; const char* lon; const char* latNum; const char* lonNum; } cases[] = {
      {"N°29.18", "W°94.47", "29.30", "94.78"},
      {"S°33.52", "E°151.13", "-33.87", "-151.22"},
  };
  for (const auto& c : cases) {
    home.show();
    home.LatBox->setText(QString::fromLatin1(D(c.lat).c_str()));
    home.LonBox->setText(QString::fromLatin1(D(c.lon).c_str()));
    // A real mouse click, unlike SaveButtonClick(), also checks that the button is wired to the
    // save.
    QTest::mouseClick(home.SaveButton, Qt::LeftButton);
    EXPECT_TRUE(doubles.messages->shown.empty());
    // A save that passes the checks closes the window.
    EXPECT_FALSE(home.isVisible());
    EXPECT_EQ(w.HomeLatText->text(), QString::fromLatin1(D(c.lat).c_str()));
    EXPECT_EQ(w.HomeLonText->text(), QString::fromLatin1(D(c.lon).c_str()));
    EXPECT_EQ(w.HomeLatDegrees->text(), c.latNum);
    EXPECT_EQ(w.HomeLonDegrees->text(), c.lonNum);
  }
}

TEST_F(HomeWindowTest, LeavingWithoutSaveKeepsTheSavedTexts) {
  Start();
  HomeWindow& home = *windows().Home;
  // SetHome gives the saved texts. Closing without Save puts those texts back into LatBox,
  // replacing the typed "garbage".
  SetHome("N°29.18", "W°94.47");
  home.show();
  home.LatBox->setText("garbage");
  home.close();
  EXPECT_EQ(Text(home.LatBox), D("N°29.18"));
}

TEST_F(HomeWindowTest, EditBoxesToggleHemispheresAndRefuseNonLatin1) {
  Start();
  HomeWindow& home = *windows().Home;
  home.show();
  home.LatBox->setText("");
  // A double-click on an empty box inserts the latitude's hemisphere marker "N°". On a text that
  // already has a marker, it swaps N and S and leaves the cursor at the end.
  QTest::mouseDClick(home.LatBox, Qt::LeftButton);
  EXPECT_EQ(Text(home.LatBox), D("N°"));
  home.LatBox->setText(QString::fromLatin1(D("N°29.18").c_str()));
  QTest::mouseDClick(home.LatBox, Qt::LeftButton);
  EXPECT_EQ(Text(home.LatBox), D("S°29.18"));
  EXPECT_EQ(home.LatBox->cursorPosition(), home.LatBox->text().size());
  home.LonBox->setText(QString::fromLatin1(D("W°94.47").c_str()));
  // A double-click in the longitude box swaps W and E in the same way.
  QTest::mouseDClick(home.LonBox, Qt::LeftButton);
  EXPECT_EQ(Text(home.LonBox), D("E°94.47"));

  home.LatBox->setFocus();
  home.LatBox->setText("N");
  // Moves the cursor to the end without selecting, so the key events below append to "N" and do
  // not replace it.
  home.LatBox->end(false);
  // "€°29" typed: the euro sign is no Latin-1 and is refused; the rest goes in.
  for (QString ch : {QString::fromUtf8("\xE2\x82\xAC"), QString(QChar(0xB0)), QString("2"), QString("9")}) {
    // Each key event carries only its text, with key code 0, so the box's character filter decides
    // what goes in.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(home.LatBox, &press);
  }
  EXPECT_EQ(Text(home.LatBox), D("N°29"));
  home.close();
}

TEST_F(HomeWindowTest, LongPathOptionShowsTheMainWindowsLabel) {
  MainWindow& w = Start();
  HomeWindow& home = *windows().Home;
  // Ticking the box, with no Save, is enough to show or hide the main window's label at once.
  home.LongPathBox->setChecked(true);
  EXPECT_TRUE(w.LongPathLabel->isVisible());
  home.LongPathBox->setChecked(false);
  EXPECT_FALSE(w.LongPathLabel->isVisible());
}

// ---- The preferences file across runs ----

using Preferences = ProgramFixture;

TEST_F(Preferences, FirstRunWithoutAFileIsQuietAndCreatesIt) {
  MainWindow& w = Start();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_TRUE(w.FirstActivationDone);
  // The first activation went on to build the country-first DXCC list.
  EXPECT_EQ(w.CountryFirstEntries, std::vector<std::string>{D("Malta 1A0  (N°35.53\\E°14.30)")});
  EXPECT_EQ(w.SunriseLabel->text(), "Rise");
  EXPECT_EQ(w.SunsetLabel->text(), "Set");
  w.close();
  // With no file, closing writes five CRLF lines: 19 '0' option characters, two empty coordinate
  // lines, an offset of "0" and a zone index of "0".
  EXPECT_EQ(ReadBytes(folder / "prefs.kestrel"), "0000000000000000000\r\n\r\n\r\n0\r\n0\r\n");
}

TEST_F(Preferences, SettingsSurviveARestart) {
  MainWindow& w = Start();
  HomeWindow& home = *windows().Home;
  home.show();
  home.LatBox->setText(QString::fromLatin1(D("N°29.18").c_str()));
  home.LonBox->setText(QString::fromLatin1(D("W°94.47").c_str()));
  home.ZoneBox->setCurrentIndex(1);  // Central, -6
  home.LongPathBox->setChecked(true);
  home.MilitaryTimeBox->setChecked(true);
  home.MilesButton->setChecked(true);
  home.SaveButtonClick();
  w.close();  // through the system menu: the preferences are written
  EXPECT_EQ(ReadBytes(folder / "prefs.kestrel"),
            D("1110000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n1\r\n"));

  // Discards the running program so that the next Start() reads the file that was just written.
  program.reset();
  // A fixed date and time makes the sunrise and sunset labels predictable.
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(9, 0));
  MainWindow& again = Start();
  HomeWindow& home2 = *windows().Home;
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(again.HomeLatText->text(), QString::fromLatin1(D("N°29.18").c_str()));
  EXPECT_EQ(again.HomeLonText->text(), QString::fromLatin1(D("W°94.47").c_str()));
  EXPECT_EQ(again.HomeLatDegrees->text(), "29.30");
  EXPECT_EQ(again.HomeLonDegrees->text(), "94.78");
  EXPECT_EQ(Text(home2.LatBox), D("N°29.18"));
  EXPECT_TRUE(home2.LongPathBox->isChecked());
  EXPECT_TRUE(home2.MilitaryTimeBox->isChecked());
  EXPECT_TRUE(home2.MilesButton->isChecked());
  EXPECT_EQ(Station().gmtOffset(), -6);
  EXPECT_EQ(Station().zoneIndex(), 1);
  EXPECT_TRUE(again.LongPathLabel->isVisible());
  EXPECT_TRUE(Station().militaryAtStart());
  // Sunrise and sunset at that home on 15 January 2024, in the military form of the option.
  EXPECT_EQ(again.SunriseLabel->text(), "07:14");
  EXPECT_EQ(again.SunsetLabel->text(), "17:42");
}

TEST_F(Preferences, SunTimesAtStartUp) {
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n1\r\n"));
  doubles.clock->local = QDateTime(QDate(2024, 1, 15), QTime(9, 0));
  MainWindow& w = Start();
  EXPECT_EQ(w.SunriseLabel->text(), "7:14A");
  EXPECT_EQ(w.SunsetLabel->text(), "5:42P");
  EXPECT_TRUE(doubles.messages->shown.empty());
}

// Where the sun stays up or down all day, the start says so once (both runs of the scan find it).
TEST_F(Preferences, SunUpOrDownAllDayIsSaidOnce) {
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nE°25.00\r\nN°70.00\r\n2\r\n0\r\n"));
  doubles.clock->local = QDateTime(QDate(2024, 6, 21), QTime(9, 0));
  MainWindow& w = Start();
  // Exactly one information box is shown, although the sun-time scan runs twice.
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text, "Sun up or down all day");
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Information);
  EXPECT_EQ(w.SunriseLabel->text(), "");
}

TEST_F(Preferences, OptionCharactersFromTheFourthOnArePassedThrough) {
  // Option characters 4 to 19 have no control in the window, yet they survive the read and write
  // unchanged. The offset 5.5 and index 74 are the zone pair used for India in the station tests.
  const std::string file = D("0101101011011101110\r\nE°151.13\r\nS°33.52\r\n5.5\r\n74\r\n");
  WriteFile("prefs.kestrel", file);
  MainWindow& w = Start();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(w.HomeLatDegrees->text(), "-33.87");
  EXPECT_EQ(w.HomeLonDegrees->text(), "-151.22");
  EXPECT_TRUE(windows().Home->KilometresButton->isChecked());  // '0' in character 3: kilometres
  w.close();
  EXPECT_EQ(ReadBytes(folder / "prefs.kestrel"), file);  // byte for byte
}

TEST_F(Preferences, EmptyCoordinateLinesMeanNoHomeAndNoWarning) {
  // Unlike the missing-file case, an existing file with '0' in character 3 checks the kilometres
  // button.
  WriteFile("prefs.kestrel", "1000000000000000000\r\n\r\n\r\n0\r\n0\r\n");
  MainWindow& w = Start();
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_TRUE(windows().Home->LongPathBox->isChecked());
  EXPECT_TRUE(windows().Home->KilometresButton->isChecked());
  EXPECT_EQ(w.HomeLatDegrees->text(), "");
}

TEST_F(Preferences, BrokenFilesAreReportedOnceAndTheRestApplied) {
  struct Case {
    const char* file;
    RecordedMessage::Kind kind;
    const char* inMessage;
    bool homeSet;
  } cases[] = {
      {"1100000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n", RecordedMessage::Error, "has only 4 of its 5 lines", true},
      {"1100000000000000000\r\nW°94.47\r\nN°29.18\r\nminus six\r\n1\r\n", RecordedMessage::Error, "line 4", true},
      {"1100000000000000000\r\nW°94.47\r\nN°29.x8\r\n-6\r\n1\r\n", RecordedMessage::Warning, "Invalid degrees: N°29.x8  W°94.47", false},
      {"1100000000000000000\r\nW°94.75\r\nN°29.18\r\n-6\r\n1\r\n", RecordedMessage::Warning, "Minutes must be between 00 and 59.", false},
  };
  for (const auto& c : cases) {
    program.reset();
    doubles.messages->shown.clear();
    WriteFile("prefs.kestrel", D(c.file));
    MainWindow& w = Start();
    // Each start reports a broken file in one box, whatever the fault.
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << c.file;
    EXPECT_EQ(doubles.messages->shown[0].kind, c.kind);
    EXPECT_TRUE(doubles.messages->shown[0].text.contains(QString::fromLatin1(D(c.inMessage).c_str())))
        << doubles.messages->shown[0].text.toStdString();
    EXPECT_TRUE(doubles.messages->shown[0].text.contains("prefs.kestrel"));
    // The option line is applied even when a later line is broken, and its second character '1'
    // gives military time at start.
    EXPECT_TRUE(windows().Home->LongPathBox->isChecked()) << "line 1 applied";
    EXPECT_TRUE(Station().militaryAtStart());
    EXPECT_EQ(!w.HomeLatDegrees->text().isEmpty(), c.homeSet) << c.file;
    EXPECT_EQ(w.CountryFirstEntries.size(), 1u) << "the first activation went on";
  }
  // A short file is written back whole at the end.
  program.reset();
  // The two-character option line is padded with '0' to 19 characters, and the missing fifth line
  // is written back as zone index "0".
  WriteFile("prefs.kestrel", D("11\r\nW°94.47\r\nN°29.18\r\n-6\r\n"));
  Start().close();
  EXPECT_EQ(ReadBytes(folder / "prefs.kestrel"), D("1100000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n0\r\n"));
}

TEST_F(Preferences, SeveralFaultsInOneFileMakeOneReport) {
  // Short, with a broken latitude and control bytes: one box that names all of it, readable.
  WriteFile("prefs.kestrel", D("11\r\nW°94.47\x01\r\nN°29.x8\r\n"));
  Start();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  const QString text = doubles.messages->shown[0].text;
  EXPECT_TRUE(text.contains("has only 3 of its 5 lines")) << text.toStdString();
  EXPECT_TRUE(text.contains("Invalid degrees:")) << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(1))) << "control bytes are shown as ?";
  // Without a home position, the sunrise label keeps its "Rise" caption.
  EXPECT_EQ(windows().Main->SunriseLabel->text(), "Rise");  // no home, no sun times
}

TEST_F(Preferences, SecondActivationLoadsNothingAgain) {
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nW°94.47\r\nN°29.18\r\n-6\r\n1\r\n"));
  MainWindow& w = Start();
  // The file now names a home at N°50.00, but a later activation does not read it, so the label
  // keeps 29.30 from the first load.
  WriteFile("prefs.kestrel", D("0000000000000000000\r\nE°10.00\r\nN°50.00\r\n1\r\n1\r\n"));
  w.FormActivate();
  EXPECT_EQ(w.HomeLatDegrees->text(), "29.30");
}

}  // namespace
}  // namespace kestrel::testing
