// Draws the great-circle map's picture with Qt's painter: the window's view and the PNG file
// show the very list of things the SVG file holds.
#pragma once
#include <QImage>

#include "azmap/azmap_picture.h"

class QPainter;

namespace kestrel {

// Draws the picture with its top left corner at the painter's origin.
void PaintAzMap(QPainter& painter, const AzMapPicture& picture);
// The picture as an image of its size.
QImage AzMapImage(const AzMapPicture& picture);

}  // namespace kestrel
