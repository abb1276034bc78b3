// The US Call Map window: the picture "Zones.gif".
#pragma once
#include "pictures/picture_window.h"

namespace kestrel {

class UsCallMapWindow : public PictureWindow {
  Q_OBJECT
 public:
  explicit UsCallMapWindow(QWidget* parent = nullptr);
};

}  // namespace kestrel
