// What a window asks of the window manager for its frame, beyond what Qt's window flags say.
#pragma once

class QWidget;

namespace kestrel {

// Asks for a title bar without buttons: the window can be moved, not closed, minimised or
// maximised from its frame. Qt's flags cannot say this on X11 (with no button asked for, Qt
// leaves the window manager's defaults, which offer all of them), so the window's Motif hints
// are written directly. Does nothing on other platforms or before the window has a native
// window.
void RequestNoTitleButtons(QWidget& window);

}  // namespace kestrel
