/*
 * Keeps a list of entries (row index, text, colour) and a background colour instead of pixels.
 * Leeren and Schreiben only change that list and schedule a repaint. Malen replays the list both
 * for paintEvent and for Bild, so both always agree. Row positions follow the current height
 * divided by the row count, and a press is reported as a pixel line that ZeileBeiY maps back to a
 * row.
 */
#include "Punktbild.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TPunktbild::TPunktbild(int zeilen, QWidget* parent) : QWidget(parent), zeilen_(zeilen) {
    schrift_.setFamily(QStringLiteral("Arial"));
    schrift_.setPointSize(10);
    // Malen fills the whole rectangle first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hintergrund_ = palette().color(QPalette::Button);
}

void TPunktbild::Leeren(const QColor& hintergrund) {
    hintergrund_ = hintergrund;
    eintraege_.clear();
    update();
}

void TPunktbild::Schreiben(int index, const QString& text, const QColor& farbe) {
    eintraege_.push_back({index, text, farbe});
    update();
}

int TPunktbild::TextOben(int index) const {
    // the default rounding mode rounds a tie to the even integer
    return static_cast<int>(std::nearbyint(static_cast<double>(height()) / zeilen_ * index + 4));
}

int TPunktbild::TextLinks(const QString& text) const {
    return (width() - QFontMetrics(schrift_, this).horizontalAdvance(text)) / 2;
}

int TPunktbild::ZeileBeiY(int y, int zeilen, int hoehe) {
    if (hoehe < 2)
        return 0;
    // Example: height 276, 14 rows: y 275 gives 14, which is clamped to 13, and y 0 gives 0. A
    // height under 2 would divide by zero or by a negative number, so it returns row 0.
    return std::clamp(y * zeilen / (hoehe - 1), 0, zeilen - 1);
}

void TPunktbild::Malen(QPainter& p) const {
    p.fillRect(rect(), hintergrund_);
    p.setFont(schrift_);
    // drawText places the baseline at y, so the ascent is added to the row's top.
    const int oberlaenge = QFontMetrics(schrift_, this).ascent();
    for (const Eintrag& e : eintraege_) {
        p.setPen(e.farbe);
        p.drawText(TextLinks(e.text), TextOben(e.index) + oberlaenge, e.text);
    }
}

QImage TPunktbild::Bild() const {
    const qreal verhaeltnis = devicePixelRatioF();
    QImage bild(size() * verhaeltnis, QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    QPainter p(&bild);
    Malen(p);
    return bild;
}

void TPunktbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Malen(p);
}

void TPunktbild::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The fractional position is floored to the pixel line it falls in.
    emit Gedrueckt(static_cast<int>(std::floor(event->position().y())));
}
