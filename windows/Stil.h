// Small pieces of look and behaviour that several windows share.
#pragma once

class QLineEdit;
class QString;
class QWidget;

// Escape does nothing in the window: for windows without a cancel button,
// which close only through their own buttons or the title bar.
void IgnorierenEscape(QWidget& fenster);

// Fills an edit field as the program does: the text's beginning is shown,
// not its end, however long the text is.
void SetzenFeldtext(QLineEdit& feld, const QString& text);
