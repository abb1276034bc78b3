// The program object: the home station, the target (the place aimed at), the country file and
// the rotator's link, then the windows, created once in this order and kept until the end, and
// the wiring between them. It is the one place that knows every window.
#pragma once
#include <memory>

#include "dxcc/call_book.h"
#include "follow/follow_link.h"
#include "home/home_station.h"
#include "platform/settings_store.h"
#include "rotator/rotator_link.h"
#include "target/target.h"

namespace kestrel {

class MainWindow;
class HomeWindow;
class AboutWindow;
class UsBandsWindow;
class UsCallMapWindow;
class WorldMapWindow;
class GridWindow;
class ClocksWindow;
class RotatorWindow;
class GreatCircleMapWindow;
class FollowWindow;
class GreylineWindow;

// One reference per window, for the program object and the tests.
struct ProgramWindows {
  MainWindow* Main = nullptr;
  HomeWindow* Home = nullptr;
  AboutWindow* About = nullptr;
  UsBandsWindow* UsBands = nullptr;
  UsCallMapWindow* UsCallMap = nullptr;
  WorldMapWindow* WorldMap = nullptr;
  GridWindow* Grid = nullptr;
  ClocksWindow* Clocks = nullptr;
  RotatorWindow* Rotator = nullptr;
  GreatCircleMapWindow* GreatCircleMap = nullptr;
  FollowWindow* Follow = nullptr;
  GreylineWindow* Greyline = nullptr;
};
ProgramWindows& windows();

// Creates the home station, the target, the settings store (kestrel.ini, read once) and the
// windows in order (the main window first) and wires them together; the rotator and following
// other programs are configured from their groups of the settings (what cannot be read is said
// once the main window shows). Destroying it destroys them. The services must be installed first.
class KestrelProgram {
 public:
  KestrelProgram();
  ~KestrelProgram();
  KestrelProgram(const KestrelProgram&) = delete;
  KestrelProgram& operator=(const KestrelProgram&) = delete;
  MainWindow& main() { return *windows().Main; }
  HomeStation& home() { return home_; }
  Target& target() { return target_; }
  CallBook& calls() { return calls_; }
  SettingsStore& settings() { return settings_; }
  RotatorLink& rotator() { return rotator_; }
  FollowLink& follow() { return follow_; }

 private:
  HomeStation home_;
  Target target_{home_};
  CallBook calls_;
  SettingsStore settings_;
  RotatorLink rotator_;
  FollowLink follow_{target_, calls_, rotator_};
};

}  // namespace kestrel
