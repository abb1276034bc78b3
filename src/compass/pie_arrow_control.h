// The arrow control on a panel: a TPieArrow drawn by its host panel as a windowless control,
// on the compass and on the world map.
#pragma once
#include "compass/pie_arrow.h"
#include "platform/graphics.h"

namespace kestrel {

class TPieArrowControl : public TGraphicControl {
 public:
  TPieArrowControl() {
    arrow_.onInvalidate = [this] { invalidate(); };
  }
  TPieArrow& arrow() { return arrow_; }
  const TPieArrow& arrow() const { return arrow_; }
  Bounds bounds() const override { return arrow_.bounds(); }
  bool visible() const override { return arrow_.Visible(); }
  void paint(Canvas& canvas) override { arrow_.Paint(canvas); }

 private:
  TPieArrow arrow_;
};

}  // namespace kestrel
