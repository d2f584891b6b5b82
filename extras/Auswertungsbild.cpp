#include "Auswertungsbild.h"

#include "Stil.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Radius of a mistake's dot: it grows with the square root of the cost, so
// that its area grows with the cost.
double Radius(double kosten) {
    return std::clamp(2.5 + 1.6 * std::sqrt(kosten), 3.0, 10.0);
}

const QColor Gitter = TAuswertungsbild::GitterFarbe();
const QColor Schrift = TAuswertungsbild::SchriftFarbe();

} // namespace

double TAuswertungsbild::Achsenschritt(double spanne, int intervalle) {
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0})
        if (spanne / s <= intervalle)
            return s;
    return 500;
}

TAuswertungsbild::TAuswertungsbild(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Verlauf"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

bool TAuswertungsbild::EntscheidungBei(QPointF ort, std::size_t& zug, int& wurf) const {
    const TRaster r = Raster(rect());
    double naechste = 8.0 * 8.0; // within 8 pixels
    bool gefunden = false;
    for (const TReihe& reihe : reihen_)
        for (std::size_t i = 0; i < reihe.entscheidungen.size(); ++i) {
            const QPointF p = reihe.punkte[i + 1];
            const QPointF d = r.Ort(p.x(), p.y()) - ort;
            const double abstand = QPointF::dotProduct(d, d);
            if (abstand <= naechste) {
                naechste = abstand;
                zug = reihe.entscheidungen[i].first;
                wurf = reihe.entscheidungen[i].second;
                gefunden = true;
            }
        }
    return gefunden;
}

void TAuswertungsbild::mousePressEvent(QMouseEvent* ereignis) {
    std::size_t zug = 0;
    int wurf = 0;
    if (ereignis->button() == Qt::LeftButton && EntscheidungBei(ereignis->position(), zug, wurf))
        emit EntscheidungGeklickt(zug, wurf);
}

void TAuswertungsbild::mouseMoveEvent(QMouseEvent* ereignis) {
    std::size_t zug = 0;
    int wurf = 0;
    // a hand over a point: a click there reviews its decision
    setCursor(EntscheidungBei(ereignis->position(), zug, wurf) ? Qt::PointingHandCursor
                                                               : Qt::ArrowCursor);
}

QColor TAuswertungsbild::Farbe(std::size_t i) {
    static const std::array<QColor, 4> farben = {QColor(0x1F, 0x5F, 0xBF), QColor(0x2E, 0x9A, 0x3A),
                                                 QColor(0xE0, 0x8A, 0x00),
                                                 QColor(0x8A, 0x3F, 0xB8)};
    return farben[i % farben.size()];
}

QColor TAuswertungsbild::FehlerFarbe() {
    return {0xE0, 0x20, 0x1C};
}

double TAuswertungsbild::Zeitpunkt(int durchgang, int wurf) {
    return durchgang - 1 + wurf / 3.0;
}

void TAuswertungsbild::Setzen(const strategie::TAuswertung& auswertung) {
    reihen_.clear();
    for (const strategie::TSpielerAuswertung& s : auswertung.Spieler) {
        TReihe r;
        r.name = QString::fromStdString(s.Spieler.Name);
        if (s.Ausgewertet && !s.Entscheidungen.empty()) {
            const std::vector<double> werte = strategie::Verlauf(s);
            r.punkte.emplace_back(s.Entscheidungen.front().Durchgang - 1, werte.front());
            for (std::size_t i = 0; i < s.Entscheidungen.size(); ++i) {
                const strategie::TEntscheidung& e = s.Entscheidungen[i];
                const QPointF p(Zeitpunkt(e.Durchgang, e.Wurf), werte[i + 1]);
                r.punkte.push_back(p);
                r.entscheidungen.emplace_back(e.Zug, e.Wurf);
                if (!e.Offen && e.Urteil != strategie::TUrteil::Gut)
                    r.fehler.push_back({p, e.Kosten});
            }
        }
        reihen_.push_back(std::move(r));
    }
    update();
}

void TAuswertungsbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    Zeichnen(maler, rect());
}

// The values the axis spans: every point, with some room above and below,
// rounded out to its steps.
TAuswertungsbild::TAchse TAuswertungsbild::Wertachse() const {
    TAchse a{1e9, -1e9, 0, false};
    for (const TReihe& r : reihen_)
        for (const QPointF& p : r.punkte) {
            a.unten = std::min(a.unten, p.y());
            a.oben = std::max(a.oben, p.y());
        }
    a.leer = a.unten > a.oben;
    if (a.leer) {
        a.unten = 0;
        a.oben = 400;
    }
    if (a.oben - a.unten < 10) {
        const double mitte = (a.oben + a.unten) / 2;
        a.unten = mitte - 5;
        a.oben = mitte + 5;
    }
    // some room above and below the lines, so that none runs along the frame
    const double rand = (a.oben - a.unten) * 0.04;
    a.unten -= rand;
    a.oben += rand;
    a.schritt = Achsenschritt(a.oben - a.unten, 7);
    a.unten = std::floor(a.unten / a.schritt) * a.schritt;
    a.oben = std::ceil(a.oben / a.schritt) * a.schritt;
    return a;
}

// Legend, then the title of the value axis, then the chart (in the font the
// chart is painted with).
TAuswertungsbild::TRaster TAuswertungsbild::Raster(const QRectF& flaeche) const {
    const QFontMetricsF fm(Arial(12));
    const double zeile = fm.height();
    return {Wertachse(),
            QRectF(QPointF(flaeche.left() + fm.horizontalAdvance(QStringLiteral("8888")) + 14,
                           flaeche.top() + 2.5 * zeile + 8),
                   QPointF(flaeche.right() - 14, flaeche.bottom() - 2 * zeile - 10))};
}

QPointF TAuswertungsbild::TRaster::Ort(double t, double w) const {
    return {feld.left() + feld.width() * t / Durchgaenge,
            feld.bottom() - feld.height() * (w - achse.unten) / (achse.oben - achse.unten)};
}

void TAuswertungsbild::Zeichnen(QPainter& maler, const QRectF& flaeche) const {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(flaeche, Qt::white);
    maler.setFont(Arial(12));
    const TRaster r = Raster(flaeche);
    ZeichnenGitter(maler, flaeche, r);
    ZeichnenLegende(maler, flaeche);
    if (r.achse.leer) {
        maler.setPen(Schrift);
        maler.drawText(r.feld, Qt::AlignCenter, QStringLiteral("Noch nichts auszuwerten."));
    }
    ZeichnenReihen(maler, r);
    maler.restore();
}

// The grid, the axes with their numbers and titles.
void TAuswertungsbild::ZeichnenGitter(QPainter& maler, const QRectF& flaeche,
                                      const TRaster& r) const {
    const double zeile = QFontMetricsF(maler.font()).height();
    const QRectF& feld = r.feld;
    const TAchse& a = r.achse;
    for (double w = a.unten; w <= a.oben + a.schritt / 2; w += a.schritt) {
        const double y = r.Ort(0, w).y();
        maler.setPen(QPen(Gitter, 1));
        maler.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        maler.setPen(Schrift);
        maler.drawText(
            QRectF(flaeche.left(), y - zeile / 2, feld.left() - flaeche.left() - 6, zeile),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(w, 'f', 0));
    }
    for (int d = 0; d <= Durchgaenge; ++d) {
        const double x = r.Ort(d, 0).x();
        maler.setPen(QPen(Gitter, 1));
        maler.drawLine(QPointF(x, feld.top()), QPointF(x, feld.bottom()));
        if (d == 0)
            continue;
        const double links = r.Ort(d - 1, 0).x();
        maler.setPen(Schrift);
        maler.drawText(QRectF(links, feld.bottom() + 3, x - links, zeile),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(d));
    }
    maler.setPen(QPen(Schrift, 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(feld);
    maler.drawText(QRectF(feld.left(), feld.bottom() + zeile + 5, feld.width(), zeile),
                   Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Durchgang"));
    maler.drawText(QRectF(flaeche.left() + 4, flaeche.top() + zeile + 2, flaeche.width(), zeile),
                   Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Erwarteter Endstand nach jeder Entscheidung"));
}

// The legend: a line per player, then the mistakes.
void TAuswertungsbild::ZeichnenLegende(QPainter& maler, const QRectF& flaeche) const {
    const QFontMetricsF fm(maler.font());
    double lx = flaeche.left() + 4;
    const double ly = flaeche.top() + 2 + fm.height() / 2;
    for (std::size_t i = 0; i < reihen_.size(); ++i) {
        maler.setPen(QPen(Farbe(i), 2.5));
        maler.drawLine(QPointF(lx, ly), QPointF(lx + 18, ly));
        maler.setPen(Qt::black);
        const QString name = fm.elidedText(reihen_[i].name, Qt::ElideRight, 150);
        maler.drawText(QPointF(lx + 23, ly + fm.ascent() / 2 - 1), name);
        lx += 23 + fm.horizontalAdvance(name) + 16;
    }
    maler.setPen(QPen(Qt::white, 1));
    maler.setBrush(FehlerFarbe());
    maler.drawEllipse(QPointF(lx + 5, ly), 5, 5);
    maler.setPen(Qt::black);
    maler.drawText(QPointF(lx + 14, ly + fm.ascent() / 2 - 1),
                   QStringLiteral("Fehler (je gr\u00f6\u00dfer, desto teurer)"));
}

// The lines, then the mistakes over them.
void TAuswertungsbild::ZeichnenReihen(QPainter& maler, const TRaster& r) const {
    maler.setClipRect(r.feld.adjusted(-12, -12, 12, 12));
    for (std::size_t i = 0; i < reihen_.size(); ++i) {
        const TReihe& reihe = reihen_[i];
        if (reihe.punkte.empty())
            continue;
        QPainterPath pfad(r.Ort(reihe.punkte.front().x(), reihe.punkte.front().y()));
        for (const QPointF& p : reihe.punkte)
            pfad.lineTo(r.Ort(p.x(), p.y()));
        maler.setPen(QPen(Farbe(i), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        maler.setBrush(Qt::NoBrush);
        maler.drawPath(pfad);
    }
    for (const TReihe& reihe : reihen_)
        for (const TFehlerpunkt& f : reihe.fehler) {
            maler.setPen(QPen(Qt::white, 1));
            maler.setBrush(FehlerFarbe());
            const double radius = Radius(f.kosten);
            maler.drawEllipse(r.Ort(f.ort.x(), f.ort.y()), radius, radius);
        }
}
