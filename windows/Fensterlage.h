// Sizes and places of the side windows. The game's design gives a resizable
// window's outer size, frame included, and places a window by the top left
// corner of its frame; Qt sizes the client area. These helpers bridge the two.
#pragma once

#include <QSize>

class QWidget;

// The frame of a resizable window on the system the game was designed for:
// a border of 4 pixels on each side and a title bar of 19 pixels.
inline constexpr QSize UeblicherRahmen{8, 27};

// Gives a resizable window the outer size `aussen`. At once its client area
// becomes `aussen` less UeblicherRahmen; when the window manager reports the
// real frame once the window is on screen, the client area becomes `aussen`
// less that frame, unless the user has resized the window by then. Without
// a window manager (or on the offscreen platform) the first size stays.
void SetzenAussengroesse(QWidget& fenster, QSize aussen);

// Puts the window's frame in the middle of its screen.
void ZentrierenAufBildschirm(QWidget& fenster);
