/*
 * Draws the antenna needle as a 2-pixel line from the compass centre to its tip, with a small
 * filled disc at the tip, inside a box fitted around both points.
 */
#include "compass/antenna_needle.h"

#include <algorithm>

namespace kestrel {
namespace {
constexpr int kKnob = 3;  // the radius of the knob at the needle's tip
}

void TAntennaNeedle::setDirection(std::optional<double> direction) {
  // An unchanged direction, none to none included, returns before any repaint.
  if (direction == direction_) return;
  direction_ = direction;
  // Hiding leaves line_ as it was, so bounds() still gives the last needle's box.
  if (direction_) line_ = AntennaNeedleLine(*direction_);
  invalidate();
}

Bounds TAntennaNeedle::bounds() const {
  // The knob's radius plus two pixels, so the disc and the wide pen stay inside the box.
  const int margin = kKnob + 2;
  const int left = std::min(line_.centre.x, line_.tip.x) - margin;
  const int top = std::min(line_.centre.y, line_.tip.y) - margin;
  const int right = std::max(line_.centre.x, line_.tip.x) + margin;
  const int bottom = std::max(line_.centre.y, line_.tip.y) + margin;
  return {left, top, right - left + 1, bottom - top + 1};
}

void TAntennaNeedle::paint(Canvas& canvas) {
  const Bounds b = bounds();
  // The canvas is the control's rectangle, so both ends are shifted into box coordinates.
  const Point c{line_.centre.x - b.left, line_.centre.y - b.top};
  const Point t{line_.tip.x - b.left, line_.tip.y - b.top};
  canvas.pen.setColor(kColor);
  canvas.pen.setWidth(2);
  canvas.MoveTo(c.x, c.y);
  canvas.LineTo(t.x, t.y);
  // A round knob at the tip.
  for (int dy = -kKnob; dy <= kKnob; ++dy)
    for (int dx = -kKnob; dx <= kKnob; ++dx)
      if (dx * dx + dy * dy <= kKnob * kKnob + 1)
        canvas.SetPixel(t.x + dx, t.y + dy, kColor);
}

}  // namespace kestrel
