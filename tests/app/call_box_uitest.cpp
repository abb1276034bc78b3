// The call box of the main window's tool bar: a call sign gives the heading to its DXCC entity
// as a chosen city does, leaves the place box alone, and tells the DX station's local time and
// sun in its hint; what is no call, or has no entity, is said and changes nothing.
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "platform/guard.h"
#include "support/program_fixture.h"

namespace kestrel::testing {
namespace {

class CallBox : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/cty.dat", folder / "cty.dat");
  }
  void Enter(MainWindow& w, const QString& call) {
    w.CallBox->setText(call);
    QTest::keyClick(w.CallBox, Qt::Key_Return);
  }
};

TEST_F(CallBox, ACallGivesTheHeadingToItsEntity) {
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  doubles.clock->utc = QDateTime(QDate(2024, 6, 21), QTime(12, 0), Qt::UTC);
  Enter(w, " dl1abc ");
  EXPECT_TRUE(doubles.messages->shown.empty());
  const std::string status = w.StatusBar->panelText(0);
  EXPECT_EQ(status.substr(0, 10), "Degrees:  ");
  EXPECT_NE(status.find("   DL1ABC  Fed. Rep. of Germany  CQ 14 ITU 28 EU"), std::string::npos) << status;
  ASSERT_TRUE(Aimed().place());
  EXPECT_EQ(Aimed().place()->position, (GeoPoint{51.00, 10.00}));
  EXPECT_EQ(Aimed().place()->source, TargetSource::CallSign);
  EXPECT_FALSE(w.StatusBar->panelText(1).empty()) << "the distance is shown";
  EXPECT_EQ(w.PlaceBox->currentText(), "DXCC / Country / City List") << "the place box is left alone";
  const QString hint = w.CallBox->toolTip();
  EXPECT_TRUE(hint.startsWith("DL1ABC, Fed. Rep. of Germany: local time 13:00 (UTC+1), sunrise ")) << hint.toStdString();
  EXPECT_TRUE(hint.contains("sunset ")) << hint.toStdString();
  // A portable call: the prefix decides.
  Enter(w, "K1ABC/VP2E");
  EXPECT_NE(w.StatusBar->panelText(0).find("K1ABC/VP2E  Anguilla"), std::string::npos);
}

TEST_F(CallBox, WhatIsNoCallOrHasNoEntityChangesNothing) {
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  Enter(w, "DL1ABC");
  const std::string status = w.StatusBar->panelText(0), distance = w.StatusBar->panelText(1);
  struct Case { const char* call; const char* inMessage; } cases[] = {
      {"DL1 ABC", "is not a call sign"},
      {"/DL1ABC", "begins or ends with"},
      {"G4ABC/MM", "maritime mobile"},
      {"", "No call sign"},
  };
  for (const auto& c : cases) {
    doubles.messages->shown.clear();
    Enter(w, c.call);
    ASSERT_EQ(doubles.messages->shown.size(), 1u) << c.call;
    EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(doubles.messages->shown[0].pointerAt, QPoint(970, 570)) << "a centred warning";
    EXPECT_TRUE(doubles.messages->shown[0].text.contains(c.inMessage)) << doubles.messages->shown[0].text.toStdString();
    EXPECT_EQ(w.StatusBar->panelText(0), status) << c.call;
    EXPECT_EQ(w.StatusBar->panelText(1), distance) << c.call;
  }
}

TEST_F(CallBox, NoHomeAndBrokenCountryFilesAreSaid) {
  {
    MainWindow& w = Start();
    Enter(w, "DL1ABC");  // no home position yet
    ASSERT_EQ(doubles.messages->shown.size(), 1u);
    EXPECT_TRUE(doubles.messages->shown[0].text.contains("home position is not set"));
    program.reset();
  }
  // A broken line is reported once, by file and line; the rest of the file is used.
  doubles.messages->shown.clear();
  WriteFile("cty.dat", "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
                       "    DA,DL;\nthis line is no entity\n");
  MainWindow& w = Start();
  SetHome("N°29.18", "W°94.47");
  Enter(w, "DL1ABC");
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_EQ(doubles.messages->shown[0].kind, RecordedMessage::Error);
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("line 3")) << doubles.messages->shown[0].text.toStdString();
  EXPECT_NE(w.StatusBar->panelText(0).find("Fed. Rep. of Germany"), std::string::npos);
  Enter(w, "DL2ABC");
  EXPECT_EQ(doubles.messages->shown.size(), 1u) << "said once";
  program.reset();
  // No country file at all: said, nothing else happens.
  std::filesystem::remove(folder / "cty.dat");
  doubles.messages->shown.clear();
  MainWindow& again = Start();
  SetHome("N°29.18", "W°94.47");
  Enter(again, "DL1ABC");
  ASSERT_EQ(doubles.messages->shown.size(), 1u);
  EXPECT_TRUE(doubles.messages->shown[0].text.contains("call signs cannot be looked up"));
  EXPECT_EQ(again.StatusBar->panelText(0), "Degrees:");
}

}  // namespace
}  // namespace kestrel::testing
