#include "azmap/map_window_place.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kestrel {
namespace {

constexpr int kGap = 8;
// The main window's title bar and tool bar, and the tool bar's buttons at its right end (Turn,
// the rotator, the map, help and hide): covering them costs most.
constexpr int kToolBarHeight = 60;
constexpr int kToolBarButtonsWidth = 130;

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

ScreenPoint PlaceBeside(const ScreenRect& desk, const ScreenRect& main, int width, int height) {
  auto clampX = [&](int x) { return std::max(desk.x, std::min(x, desk.right() - width)); };
  auto clampY = [&](int y) { return std::max(desk.y, std::min(y, desk.bottom() - height)); };
  const int top = clampY(main.y);
  // Beside it, the right first, where the whole window fits.
  if (main.right() + kGap + width <= desk.right()) return {main.right() + kGap, top};
  if (main.x - kGap - width >= desk.x) return {main.x - kGap - width, top};
  // Else the place among the edges of both that covers least of the main window, its tool bar
  // weighing four times and the tool bar's buttons twenty; of equals, the nearest.
  const ScreenRect toolBar{main.x, main.y, main.width, std::min(kToolBarHeight, main.height)};
  const int buttonsWidth = std::min(kToolBarButtonsWidth, main.width);
  const ScreenRect buttons{main.right() - buttonsWidth, main.y, buttonsWidth, toolBar.height};
  ScreenPoint best{clampX(main.right() + kGap), top};
  long long bestCost = -1, bestDistance = 0;
  for (int x : {main.right() + kGap, main.x - kGap - width, desk.x, desk.right() - width, main.x}) {
    for (int y : {main.y, main.bottom() + kGap, main.y - kGap - height, desk.y, desk.bottom() - height}) {
      const ScreenRect r{clampX(x), clampY(y), width, height};
      const long long cost = Overlap(r, main) + 3 * Overlap(r, toolBar) + 16 * Overlap(r, buttons);
      const long long distance = std::llabs(r.x - main.x) + std::llabs(r.y - main.y);
      if (bestCost < 0 || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
        best = {r.x, r.y};
        bestCost = cost;
        bestDistance = distance;
      }
    }
  }
  return best;
}

bool PlaceStillSuits(const ScreenRect& desk, const ScreenRect& place) {
  const ScreenRect title{place.x, place.y, std::min(100, place.width), std::min(20, place.height)};
  return place.width > 0 && place.height > 0 && Overlap(title, desk) == static_cast<long long>(title.width) * title.height;
}

}  // namespace kestrel
