// The main window's look: its colours and the pictures it draws for itself (the tool bar's
// icons and the window's icon).
#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kestrel {

inline const QColor kMainColor(224, 200, 120);
inline const QColor kCompassPanelColor(225, 168, 0);

enum class ToolbarIconKind { Sunrise, Sunset, Clock, Globe, Rotator, GreatCircle };
// 16 x 16: a half sun with an arrow up or down, a clock face, a globe, a beam antenna on its
// mast with a turning arrow, the great-circle map (a disc with a ring and a path from its centre).
QPixmap ToolbarIcon(ToolbarIconKind kind);
// 32 x 32: the compass arrow on a yellow disc.
QIcon WindowIcon();

}  // namespace kestrel
