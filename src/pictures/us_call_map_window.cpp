/*
 * Shows Zones.gif in a fixed 501 by 348 client area, with its OK panel at 211, 327.
 */
#include "pictures/us_call_map_window.h"

namespace kestrel {

UsCallMapWindow::UsCallMapWindow(QWidget* parent)
    : PictureWindow(QStringLiteral("UsCallMap"), QStringLiteral("US Call Map"), QSize(501, 348), "Zones.gif",
                     QRect(211, 327, 70, 17), parent) {}

}  // namespace kestrel
