#include "Listenbild.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPalette>
#include <QPen>

TListenbild::TListenbild(QWidget* parent) : QWidget(parent) {}

void TListenbild::paintEvent(QPaintEvent* event) {
    if (bild.isNull())
        return;
    QPainter maler(this);
    maler.drawImage(event->rect().topLeft(), bild, event->rect());
}

namespace {
// The picture is made on first use with the component's size, white.
QImage& VorbereitenBild(QImage& bild, const QSize& groesse) {
    if (bild.size() != groesse) {
        bild = QImage(groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
    }
    return bild;
}
} // namespace

TBildLeinwand::TBildLeinwand(TListenbild& ziel)
    : bild(ziel), maler(&VorbereitenBild(ziel.bild, ziel.size())),
      schriftfarbe(ziel.palette().color(QPalette::WindowText)), schrift(ziel.font()) {}

TBildLeinwand::~TBildLeinwand() {
    maler.end();
    bild.update();
}

int TBildLeinwand::Breite() const {
    return bild.bild.width();
}

int TBildLeinwand::Hoehe() const {
    return bild.bild.height();
}

void TBildLeinwand::SetzenPinsel(const QColor& farbe) {
    pinsel = farbe;
}

void TBildLeinwand::SetzenStift(const QColor& farbe, int breite) {
    stift = farbe;
    stiftbreite = breite;
}

void TBildLeinwand::SetzenSchrift(const QString& name, int punkte) {
    // Points on the 96 dpi grid the windows are laid out in, rounded to
    // whole pixels: 11 points are 15 pixels.
    schrift = QFont(name);
    schrift.setPixelSize((punkte * 96 + 36) / 72);
}

void TBildLeinwand::Rechteck(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    maler.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), pinsel);
    if (stiftbreite > 0) {
        maler.setPen(QPen(stift, stiftbreite));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
}

void TBildLeinwand::SchreibenText(int x, int y, const QString& text) {
    maler.setFont(schrift);
    const QFontMetrics masse = maler.fontMetrics();
    maler.fillRect(QRect(x, y, masse.horizontalAdvance(text), masse.height()), pinsel);
    maler.setPen(schriftfarbe);
    maler.drawText(x, y + masse.ascent(), text);
}
