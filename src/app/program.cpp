/*
 * Builds the whole program at start and takes it down at the end. The constructor reads the
 * settings, configures the rotator and following links, creates every window in a fixed order and
 * wires the windows together with callbacks. The destructor deletes them in the reverse order. The
 * windows are held as raw pointers in one static ProgramWindows record, reached through windows().
 * The constructor resets that record and the destructor sets it back to nulls, so main() works
 * only while a program object lives. Settings problems are gathered and shown once, after the
 * event loop starts.
 */
#include "app/program.h"

#include <QTimer>

#include "app/main_window.h"
#include "core/text_file.h"
#include "platform/services.h"
#include "clocks/clocks_window.h"
#include "geo/grid_window.h"
#include "home/home_window.h"
#include "pictures/us_call_map_window.h"
#include "pictures/us_bands_window.h"
#include "pictures/about_window.h"
#include "azmap/great_circle_map_window.h"
#include "azmap/greyline_window.h"
#include "follow/follow_window.h"
#include "rotator/rotator_window.h"
#include "worldmap/world_map_window.h"

namespace kestrel {

// A function-local static, created on first use, so every caller shares one record.
ProgramWindows& windows() {
  static ProgramWindows w;
  return w;
}

namespace {

// The shipped country file, and where the user may put a newer one.
std::string ShippedCountryFile() { return JoinPath(services().files.data, kCountryFileName); }
std::string UserCountryFile() { return JoinPath(services().files.user, kCountryFileName); }

}  // namespace

KestrelProgram::KestrelProgram()
    : calls_(ShippedCountryFile(), UserCountryFile()),
      settings_(UserFileToRead(services().files, kSettingsFileName),
                JoinPath(services().files.user, kSettingsFileName)) {
  ProgramWindows& w = windows();
  // Reset to all nulls before any window is made.
  w = ProgramWindows{};
  // The rotator's problems are added to the store's own file problems, so both show under the
  // rotator's heading; the follow problems get their own list.
  std::vector<std::string> problems = settings_.FileProblems();
  rotator_.Configure(ReadRotatorSettings(settings_.Read(kRotatorGroup), problems));
  std::vector<std::string> followProblems;
  follow_.Configure(ReadFollowSettings(settings_.Read(kFollowGroup), followProblems));
  // Each window is given references to the members it needs. Those members are declared in the
  // class, so they are destroyed after the destructor's body has deleted the windows.
  w.Main = new MainWindow(home_, target_, calls_, rotator_);
  w.Home = new HomeWindow(home_);
  w.About = new AboutWindow();
  w.UsBands = new UsBandsWindow();
  w.UsCallMap = new UsCallMapWindow();
  w.WorldMap = new WorldMapWindow();
  w.Grid = new GridWindow(target_);
  w.Clocks = new ClocksWindow();
  w.Rotator = new RotatorWindow(rotator_, settings_);
  w.GreatCircleMap = new GreatCircleMapWindow(home_, target_, settings_);
  w.Follow = new FollowWindow(follow_, settings_);
  w.Greyline = new GreylineWindow(home_, target_);

  MainWindow* main = w.Main;
  ClocksWindow* clocks = w.Clocks;
  GreatCircleMapWindow* greatCircle = w.GreatCircleMap;
  FollowWindow* follow = w.Follow;
  // The lambdas copy window pointers, which stay valid until the destructor deletes those windows.
  greatCircle->showFollow = [follow] {
    follow->show();
    follow->raise();
    follow->activateWindow();
  };
  GreylineWindow* greyline = w.Greyline;
  greatCircle->showGreyline = [greyline] {
    greyline->show();
    greyline->raise();
    greyline->activateWindow();
  };
  // The greyline window has the great-circle map draw the night at a chosen moment, and opens the
  // map if it is hidden.
  greyline->showMoment = [greatCircle](std::optional<std::int64_t> moment) {
    greatCircle->ShowNightAt(moment);
    if (!greatCircle->isVisible()) greatCircle->ShowWindow();
  };
  // The last two entries are actions: one opens the great-circle map with the main window's frame
  // geometry, the other has the clocks run InitializeParameters with Update.
  main->SetLinks({w.Home, w.Grid, w.UsCallMap, w.WorldMap, w.UsBands, w.Clocks, w.About, w.Rotator,
                  [greatCircle, main] { greatCircle->ShowWindow(main->frameGeometry()); },
                  [clocks] { clocks->InitializeParameters(ClockParameters::Update); }});
  w.About->filesInUse = [this] {
    const std::string note = calls_.DataNote();
    // The call book's note goes on a second line only when it is not empty.
    return "Country file: " + calls_.Description() + (note.empty() ? "" : "\n" + note);
  };
  w.About->foldersInUse = [] { return FilePlacesText(services().files); };
  w.Grid->clearAimDisplay = [main] { main->ShowGridCalcPending(); };
  if (!problems.empty() || !followProblems.empty()) {
    std::string text;
    // A heading appears only when its list has lines, and a newline goes before it unless it comes
    // first; two rotator lines and no follow lines give one heading followed by two lines.
    for (const auto& [group, lines] : {std::pair{"kestrel.ini, the rotator's settings:", &problems},
                                       std::pair{"kestrel.ini, the settings of following other programs:", &followProblems}}) {
      if (lines->empty()) continue;
      text += (text.empty() ? "" : "\n") + std::string(group);
      for (const std::string& p : *lines) text += "\n" + p;
    }
    // Said once the main window shows, as the other files' problems are.
    QTimer::singleShot(0, main, [text] { services().messages->warning(QString::fromStdString(text)); });
  }
}

KestrelProgram::~KestrelProgram() {
  ProgramWindows& w = windows();
  // A map still open at the end keeps its place for the next start.
  if (w.GreatCircleMap && w.GreatCircleMap->isVisible()) w.GreatCircleMap->RememberPlace();
  // Deleted in the reverse order of creation, with the main window last.
  delete w.Greyline;
  delete w.Follow;
  delete w.GreatCircleMap;
  delete w.Rotator;
  delete w.Clocks;
  delete w.Grid;
  delete w.WorldMap;
  delete w.UsCallMap;
  delete w.UsBands;
  delete w.About;
  delete w.Home;
  delete w.Main;
  // Cleared so that windows() keeps no dangling pointers.
  w = ProgramWindows{};
}

}  // namespace kestrel
