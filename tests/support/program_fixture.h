// A program built in a temporary folder with the service doubles, for window tests.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/main_window.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "support/latin1.h"

namespace kestrel::testing {

// Makes the window the active window, as the user's click or a window manager does, so that
// focus changes deliver their events; nullptr stands for another program taking over.
inline void MakeActive(QWidget* w) {
  if (w) w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

// Types the characters as the keyboard sends them: to the box, which holds the focus, or to its
// list while the list is open.
inline void TypeInto(TComboBox& box, const QString& keys) {
  for (QChar c : keys) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QWidget* target = box.droppedDown() ? static_cast<QWidget*>(box.view()) : static_cast<QWidget*>(&box);
    QApplication::sendEvent(target, &press);
  }
}

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kestrel_ui_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteFile("states.txt", D("AL~Mobile  N°30.41\\W°88.02\r\nAL~Birmingham  N°33.31\\W°86.48\r\n"
                              "TX~Houston  N°29.46\\W°95.22\r\nDX~1A0  Malta (N°35.53\\E°14.30)\r\n"));
    doubles = InstallServiceDoubles(folder.string());
  }
  void TearDown() override {
    program.reset();
    std::filesystem::remove_all(folder);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  // Builds the eight windows; the main window is shown and activated as at start.
  MainWindow& Start() {
    program = std::make_unique<KestrelProgram>();
    MainWindow& w = program->main();
    w.show();
    QApplication::processEvents();
    return w;
  }
  void Activate(MainWindow& w) { MakeActive(&w); }
  // The program's home station and target.
  HomeStation& Station() { return program->home(); }
  Target& Aimed() { return program->target(); }
  // Aims the target at a place (north and east positive) as the Grid window's typed pair does.
  void AimAt(double lat, double lonEast, const std::string& note = "") {
    Aimed().AimAt({{lat, lonEast}, note, TargetSource::TypedPair});
  }
  // Saves a home position as the Home window does, from the texts as typed ("N°29.18").
  void SetHome(const char* lat, const char* lon) {
    ASSERT_EQ(Station().SetPosition(D(lat), D(lon)), "") << lat << " " << lon;
  }
  std::filesystem::path folder;
  ServiceDoubles doubles;
  std::unique_ptr<KestrelProgram> program;
};

}  // namespace kestrel::testing
