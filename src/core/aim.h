// "Show this place": the one value every part of the program hands to the main window when it
// aims the antenna somewhere (a state button, a chosen city, the Grid window, and later a call
// sign or a click on a map). The main window alone turns it into the heading display.
#pragma once
#include <functional>
#include <string>

namespace kestrel {

// The place key that shows a heading and leaves the place box alone.
inline constexpr const char* kShowOnlyKey = "00~";

struct Aim {
  std::string note;           // written after the heading in the status bar
  long double lat = 0;        // degrees, north positive; 0 means no position (display reset)
  long double lonWest = 0;    // degrees, WEST positive; 0 means no position
  // The place-box key whose entries fill the box ("TX~", "DX~"); kShowOnlyKey leaves it alone.
  std::string placeKey = kShowOnlyKey;
  bool showDistance = true;   // the distance panel shows the distance to the place
};

// Where a window sends its aims; set by the program object, which wires it to the main window.
using AimSink = std::function<void(const Aim&)>;

}  // namespace kestrel
