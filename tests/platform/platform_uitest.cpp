#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <stdexcept>
#include <vector>

#include "core/numbers.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "support/program_fixture.h"

namespace kestrel {
namespace {

TEST(Guard, ReportsTheFailureOnceAndEndsTheHandler) {
  ServiceDoubles d = InstallServiceDoubles("/tmp");
  bool after = false;
  guard([&] {
    StrToFloat("");
    after = true;
  });
  EXPECT_FALSE(after);
  ASSERT_EQ(d.messages->shown.size(), 1u);
  EXPECT_EQ(d.messages->shown[0].kind, RecordedMessage::Error);
  EXPECT_EQ(d.messages->shown[0].text, "'' is not a valid number.");
  // Abort ends the action without a second box.
  guard([] { throw Abort{}; });
  EXPECT_EQ(d.messages->shown.size(), 1u);
}

TEST(CentredWarning, MovesThePointerThenWarns) {
  ServiceDoubles d = InstallServiceDoubles("/tmp");
  struct Case { QRect desk; QPoint at; } cases[] = {
      {{0, 0, 1920, 1080}, {970, 570}},
      {{0, 0, 1025, 767}, {522, 413}},         // halves rounded toward zero
      {{-1280, 0, 3200, 1200}, {330, 630}},    // a desktop spanning two monitors
  };
  for (const auto& c : cases) {
    d.messages->shown.clear();
    d.pointer->desk = c.desk;
    CentredWarning(std::string("Minutes must be between 00 and 59."));
    ASSERT_EQ(d.messages->shown.size(), 1u);
    EXPECT_EQ(d.messages->shown[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(d.messages->shown[0].pointerAt, c.at);  // moved before the box opened
    EXPECT_EQ(d.messages->shown[0].text, "Minutes must be between 00 and 59.");
  }
}

TEST(CurrencyEdit, ShowsTheFormattedValueAndNothingForZero) {
  TCurrencyEdit home("HomeLatDegrees", "00.00", nullptr);
  EXPECT_EQ(home.text(), "");
  home.setValue(29.3L);
  EXPECT_EQ(home.text(), "29.30");
  home.setValue(-151.22L);
  EXPECT_EQ(home.text(), "-151.22");
  home.setValue(5.5L);
  EXPECT_EQ(home.text(), "05.50");
  home.setValue(0);
  EXPECT_EQ(home.text(), "");
  TCurrencyEdit offset("GmtOffsetBox", "0", nullptr);
  offset.setValue(5.5L);
  EXPECT_EQ(offset.text(), "6");           // shown whole
  EXPECT_EQ((double)offset.value(), 5.5);  // kept exact
}

TEST(Timer, IntervalZeroMeansStopped) {
  TTimer t(100, nullptr);
  EXPECT_TRUE(t.running());
  QSignalSpy fired(&t, &TTimer::timeout);
  EXPECT_TRUE(fired.wait(1000));
  t.setInterval(0);
  EXPECT_FALSE(t.running());
  fired.clear();
  QTest::qWait(250);
  EXPECT_EQ(fired.count(), 0);
  t.setInterval(50);
  EXPECT_TRUE(t.running());
  EXPECT_TRUE(fired.wait(1000));
}

TEST(ComboBox, SortedBoxKeepsCaseInsensitiveOrderAndItsText) {
  TComboBox box("PlaceBox", nullptr);
  box.setSorted(true);
  box.setTextL1("DXCC / Country / City List");
  for (const char* s : {"beta", "Alpha", "gamma", "ALPHA", "Delta"}) box.addItemL1(s);
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  EXPECT_EQ(items, (QStringList{"Alpha", "ALPHA", "beta", "Delta", "gamma"}));
  EXPECT_EQ(box.currentText(), "DXCC / Country / City List");
  box.clearAll();
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.currentText(), "");
}

TEST(ComboBox, ReportsTheOpeningOfItsList) {
  TComboBox box("PlaceBox", nullptr);
  box.addItemL1("one");
  QSignalSpy opened(&box, &TComboBox::dropDown);
  box.showPopup();
  EXPECT_EQ(opened.count(), 1);
  EXPECT_TRUE(box.droppedDown());
  box.hidePopup();
  EXPECT_FALSE(box.droppedDown());
}

// A window that notes, for each run of its activation handler, whether it was a return.
class NotingForm : public TForm {
 public:
  explicit NotingForm(const QString& name) : TForm(name, name, QSize(120, 80), Qt::white) {}
  std::vector<bool> returns;

 protected:
  void FormActivate() override { returns.push_back(reactivated()); }
};

using testing::MakeActive;

TEST(Form, ActivationHandlerTellsAShowingFromAReturn) {
  ServiceDoubles d = InstallServiceDoubles("/tmp");  // the desktop the windows are centred on
  NotingForm a("A");
  QWidget box;  // stands for a message box of the program
  a.show();
  MakeActive(&a);
  EXPECT_EQ(a.returns, std::vector<bool>{false}) << "the first activation of a showing";
  MakeActive(nullptr);  // another program takes over and gives the window back
  MakeActive(&a);
  box.show();
  MakeActive(&box);
  MakeActive(&a);
  EXPECT_EQ(a.returns, (std::vector<bool>{false, true, true})) << "back from another program, then from a box";
  a.hide();
  a.show();
  MakeActive(&a);
  EXPECT_EQ(a.returns, (std::vector<bool>{false, true, true, false})) << "shown again: a new showing";
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Filling a sorted box in one step gives exactly the order of sorted insertions one by one
// (case-insensitive, equal texts in the order given), and keeps the text in the edit field.
TEST(ComboBox, FillingInOneStepKeepsTheOrderOfInsertions) {
  std::mt19937 gen(7u);
  std::vector<std::string> entries;
  const char* words[] = {"Mobile", "mobile", "MOBILE", "Birmingham", "birmingham", "Houston", "\xC9lan", "\xE9lan", "Zulu"};
  for (int i = 0; i < 2000; ++i)
    entries.push_back(std::string(words[gen() % 9]) + (gen() % 3 == 0 ? "" : " " + std::to_string(gen() % 40)));
  TComboBox oneByOne(QStringLiteral("a"), nullptr), inOneStep(QStringLiteral("b"), nullptr);
  oneByOne.setSorted(true);
  inOneStep.setSorted(true);
  for (const std::string& e : entries) oneByOne.addItemL1(e);
  inOneStep.setTextL1("typed");
  inOneStep.setItemsL1(entries);
  ASSERT_EQ(inOneStep.count(), oneByOne.count());
  for (int i = 0; i < oneByOne.count(); ++i) ASSERT_EQ(inOneStep.itemText(i), oneByOne.itemText(i)) << i;
  EXPECT_EQ(inOneStep.currentText(), "typed");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// kestrel.ini is the settings store of every newer feature: a group written by one feature
// leaves the others' groups as they were, and a new store reads each group back.
TEST(SettingsStore, AGroupIsWrittenAndTheOtherGroupsAreKept) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrel_store_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "kestrel.ini").string();
  std::ofstream(path) << "[Rotator]\nenabled=true\nport=4533\n\n[Follow]\nport=2237\nsource=WSJT-X - IC7300\n";
  SettingsStore store(path, path);
  EXPECT_TRUE(store.FileProblems().empty());
  EXPECT_EQ(store.Read("Rotator"), (SettingsStore::Group{{"enabled", "true"}, {"port", "4533"}}));
  EXPECT_TRUE(store.Read("Nothing").empty());

  std::string why, note;
  ASSERT_TRUE(store.Write("Rotator", {{"enabled", "false"}, {"port", "4534"}}, why, note)) << why;
  EXPECT_EQ(note, "");
  EXPECT_EQ(store.Read("Rotator"), (SettingsStore::Group{{"enabled", "false"}, {"port", "4534"}}));
  const SettingsStore again(path, path);
  EXPECT_EQ(again.Read("Rotator"), (SettingsStore::Group{{"enabled", "false"}, {"port", "4534"}}));
  EXPECT_EQ(again.Read("Follow"), (SettingsStore::Group{{"port", "2237"}, {"source", "WSJT-X - IC7300"}}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kestrel
