// Sizes and places of the windows. The game's design gives a resizable
// window's outer size, frame included, and centres a window by its frame;
// Qt sizes the client area and knows the frame only once the window manager
// has framed the window. These helpers bridge the two.
//
// Under X11 the frame is asked of the window manager before the window is
// mapped (_NET_REQUEST_FRAME_EXTENTS), so that size and place are right from
// the first picture. A window manager that does not answer is measured once
// the window is framed, and the window is corrected then.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// The frame of a resizable window on the system the game was designed for:
// a border of 4 pixels on each side and a title bar of 19 pixels.
inline constexpr QSize UeblicherRahmen{8, 27};

// Gives a resizable window the outer size `aussen`. At once its client area
// becomes `aussen` less UeblicherRahmen; when it is first shown and the
// window manager tells its frame, the client area becomes `aussen` less that
// frame, unless the window was resized by then. Without a window manager (or
// on the offscreen platform) the first size stays.
void SetzenAussengroesse(QWidget& fenster, QSize aussen);

// Places a window by the top left corner of its frame, as the game's design
// gives it; the frame is known once the window is first shown, until then
// the client area stands there.
void PlatzierenRahmen(QWidget& fenster, QPoint ecke);

// Puts the window's frame in the middle of its screen (of the part that
// panels leave free, with `arbeitsflaeche`). Meant for the window's show
// event, before it is mapped.
void ZentrierenAufBildschirm(QWidget& fenster, bool arbeitsflaeche = false);

// A large window's first showing: no larger than the screen's free part
// leaves room for (a margin for its frame), and in the middle of it. For the
// show event, like ZentrierenAufBildschirm.
void ZentrierenGross(QWidget& fenster);

// The frame the window manager puts around the window: measured when the
// window is framed, else asked of the window manager; nothing when neither
// knows (no window manager, or the offscreen platform).
std::optional<QMargins> RahmenDesFensters(QWidget& fenster);

// Where a window whose frame has the size `groesse` stands beside the main
// window's frame `haupt` on the work area `flaeche` (the top left corner of
// its frame): right of it with a gap of `luecke`, else left of it, as high
// as the main window as far as the work area allows. Where neither side has
// room it never covers `frei` (the main window's dice, command buttons and
// status area): it stands at the edge of the work area away from `frei`,
// over the rest of the main window (the score pad's row captions first,
// below the menu bar as high as `frei` begins),
// else below the main window; only a work area too small for all of that
// leaves it at its left edge, over whatever is there.
QPoint PlatzDaneben(const QRect& haupt, QSize groesse, const QRect& flaeche, const QRect& frei,
                    int luecke = 6);
