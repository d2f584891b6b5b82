/*
 * Helpers that windows apply to themselves: a pixel-sized Arial font, a button-face background, an
 * event filter that swallows Escape, and filling an edit so that its start shows.
 */
#include "Stil.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

class TOhneEscape : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops an Escape press before the window's keyPressEvent, where QDialog would
    // reject. Every other event passes on.
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_Escape)
            return false;
        ereignis->accept();
        return true;
    }
};

} // namespace

QFont Arial(int pixel, bool fett) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

void SetzenKnopfflaeche(QWidget& widget) {
    QPalette farben = widget.palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Button));
    widget.setPalette(farben);
    // Without auto fill, the Window colour set above would not be painted.
    widget.setAutoFillBackground(true);
}

void IgnorierenEscape(QWidget& fenster) {
    // The filter is the window's child and is deleted with it.
    fenster.installEventFilter(new TOhneEscape(&fenster));
}

void SetzenFeldtext(QLineEdit& feld, const QString& text) {
    feld.setText(text);
    // setText leaves the cursor at the end, which scrolls a long text to its end.
    feld.setCursorPosition(0);
}
