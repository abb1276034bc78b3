/*
 * Shows bands.gif in a fixed 745 by 466 client area, with its OK panel at 323, 403.
 */
#include "pictures/us_bands_window.h"

namespace kestrel {

UsBandsWindow::UsBandsWindow(QWidget* parent)
    : PictureWindow(QStringLiteral("UsBands"), QStringLiteral("US Amateur Bands"), QSize(745, 466), "bands.gif",
                     QRect(323, 403, 71, 17), parent) {}

}  // namespace kestrel
