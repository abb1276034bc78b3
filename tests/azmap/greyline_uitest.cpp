// The Grey Line window with the program: reached from the Great Circle Map, its windows for the
// place aimed at, the map held at a window's middle and given back the present, the list
// following a new target, a new home and a new UTC day, and what it says without them.
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "azmap/great_circle_map_window.h"
#include "azmap/greyline_window.h"
#include "platform/speed_button.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class GreylineTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/" + kLandFileName, folder / kLandFileName);
  }
  GreylineWindow& Open(MainWindow& w) {
    QTest::mouseClick(w.GreatCircleButton, Qt::LeftButton);
    QTest::mouseClick(windows().GreatCircleMap->GreylineButton, Qt::LeftButton);
    GreylineWindow& g = *windows().Greyline;
    EXPECT_TRUE(g.isVisible());
    return g;
  }
  std::vector<std::string> Rows(const GreylineWindow& g) {
    std::vector<std::string> rows;
    for (int i = 0; i < g.WindowList->count(); ++i) rows.push_back(g.WindowList->item(i)->text().toStdString());
    return rows;
  }
};

TEST_F(GreylineTest, TheWindowsOfThePlaceAimedAtAndTheMapAtTheirMoment) {
  doubles.clock->utc = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
  MainWindow& w = Start();
  SetHome("N°42.22", "W°71.04");  // Boston
  AimAt(55.75, 37.62, "   Moscow");
  GreylineWindow& g = Open(w);
  EXPECT_EQ(g.PathLabel->text().toStdString(),
            "To Moscow: heading 36.1\xC2\xB0, long path 216.1\xC2\xB0, 7,240 km. Both in twilight (UTC):");
  const std::vector<std::string> rows = Rows(g);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "Mon 14 Dec   12:16 - 12:31   15 min   home dawn, DX dusk");
  EXPECT_EQ(rows[6].substr(0, 10), "Sun 20 Dec");

  // The map at the middle of the second window, then at now again.
  g.WindowList->setCurrentRow(1);
  QTest::mouseClick(g.ShowButton, Qt::LeftButton);
  GreatCircleMapWindow& map = *windows().GreatCircleMap;
  const GreylineOpening second = *g.windowOfRow(1);
  ASSERT_TRUE(map.scene() && map.scene()->nightTime);
  EXPECT_EQ(*map.scene()->nightTime, second.start + (second.end - second.start) / 2);
  map.ShowNight();  // the minute's tick keeps the moment held
  EXPECT_EQ(*map.scene()->nightTime, second.start + (second.end - second.start) / 2);
  QTest::mouseClick(g.NowButton, Qt::LeftButton);
  EXPECT_EQ(*map.scene()->nightTime, doubles.clock->utc.toSecsSinceEpoch());

  // A new place, a new home, a new day: the list follows.
  AimAt(35.68, 139.69, "   Tokyo");
  EXPECT_NE(Rows(g), rows);
  EXPECT_TRUE(g.PathLabel->text().startsWith("To Tokyo: heading 33")) << g.PathLabel->text().toStdString();
  SetHome("N°78.13", "E°15.39");  // Svalbard in its polar night
  for (const std::string& row : Rows(g))
    EXPECT_NE(row.find("no window: no twilight at home: the sun stays below the band all day"), std::string::npos) << row;
  EXPECT_FALSE(g.windowOfRow(0));
  QTest::mouseClick(g.ShowButton, Qt::LeftButton);  // a day without a window: the map stays at now
  EXPECT_EQ(*map.scene()->nightTime, doubles.clock->utc.toSecsSinceEpoch());
  SetHome("N°42.22", "W°71.04");
  AimAt(55.75, 37.62, "   Moscow");
  doubles.clock->utc = QDateTime(QDate(2026, 12, 15), QTime(0, 1), Qt::UTC);
  QMetaObject::invokeMethod(g.DayTimer, "timeout");
  EXPECT_EQ(Rows(g)[0].substr(0, 10), "Tue 15 Dec");
  EXPECT_TRUE(doubles.messages->shown.empty()) << doubles.messages->shown[0].text.toStdString();
}

TEST_F(GreylineTest, WithoutTargetOrHomeItSaysWhatIsMissing) {
  MainWindow& w = Start();
  GreylineWindow& g = Open(w);
  EXPECT_EQ(g.PathLabel->text(), "Set the home station in Preferences to see the grey-line windows.");
  EXPECT_EQ(g.WindowList->count(), 0);
  SetHome("N°42.22", "W°71.04");
  EXPECT_TRUE(g.PathLabel->text().startsWith("Aim Kestrel at a station")) << g.PathLabel->text().toStdString();
  AimAt(55.75, 37.62, "   Moscow");
  EXPECT_EQ(g.WindowList->count(), 7);
  QTest::mouseClick(w.ClearButton, Qt::LeftButton);
  EXPECT_TRUE(g.PathLabel->text().startsWith("Aim Kestrel at a station"));
  EXPECT_EQ(g.WindowList->count(), 0);
  EXPECT_TRUE(doubles.messages->shown.empty()) << doubles.messages->shown[0].text.toStdString();
}

}  // namespace
}  // namespace kestrel::testing
