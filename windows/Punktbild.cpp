#include "Punktbild.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TPunktbild::TPunktbild(int zeilen, QWidget* parent) : QWidget(parent), zeilen_(zeilen) {
    schrift_.setFamily(QStringLiteral("Arial"));
    schrift_.setPointSize(10);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hintergrund_ = palette().color(QPalette::Button);
}

void TPunktbild::Leeren(const QColor& hintergrund) {
    hintergrund_ = hintergrund;
    eintraege_.clear();
    Malen();
}

void TPunktbild::Schreiben(int index, const QString& text, const QColor& farbe) {
    eintraege_.push_back({index, text, farbe});
    if (bild_.isNull() || bild_.devicePixelRatio() != devicePixelRatioF())
        Malen();
    else
        MalenEintrag(eintraege_.back());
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
    return std::clamp(y * zeilen / (hoehe - 1), 0, zeilen - 1);
}

// Paints the whole retained picture anew at the present device resolution.
void TPunktbild::Malen() {
    const qreal verhaeltnis = devicePixelRatioF();
    bild_ = QPixmap(QSize(qRound(width() * verhaeltnis), qRound(height() * verhaeltnis)));
    bild_.setDevicePixelRatio(verhaeltnis);
    bild_.fill(hintergrund_);
    for (const Eintrag& e : eintraege_)
        MalenEintrag(e);
    update();
}

void TPunktbild::MalenEintrag(const Eintrag& e) {
    QPainter p(&bild_);
    p.setFont(schrift_);
    p.setPen(e.farbe);
    const QFontMetrics metrik(schrift_, this);
    p.drawText(TextLinks(e.text), TextOben(e.index) + metrik.ascent(), e.text);
}

void TPunktbild::paintEvent(QPaintEvent*) {
    if (bild_.isNull() || bild_.devicePixelRatio() != devicePixelRatioF())
        Malen();
    QPainter p(this);
    p.drawPixmap(0, 0, bild_);
}

void TPunktbild::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit Gedrueckt(static_cast<int>(std::floor(event->position().y())));
}
