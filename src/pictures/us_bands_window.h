// The US Amateur Bands window: the picture "bands.gif".
#pragma once
#include "pictures/picture_window.h"

namespace kestrel {

class UsBandsWindow : public PictureWindow {
  Q_OBJECT
 public:
  explicit UsBandsWindow(QWidget* parent = nullptr);
};

}  // namespace kestrel
