#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <iterator>

#include "clocks/clocks_window.h"
#include "clocks/clock_text.h"
#include "core/text_file.h"
#include "platform/guard.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class ClocksWindowTest : public ProgramFixture {
 protected:
  std::string ReadBytes(const char* name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteClocks(const std::string& flagLine, std::vector<std::string> names) {
    std::string text = flagLine + "\r\n";
    names.resize(24);
    for (const auto& n : names) text += n + "\r\n";
    WriteFile("tms.kestrel", text);
  }
  void At(int h, int m) { doubles.clock->utc = QDateTime(QDate(2024, 1, 15), QTime(h, m), Qt::UTC); }
  // The user types into a name box with the window active.
  void Type(ClocksWindow& c, int clock, const char* text) {
    c.FormActivate();
    c.PlaceNames[clock]->setText(text);
  }
};

TEST_F(ClocksWindowTest, LayoutAndFirstRunWithoutAFile) {
  At(10, 7);
  Start();
  ClocksWindow& c = *windows().Clocks;
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(c.windowTitle(), "Clocks");
  EXPECT_EQ(c.size(), QSize(414, 348));
  EXPECT_EQ(c.PlaceTimes[0]->geometry(), QRect(2, 44, 98, 22));
  EXPECT_EQ(c.PlaceNames[0]->geometry(), QRect(3, 67, 96, 15));
  EXPECT_EQ(c.PlaceTimes[23]->geometry(), QRect(314, 284, 98, 22));
  EXPECT_EQ(c.PlaceNames[23]->geometry(), QRect(315, 307, 96, 15));
  EXPECT_EQ(c.HomeClockTitle->text(), "       Home Time");
  EXPECT_EQ(c.GmtClockTitle->text(), "            GMT");
  // The start value of the flag line, every switch off (clock 18's among them).
  std::string startLine = kClockFlagLineStart;
  startLine[27 + 17] = '0';
  EXPECT_EQ(c.ClockFlagLine, startLine);
  EXPECT_TRUE(c.OkButton->isEnabled());
  EXPECT_FALSE(c.ResetButton->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(folder / "tms.kestrel"));
  // The first Reset writes the file.
  Type(c, 0, "India   [5.5]");
  c.ResetButtonClick();
  const std::string start = startLine + "\r\nIndia   [5.5]\r\n";
  EXPECT_EQ(ReadBytes("tms.kestrel").substr(0, start.size()), start);
  EXPECT_EQ(SplitLines(ReadBytes("tms.kestrel")).size(), 25u);
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "3:37 PM");
}

// Without a clocks file, or with an empty one, every daylight-saving switch is off: a Tokyo
// clock 18 shows Tokyo's time with no "*", and the file the first Reset writes keeps it so.
TEST_F(ClocksWindowTest, AFirstRunHasEveryDaylightSavingSwitchOff) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "an empty file" : "no file");
    std::filesystem::remove(folder / "tms.kestrel");
    if (emptyFile) WriteFile("tms.kestrel", "");
    At(10, 7);
    Start();
    ClocksWindow& c = *windows().Clocks;
    for (int i = 0; i < 24; ++i) EXPECT_EQ(c.DaylightSaving[i], 0) << "clock " << i + 1;
    Type(c, 17, "Tokyo [9]");
    c.ResetButtonClick();
    EXPECT_EQ(c.PlaceTimes[17]->caption(), "7:07 PM");
    EXPECT_FALSE(SwitchOn(SplitLines(ReadBytes("tms.kestrel"))[0], 18));
    program.reset();
  }
}

TEST_F(ClocksWindowTest, ClocksShowTheirPlacesAtEachNewMinute) {
  WriteClocks(kClockFlagLineStart, {"India   [5.5]", "Bayside   [-6]", "St. Louis [-6]", "No brackets"});
  At(10, 7);
  Start();
  ClocksWindow& c = *windows().Clocks;
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "3:37 PM");
  EXPECT_EQ(c.PlaceTimes[1]->caption(), "4:07 AM");
  EXPECT_EQ(c.PlaceTimes[2]->caption(), "00: 00");
  EXPECT_EQ(c.PlaceNames[2]->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(c.PlaceTimes[3]->caption(), "");
  // The home clock's time requests drive the minute tick.
  c.HomeClockTime();
  EXPECT_EQ(c.GmtClock->caption(), "10: 07 AM");
  At(10, 8);
  c.HomeClockTime();
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "3:38 PM");
  // The same minute again: nothing is evaluated (a changed switch shows only at the next one).
  c.DaylightSaving[0] = 1;
  c.HomeClockTime();
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "3:38 PM");
  At(10, 9);
  c.HomeClockTime();
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "4:39 PM*");
  // While editing, the minutes do not update.
  Type(c, 1, "Bayside   [-5]");
  EXPECT_TRUE(c.ClocksEditing);
  EXPECT_FALSE(c.OkButton->isEnabled());
  EXPECT_TRUE(c.ResetButton->isEnabled());
  At(10, 10);
  c.HomeClockTime();
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "4:39 PM*");
  c.ResetButtonClick();  // Reset evaluates, saves, and the next tick refreshes everything
  EXPECT_EQ(c.PlaceTimes[1]->caption(), "5:10 AM");
  EXPECT_FALSE(c.ClocksEditing);
  EXPECT_EQ(c.LastMinute, 99);
  c.HomeClockTime();
  EXPECT_EQ(c.LastMinute, 10);
}

TEST_F(ClocksWindowTest, MilitaryFormsForAllClocks) {
  WriteClocks(kClockFlagLineStart, {"India   [5.5]"});
  At(0, 5);
  Start();
  ClocksWindow& c = *windows().Clocks;
  EXPECT_FALSE(c.HomeClock->twentyFourHour());  // a place clock shown in 12-hour form
  c.MilitaryBox->click();
  EXPECT_FALSE(c.OkButton->isEnabled());
  c.ResetButtonClick();
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "05: 35");
  EXPECT_TRUE(c.HomeClock->twentyFourHour());
  c.HomeClockTime();
  EXPECT_EQ(c.GmtClock->caption(), "00: 05");
}

TEST_F(ClocksWindowTest, RejectedFractionWarnsOnceAndBlocksReset) {
  At(10, 7);
  Start();
  ClocksWindow& c = *windows().Clocks;
  c.PlaceTimes[0]->setCaption("earlier");
  Type(c, 0, "Fourth [5.4]");
  // While the box is open a new minute arrives: no second box behind the first.
  doubles.messages->whileOpen = [&] {
    At(10, 8);
    c.ClocksEditing = false;
    c.HomeClockTime();
  };
  c.ResetButtonClick();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].text, "Decimal value must be .25, .5, or .75 in - 'Fourth [5.4]'");
  EXPECT_EQ(doubles.messages->shown[0].pointerAt, QPoint(970, 570));
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "earlier");  // the panel keeps its caption
  EXPECT_FALSE(std::filesystem::exists(folder / "tms.kestrel")) << "nothing saved";
  EXPECT_TRUE(c.ResetButton->isEnabled());
}

// A box red for an offset out of range goes back to its colour once the offset is in range,
// also when its fraction is then refused.
TEST_F(ClocksWindowTest, ABoxIsRedOnlyWhileItsOffsetIsOutOfRange) {
  At(10, 7);
  Start();
  ClocksWindow& c = *windows().Clocks;
  auto red = [&] { return c.PlaceNames[0]->palette().color(QPalette::Base) == QColor(255, 0, 0); };
  Type(c, 0, "Nowhere [13]");
  c.ResetButtonClick();
  ASSERT_TRUE(red());
  Type(c, 0, "Fourth [5.4]");
  c.ResetButtonClick();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);  // the fraction refused
  EXPECT_FALSE(red());
  EXPECT_EQ(c.PlaceNames[0]->palette().color(QPalette::Base), QColor(192, 176, 144));
}

TEST_F(ClocksWindowTest, TypingCountsOnlyWhileTheWindowIsActiveAndAgainAfterAReturn) {
  Start();
  ClocksWindow& c = *windows().Clocks;
  c.show();
  MakeActive(&c);
  MakeActive(nullptr);  // the user goes to another program
  c.PlaceNames[0]->setText("Tokyo [9]");
  EXPECT_FALSE(c.ClocksEditing) << "a change while the window is not active is not the user's";
  MakeActive(&c);  // and comes back
  c.PlaceNames[1]->setText("Lima [-5]");
  EXPECT_TRUE(c.ClocksEditing);
  EXPECT_FALSE(c.OkButton->isEnabled());
  EXPECT_TRUE(c.ResetButton->isEnabled());
}

TEST_F(ClocksWindowTest, SaveRules) {
  WriteClocks(kClockFlagLineStart, {"India   [5.5]", "Bayside   [-6]"});
  At(3, 0);
  MainWindow& w = Start();
  ClocksWindow& c = *windows().Clocks;
  // DS Time on Bayside, then Reset, then OK: Reset wrote the switch of the last OK (off).
  c.FormActivate();
  QTest::mousePress(c.PlaceTimes[1], Qt::RightButton);
  QTest::mouseRelease(c.PlaceTimes[1], Qt::RightButton);
  EXPECT_EQ(c.PopupPanelName, "PlaceTime2");
  EXPECT_TRUE(c.StdTimeAction->isChecked());
  c.DsTimeAction->trigger();
  EXPECT_EQ(c.DaylightSaving[1], 1);
  c.ResetButtonClick();
  EXPECT_EQ(c.PlaceTimes[1]->caption(), "10:00 PM*");
  EXPECT_FALSE(SwitchOn(ClocksFileLines(ReadClocksFile(SplitLines(ReadBytes("tms.kestrel"))))[0], 2));
  c.OkButtonClick();  // OK copies the switches into the flag line, writes nothing
  EXPECT_TRUE(SwitchOn(c.ClockFlagLine, 2));
  EXPECT_FALSE(SwitchOn(SplitLines(ReadBytes("tms.kestrel"))[0], 2));
  // Leaving through the system menu writes nothing...
  w.close();
  EXPECT_FALSE(SwitchOn(SplitLines(ReadBytes("tms.kestrel"))[0], 2));
  // ...the Close button does.
  program.reset();
  MainWindow& again = Start();
  ClocksWindow& c2 = *windows().Clocks;
  c2.DaylightSaving[0] = 1;
  c2.OkButtonClick();
  QTest::mouseClick(again.CloseButton, Qt::LeftButton);
  EXPECT_TRUE(SwitchOn(SplitLines(ReadBytes("tms.kestrel"))[0], 1));
}

TEST_F(ClocksWindowTest, FileRoundTripIsByteExact) {
  std::string flag = "10101111111111111111110000C000000000000001001000000000000xyz";
  WriteClocks(flag, {"India   [5.5]", "", "Caf\xE9 [1]", "Bayside   [-6]"});
  const std::string before = ReadBytes("tms.kestrel");
  MainWindow& w = Start();
  EXPECT_TRUE(doubles.messages->shown.empty());
  QTest::mouseClick(w.CloseButton, Qt::LeftButton);
  EXPECT_EQ(ReadBytes("tms.kestrel"), before);
}

TEST_F(ClocksWindowTest, ShortFilesAreReadAsFarAsTheyGo) {
  WriteFile("tms.kestrel", "0000011111111111111111000011\r\nIndia   [5.5]\r\nBayside   [-6]\r\n");
  At(10, 7);
  MainWindow& w = Start();
  ClocksWindow& c = *windows().Clocks;
  EXPECT_TRUE(doubles.messages->shown.empty());
  EXPECT_EQ(c.PlaceTimes[0]->caption(), "4:37 PM*");  // switch 1 on; evaluated at once
  EXPECT_EQ(c.PlaceTimes[1]->caption(), "4:07 AM");
  EXPECT_EQ(c.PlaceNames[2]->text(), "");
  QTest::mouseClick(w.CloseButton, Qt::LeftButton);
  std::vector<std::string> lines = SplitLines(ReadBytes("tms.kestrel"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "000001111111111111111100001100000000000000000000000");  // lengthened to 51
}

TEST_F(ClocksWindowTest, UnreadableFileIsReportedOnceByName) {
  std::filesystem::create_directories(folder / "tms.kestrel");
  MainWindow& w = Start();
  w.FormActivate();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("tms.kestrel"));
}

TEST_F(ClocksWindowTest, FailedWriteInResetStillLetsTheWindowClose) {
  WriteClocks(kClockFlagLineStart, {"India   [5.5]"});
  const std::string before = ReadBytes("tms.kestrel");
  Start();
  ClocksWindow& c = *windows().Clocks;
  // A read-only clocks file is not replaced: the save fails with a message.
  std::filesystem::permissions(folder / "tms.kestrel", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
  Type(c, 0, "India   [5.5] x");
  c.ResetButtonClick();
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Error);
  EXPECT_TRUE(c.OkButton->isEnabled());
  EXPECT_EQ(ReadBytes("tms.kestrel"), before);
}

TEST_F(ClocksWindowTest, OnlyOkClosesTheWindow) {
  Start();
  ClocksWindow& c = *windows().Clocks;
  c.show();
  c.close();
  EXPECT_TRUE(c.isVisible());
  QTest::keyClick(&c, Qt::Key_Escape);
  EXPECT_TRUE(c.isVisible());
  c.OkButtonClick();
  EXPECT_FALSE(c.isVisible());
}

TEST_F(ClocksWindowTest, HelpShowsWhileThePointerIsOnIt) {
  Start();
  ClocksWindow& c = *windows().Clocks;
  c.show();
  EXPECT_FALSE(c.HelpPanel->isVisible());
  emit c.HelpLabel->mouseEntered();
  EXPECT_TRUE(c.HelpPanel->isVisible());
  emit c.HelpLabel->mouseLeft();
  EXPECT_FALSE(c.HelpPanel->isVisible());
  c.OkButtonClick();
}

// Every line of the help fits in its label, to its last character, inside the panel.
TEST_F(ClocksWindowTest, EveryHelpLineFitsInThePanel) {
  Start();
  ClocksWindow& c = *windows().Clocks;
  const QLabel* help = c.HelpPanel->findChild<QLabel*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(c.HelpPanel->rect().contains(help->geometry()));
  const QFontMetrics fm(help->font());
  const QStringList lines = help->text().split('\n');
  EXPECT_EQ(lines.size(), 9);
  for (const QString& line : lines)
    EXPECT_LE(fm.horizontalAdvance(line), help->contentsRect().width()) << line.toStdString();
  EXPECT_LE(fm.lineSpacing() * lines.size(), help->contentsRect().height());
}

}  // namespace
}  // namespace kestrel::testing
