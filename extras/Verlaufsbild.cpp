/*
 * Holds two series of a player's finished games, final totals and mistakes, and paints them in the
 * upper and lower halves of the widget. Setzen turns the per-game values into points whose x is
 * the game's number, and the widget repaints. Zeichnen splits the area, and ZeichnenReihe scales
 * each series to its half, draws a grid with labels and the dots, then draws the moving average
 * from Gleitend as a thinned-out line.
 */
#include "Verlaufsbild.h"

#include "Auswertungsbild.h"
#include "Auswertungszahlen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor Gitter = TAuswertungsbild::GitterFarbe();
const QColor Schrift = TAuswertungsbild::SchriftFarbe();

} // namespace

TVerlaufsbild::TVerlaufsbild(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Verlaufsbild"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    endstand_.titel = QStringLiteral("Endstand");
    endstand_.farbe = TAuswertungsbild::Farbe(0);
    fehler_.titel = QStringLiteral("Fehler (Punkte)");
    fehler_.farbe = TAuswertungsbild::FehlerFarbe();
}

// A running sum keeps the last Fenster values: from index Fenster on, the value leaving the window
// is subtracted, and the divisor grows to Fenster at most. Values 2, 4, 6 give 2, 3, 4.
std::vector<double> TVerlaufsbild::Gleitend(const std::vector<double>& werte) {
    std::vector<double> mittel;
    double summe = 0;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        summe += werte[i];
        if (i >= static_cast<std::size_t>(Fenster))
            summe -= werte[i - Fenster];
        mittel.push_back(summe / static_cast<double>(std::min<std::size_t>(i + 1, Fenster)));
    }
    return mittel;
}

void TVerlaufsbild::Setzen(std::vector<double> endstaende,
                           std::vector<std::optional<double>> fehler) {
    // Both series share the x scale of all games; mistakes exist only for analysed games, so their
    // points keep their game numbers and may leave gaps.
    partien_ = static_cast<int>(endstaende.size());
    endstand_.punkte.clear();
    fehler_.punkte.clear();
    for (std::size_t i = 0; i < endstaende.size(); ++i)
        endstand_.punkte.emplace_back(static_cast<double>(i + 1), endstaende[i]);
    for (std::size_t i = 0; i < fehler.size(); ++i)
        if (fehler[i])
            fehler_.punkte.emplace_back(static_cast<double>(i + 1), *fehler[i]);
    update();
}

void TVerlaufsbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    Zeichnen(maler, rect());
}

void TVerlaufsbild::Zeichnen(QPainter& maler, const QRectF& flaeche) const {
    maler.fillRect(flaeche, Qt::white);
    maler.setRenderHint(QPainter::Antialiasing);
    // With no finished game there is a message in place of empty axes.
    if (partien_ == 0) {
        maler.setPen(Schrift);
        maler.drawText(flaeche, Qt::AlignCenter, QStringLiteral("Noch keine beendete Partie."));
        return;
    }
    const double halb = flaeche.height() / 2;
    ZeichnenReihe(maler, QRectF(flaeche.left(), flaeche.top(), flaeche.width(), halb), endstand_);
    ZeichnenReihe(maler, QRectF(flaeche.left(), flaeche.top() + halb, flaeche.width(), halb),
                  fehler_);
}

void TVerlaufsbild::ZeichnenReihe(QPainter& maler, const QRectF& flaeche,
                                  const TReihe& reihe) const {
    const QFontMetricsF masse(maler.font());
    // The left margin holds the 44-pixel axis labels, the top the title and the bottom the game
    // numbers.
    const QRectF feld = flaeche.adjusted(48, masse.height() + 8, -12, -masse.height() - 6);
    maler.setPen(Schrift);
    maler.drawText(
        QRectF(feld.left(), flaeche.top() + 2, feld.width(), masse.height()), Qt::AlignLeft,
        reihe.titel + QStringLiteral(" je Partie; Linie: Mittel der letzten %1").arg(Fenster));
    // The range reaches down to zero at least and spans at least 1, so oben - unten is never zero.
    // Totals of 150 to 250 give 0 to 250 before rounding.
    double unten = 0, oben = 1;
    if (!reihe.punkte.empty()) {
        const auto [klein, gross] =
            std::minmax_element(reihe.punkte.begin(), reihe.punkte.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        unten = std::min(0.0, klein->y());
        oben = std::max(gross->y(), unten + 1);
    }
    const double schritt = TAuswertungsbild::Achsenschritt(oben - unten, 5);
    // Both ends are rounded out to multiples of the step, so the grid starts and ends at the edges
    // of the field.
    unten = std::floor(unten / schritt) * schritt;
    oben = std::ceil(oben / schritt) * schritt;
    const auto ort = [&](double x, double y) {
        // A single game is placed in the middle, which also avoids dividing by zero.
        const double t = partien_ > 1 ? (x - 1) / (partien_ - 1) : 0.5;
        return QPointF(feld.left() + t * feld.width(),
                       feld.bottom() - (y - unten) / (oben - unten) * feld.height());
    };
    // The small tolerance keeps the top grid line when adding up the step drifts past oben.
    for (double w = unten; w <= oben + 1e-9; w += schritt) {
        const double y = ort(1, w).y();
        maler.setPen(Gitter);
        maler.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        maler.setPen(Schrift);
        maler.drawText(QRectF(flaeche.left(), y - masse.height() / 2, 44, masse.height()),
                       Qt::AlignRight | Qt::AlignVCenter, Zahl(w, 0));
    }
    // the games along the bottom: the first and the last
    maler.drawText(QRectF(feld.left(), feld.bottom() + 2, feld.width(), masse.height()),
                   Qt::AlignLeft, QStringLiteral("Partie 1"));
    maler.drawText(QRectF(feld.left(), feld.bottom() + 2, feld.width(), masse.height()),
                   Qt::AlignRight, QStringLiteral("Partie %1").arg(partien_));
    QColor hell = reihe.farbe;
    // Dense clouds are drawn paler, so the average line stays visible above them.
    hell.setAlpha(reihe.punkte.size() <= 300 ? 170 : 110);
    std::vector<double> werte;
    QPolygonF orte;
    for (const QPointF& p : reihe.punkte) {
        orte << ort(p.x(), p.y());
        werte.push_back(p.y());
    }
    // a few games as round dots; thousands as small squares, which paint
    // many times faster and look the same at that density
    if (orte.size() <= 300) {
        maler.setPen(Qt::NoPen);
        maler.setBrush(hell);
        for (const QPointF& p : orte)
            maler.drawEllipse(p, 2.5, 2.5);
    } else {
        // Antialiasing is off only for the points and is restored for the line.
        maler.setRenderHint(QPainter::Antialiasing, false);
        maler.setPen(QPen(hell, 1.5, Qt::SolidLine, Qt::SquareCap));
        maler.drawPoints(orte);
        maler.setRenderHint(QPainter::Antialiasing);
    }
    // the line through a point every two pixels at most: an average moves
    // little from game to game, and a line of thousands of pieces takes
    // long to paint smoothly
    const std::vector<double> mittel = Gleitend(werte);
    // The stride takes about one average per two pixels. 3000 games on a field 600 pixels wide
    // give a stride of 10.
    const std::size_t jeder = std::max<std::size_t>(
        1, mittel.size() / std::max<std::size_t>(1, static_cast<std::size_t>(feld.width() / 2)));
    QPolygonF linie;
    for (std::size_t i = 0; i < mittel.size(); i += jeder)
        linie << ort(reihe.punkte[i].x(), mittel[i]);
    // When the stride skips the last average it is added, so the line reaches the last game. With
    // 3000 values and a stride of 10, 2999 % 10 is 9, so it is appended.
    if (!mittel.empty() && (mittel.size() - 1) % jeder != 0)
        linie << ort(reihe.punkte.back().x(), mittel.back());
    maler.setBrush(Qt::NoBrush);
    maler.setPen(QPen(reihe.farbe, 2));
    maler.drawPolyline(linie);
}
