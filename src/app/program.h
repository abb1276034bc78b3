// The program object: the home station, the country file and the rotator's link, then the
// windows, created once in this order and kept until the end, and the wiring between them. It
// is the one place that knows every window.
#pragma once
#include <memory>

#include "dxcc/call_book.h"
#include "home/home_station.h"
#include "rotator/rotator_link.h"

namespace kestrel {

class TKestrel1;
class THome;
class TAbout;
class TUSBands;
class TUSMap;
class TWorldMap;
class TGrid;
class TClock2;
class TRotator;
class TGreatCircleMap;

// One reference per window, for the program object and the tests.
struct KestrelWindows {
  TKestrel1* Kestrel1 = nullptr;
  THome* Home = nullptr;
  TAbout* About = nullptr;
  TUSBands* USBands = nullptr;
  TUSMap* USMap = nullptr;
  TWorldMap* WorldMap = nullptr;
  TGrid* Grid = nullptr;
  TClock2* Clock2 = nullptr;
  TRotator* Rotator = nullptr;
  TGreatCircleMap* GreatCircle = nullptr;
};
KestrelWindows& windows();

// Creates the home station and the windows in order (the main window first) and wires them
// together; the rotator's settings are read from kestrel.ini (what cannot be read is said once
// the main window shows). Destroying it destroys them. The services must be installed first.
class KestrelProgram {
 public:
  KestrelProgram();
  ~KestrelProgram();
  KestrelProgram(const KestrelProgram&) = delete;
  KestrelProgram& operator=(const KestrelProgram&) = delete;
  TKestrel1& main() { return *windows().Kestrel1; }
  HomeStation& home() { return home_; }
  CallBook& calls() { return calls_; }
  RotatorLink& rotator() { return rotator_; }

 private:
  HomeStation home_;
  CallBook calls_;
  RotatorLink rotator_;
};

}  // namespace kestrel
