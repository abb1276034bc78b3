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
#include "rotator/rotator_window.h"
#include "rotator/settings_file.h"
#include "worldmap/world_map_window.h"

namespace kestrel {

KestrelWindows& windows() {
  static KestrelWindows w;
  return w;
}

namespace {

// The shipped country file, and where the user may put a newer one.
std::string ShippedCountryFile() { return JoinPath(services().files.data, kCountryFileName); }
std::string UserCountryFile() { return JoinPath(services().files.user, kCountryFileName); }
SettingsFile SettingsToRead() { return SettingsFile(UserFileToRead(services().files, kSettingsFileName)); }
SettingsFile SettingsToWrite() { return SettingsFile(JoinPath(services().files.user, kSettingsFileName)); }

}  // namespace

KestrelProgram::KestrelProgram() : calls_(ShippedCountryFile(), UserCountryFile()) {
  KestrelWindows& w = windows();
  w = KestrelWindows{};
  std::vector<std::string> problems;
  rotator_.Configure(SettingsToRead().LoadRotator(problems));
  w.Kestrel1 = new TKestrel1(home_, calls_, rotator_);
  w.Home = new THome(home_);
  w.About = new TAbout();
  w.USBands = new TUSBands();
  w.USMap = new TUSMap();
  w.WorldMap = new TWorldMap();
  w.Grid = new TGrid();
  w.Clock2 = new TClock2();
  w.Rotator = new TRotator(rotator_, SettingsToWrite());
  w.GreatCircle = new TGreatCircleMap(home_);

  TKestrel1* main = w.Kestrel1;
  TClock2* clocks = w.Clock2;
  TGreatCircleMap* greatCircle = w.GreatCircle;
  main->SetLinks({w.Home, w.Grid, w.USMap, w.WorldMap, w.USBands, w.Clock2, w.About, w.Rotator,
                  [greatCircle, main] { greatCircle->ShowWindow(main->frameGeometry()); },
                  [greatCircle](const Aim& aim) { greatCircle->ShowAim(aim); },
                  [clocks] { clocks->InitializeParameters(ClockParameters::Update); }});
  greatCircle->aimAt = [main](const Aim& aim) { main->AimAt(aim); };
  w.Grid->aimAt = [main](const Aim& aim) { main->AimAt(aim); };
  w.About->filesInUse = [this] { return "Country file: " + calls_.Description(); };
  w.About->foldersInUse = [] { return FilePlacesText(services().files); };
  w.Grid->clearAimDisplay = [main] { main->ShowGridCalcPending(); };
  if (!problems.empty()) {
    std::string text = "kestrel.ini, the rotator's settings:";
    for (const std::string& p : problems) text += "\n" + p;
    // Said once the main window shows, as the other files' problems are.
    QTimer::singleShot(0, main, [text] { services().messages->warning(QString::fromStdString(text)); });
  }
}

KestrelProgram::~KestrelProgram() {
  KestrelWindows& w = windows();
  delete w.GreatCircle;
  delete w.Rotator;
  delete w.Clock2;
  delete w.Grid;
  delete w.WorldMap;
  delete w.USMap;
  delete w.USBands;
  delete w.About;
  delete w.Home;
  delete w.Kestrel1;
  w = KestrelWindows{};
}

}  // namespace kestrel
