/*
 * Creates the program's windows and destroys them. The constructor fills the shared KestrelWindows
 * record and wires the other windows' callbacks to the main window and the clocks. The destructor
 * deletes every window in reverse order of creation and then resets the record to empty.
 */
#include "app/Kestrel.h"

#include "app/Unit1.h"
#include "core/text_file.h"
#include "platform/services.h"
#include "clocks/ClkUnit2.h"
#include "geo/Unit2.h"
#include "home/Unit3.h"
#include "pictures/Map.h"
#include "pictures/USBandsUnit.h"
#include "pictures/Unit5.h"
#include "worldmap/WorldMapUnit.h"

namespace kestrel {

KestrelWindows& windows() {
  // A function-local static: one record for the whole program, made on first use.
  static KestrelWindows w;
  return w;
}

namespace {

std::string CountryFilePath() { return JoinPath(services().programFolder, kCountryFileName); }

}  // namespace

KestrelProgram::KestrelProgram() : calls_(CountryFilePath(), CountryFilePath()) {
  KestrelWindows& w = windows();
  w = KestrelWindows{};
  w.Kestrel1 = new TKestrel1(home_, calls_);
  w.Home = new THome(home_);
  w.About = new TAbout();
  w.USBands = new TUSBands();
  w.USMap = new TUSMap();
  w.WorldMap = new TWorldMap();
  w.Grid = new TGrid();
  w.Clock2 = new TClock2();

  TKestrel1* main = w.Kestrel1;
  TClock2* clocks = w.Clock2;
  main->SetLinks({w.Home, w.Grid, w.USMap, w.WorldMap, w.USBands, w.Clock2, w.About,
                  [clocks] { clocks->InitializeParameters(ClockParameters::Update); }});
  // These lambdas capture main, clocks and this; the windows holding them are deleted in the
  // destructor, before any of these go.
  w.Grid->aimAt = [main](const Aim& aim) { main->AimAt(aim); };
  w.About->filesInUse = [this] { return "Country file: " + calls_.Description(); };
  w.Grid->clearAimDisplay = [main] { main->ShowGridCalcPending(); };
}

KestrelProgram::~KestrelProgram() {
  KestrelWindows& w = windows();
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
