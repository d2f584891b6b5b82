// Small pieces of look and behaviour that several windows share: the face
// every window uses, the button-face background, Escape in windows without a
// cancel button, and edit fields filled by the program.
#pragma once

#include <QFont>

class QLineEdit;
class QString;
class QWidget;

// "Arial" at a height in pixels; fontconfig puts the metric-compatible
// Liberation Sans in its place.
QFont Arial(int pixel, bool fett = false);

// The window (or panel) is filled with the system's button-face colour.
void SetzenKnopfflaeche(QWidget& widget);

// Escape does nothing in the window: for windows without a cancel button,
// which close only through their own buttons or the title bar.
void IgnorierenEscape(QWidget& fenster);

// Fills an edit field as the program does: the text's beginning is shown,
// not its end, however long the text is.
void SetzenFeldtext(QLineEdit& feld, const QString& text);
