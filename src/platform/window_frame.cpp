/*
 * On X11, writes the window's _MOTIF_WM_HINTS property so that the window manager frames it with a
 * border and a title and offers only the move function. On any other platform it returns at once.
 */
#include "platform/window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstring>

namespace kestrel {
namespace {

// The _MOTIF_WM_HINTS property as window managers read it.
struct MotifWmHints {
  std::uint32_t flags, functions, decorations;
  std::int32_t inputMode;
  std::uint32_t status;
};
constexpr std::uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kDecorationBorder = 2, kDecorationTitle = 8;

}  // namespace

void RequestNoTitleButtons(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Without a native window id there is no X window to put the property on yet.
  if (!x11 || !x11->connection() || !window.internalWinId()) return;
  xcb_connection_t* c = x11->connection();
  const char* name = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!atom) return;
  const MotifWmHints hints{kHintsFunctions | kHintsDecorations, kFunctionMove,
                           kDecorationBorder | kDecorationTitle, 0, 0};
  // Format 32 with a count of 5 matches the five 32-bit fields of MotifWmHints; the property's
  // type is the same atom as its name.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()),
                      atom->atom, atom->atom, 32, 5, &hints);
  // Flushing sends the request at once; the atom reply was allocated by xcb and is released with
  // free.
  xcb_flush(c);
  std::free(atom);
}

}  // namespace kestrel
