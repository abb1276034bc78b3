// The great-circle map as an SVG document (kestrel-calc azmap, the window's Save).
#pragma once
#include <string>

#include "azmap/azmap_picture.h"

namespace kestrel {

std::string AzMapSvg(const AzMapPicture& picture, const std::string& title);

}  // namespace kestrel
