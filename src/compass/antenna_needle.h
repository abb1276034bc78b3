// The antenna's needle on the compass: a thin line from the centre to where the rotator says
// the antenna points, drawn over the heading arrow, hidden while no rotator answers.
#pragma once
#include <optional>

#include "compass/compass_geometry.h"
#include "platform/graphics.h"

namespace kestrel {

class TAntennaNeedle : public TGraphicControl {
 public:
  // Points the needle at a direction (degrees), or hides it (none).
  void setDirection(std::optional<double> direction);
  std::optional<double> direction() const { return direction_; }
  Bounds bounds() const override;
  bool visible() const override { return direction_.has_value(); }
  void paint(Canvas& canvas) override;

  static constexpr Rgb kColor = 0x000080;  // navy, apart from the arrow's red
 private:
  std::optional<double> direction_;
  NeedleLine line_{};
};

}  // namespace kestrel
