// Where the Great Circle Map window goes when it first opens: beside the main window where the
// desktop has room, else where it covers the least of the main window (its tool bar, and most
// of all the tool bar's buttons with Turn, counting most); and whether a place the user left it at still suits the desktop.
// Rectangles in desktop pixels, frames included.
#pragma once

namespace kestrel {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }    // one past the last column
  int bottom() const { return y + height; }  // one past the last row
  bool operator==(const ScreenRect&) const = default;
};

// The top left corner for a window of `width` x `height` (its frame included) beside `main` on
// `desk`.
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
ScreenPoint PlaceBeside(const ScreenRect& desk, const ScreenRect& main, int width, int height);

// Whether a window kept at `place` can be shown there again: its title bar's first 100 pixels
// lie on the desktop, so that it can be grabbed and moved.
bool PlaceStillSuits(const ScreenRect& desk, const ScreenRect& place);

}  // namespace kestrel
