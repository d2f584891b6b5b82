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
    maler.setClipRect(event->rect());
    maler.drawImage(QPoint(0, 0), bild);
}

namespace {
// The picture has the component's size, in the pixels of its screen so
// that it stays sharp on a scaled screen; it is made white when the size or
// the scale changes.
QImage& VorbereitenBild(QImage& bild, const QWidget& bauteil) {
    const qreal verhaeltnis = bauteil.devicePixelRatioF();
    if (bild.isNull() || bild.devicePixelRatio() != verhaeltnis ||
        bild.deviceIndependentSize() != QSizeF(bauteil.size())) {
        bild = QImage(bauteil.size() * verhaeltnis, QImage::Format_RGB32);
        bild.setDevicePixelRatio(verhaeltnis);
        bild.fill(Qt::white);
    }
    return bild;
}
} // namespace

TBildLeinwand::TBildLeinwand(TListenbild& ziel)
    : bild(ziel), maler(&VorbereitenBild(ziel.bild, ziel)),
      schriftfarbe(ziel.palette().color(QPalette::WindowText)), schrift(ziel.font()) {}

TBildLeinwand::~TBildLeinwand() {
    maler.end();
    bild.update();
    QStringList text;
    for (const auto& [oben, teile] : zeilen) {
        QStringList zeile;
        for (const auto& [links, teil] : teile)
            zeile << teil;
        text << zeile.join(QStringLiteral(", "));
    }
    const QString beschreibung = text.join(QLatin1Char('\n'));
    if (bild.accessibleDescription() != beschreibung)
        bild.setAccessibleDescription(beschreibung);
}

// In window pixels, like every other coordinate of the canvas: on a scaled
// screen the picture holds more pixels than that.
int TBildLeinwand::Breite() const {
    return qRound(bild.bild.deviceIndependentSize().width());
}

int TBildLeinwand::Hoehe() const {
    return qRound(bild.bild.deviceIndependentSize().height());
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
    if (const QString teil = text.trimmed(); !teil.isEmpty())
        zeilen[y][x] = teil;
}
