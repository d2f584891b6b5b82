/*
 * Holds the analysis chart widget. Setzen (expected totals) or SetzenSiegchance (chances to win)
 * rebuild reihen_, one series per player whose points and marks are kept index-parallel, plus its
 * mistake dots, and then call update(). paintEvent passes the widget rectangle to Zeichnen, which
 * gets a TRaster from Raster and Wertachse and paints grid, legend, an optional empty text and the
 * series in that order. PunktBei maps the same points through the same TRaster on rect(), so
 * tooltips, the hand cursor and clicks that emit EntscheidungGeklickt hit exactly what was
 * painted.
 */
#include "Auswertungsbild.h"

#include "Auswertungszahlen.h"
#include "Stil.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Radius of a mistake's dot: it grows with the square root of the cost, so
// that its area grows with the cost.
double Radius(double kosten) {
    // Examples: a cost of 0 gives 2.5, raised to the minimum 3; a cost of 1 gives 4.1; a cost of 4
    // gives 5.7; from about 22 upward the radius stays at 10.
    return std::clamp(2.5 + 1.6 * std::sqrt(kosten), 3.0, 10.0);
}

// The grid and lettering colours are taken once from the widget's static functions, which the
// history chart also uses.
const QColor Gitter = TAuswertungsbild::GitterFarbe();
const QColor Schrift = TAuswertungsbild::SchriftFarbe();

} // namespace

// Returns the first step in the ascending list that splits the span into at most `intervalle`
// parts. Example: a span of 100 with 5 intervals gives 100, 50, 20 and 10 parts for steps 1, 2, 5
// and 10, then 5 for step 20, so 20. Larger spans get 500.
double TAuswertungsbild::Achsenschritt(double spanne, int intervalle) {
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0})
        if (spanne / s <= intervalle)
            return s;
    return 500;
}

TAuswertungsbild::TAuswertungsbild(QWidget* eltern, TArt art)
    : QWidget(eltern), art_(art), leertext_(QStringLiteral("Noch nichts auszuwerten.")) {
    setObjectName(art == TArt::Punkte ? QStringLiteral("Verlauf") : QStringLiteral("Siegchance"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse tracking makes mouseMoveEvent arrive without a pressed button, which the cursor change
    // over points needs.
    setMouseTracking(true);
}

std::optional<TAuswertungsbild::TTreffer> TAuswertungsbild::PunktBei(QPointF ort,
                                                                     bool entscheidungen) const {
    // Uses the same raster as paintEvent, which also passes rect(), so a mouse position lands on
    // the painted point.
    const TRaster r = Raster(rect());
    // Squared distances are compared, so no square root is needed. Because the test is <=, a later
    // point at the same distance replaces an earlier one.
    double naechste = 8.0 * 8.0; // within 8 pixels
    std::optional<TTreffer> treffer;
    for (std::size_t k = 0; k < reihen_.size(); ++k)
        for (std::size_t i = 0; i < reihen_[k].punkte.size(); ++i) {
            // marken[i] is read for each punkte[i], so both vectors must stay the same length;
            // both Setzen functions append them together.
            if (entscheidungen && !reihen_[k].marken[i].entscheidung)
                continue;
            const QPointF p = reihen_[k].punkte[i];
            const QPointF d = r.Ort(p.x(), p.y()) - ort;
            const double abstand = QPointF::dotProduct(d, d);
            if (abstand <= naechste) {
                naechste = abstand;
                treffer = TTreffer{k, i};
            }
        }
    return treffer;
}

bool TAuswertungsbild::EntscheidungBei(QPointF ort, std::size_t& zug, int& wurf) const {
    const auto t = PunktBei(ort, true);
    if (!t)
        return false;
    // The out parameters are written only on a hit; a miss leaves the caller's values untouched.
    zug = reihen_[t->reihe].marken[t->punkt].zug;
    wurf = reihen_[t->reihe].marken[t->punkt].wurf;
    return true;
}

std::vector<QPointF> TAuswertungsbild::Punkte(std::size_t i) const {
    // Returns a copy, and an empty vector for a player index out of range.
    return i < reihen_.size() ? reihen_[i].punkte : std::vector<QPointF>{};
}

QString TAuswertungsbild::Punkttext(std::size_t i, std::size_t punkt) const {
    return i < reihen_.size() && punkt < reihen_[i].marken.size() ? reihen_[i].marken[punkt].text
                                                                  : QString();
}

void TAuswertungsbild::mousePressEvent(QMouseEvent* ereignis) {
    std::size_t zug = 0;
    int wurf = 0;
    // Only the left button counts, and only decision points; start and end points are never
    // clickable.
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

bool TAuswertungsbild::event(QEvent* ereignis) {
    if (ereignis->type() != QEvent::ToolTip)
        return QWidget::event(ereignis);
    // over a point its figures, elsewhere what the chart shows
    const auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    // Any point counts here, start and end too; otherwise the widget's own toolTip() is shown, and
    // an empty text hides the tip. Returning true keeps QWidget from handling the tooltip again.
    const auto t = PunktBei(hilfe->pos(), false);
    const QString text = t ? reihen_[t->reihe].marken[t->punkt].text : toolTip();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(hilfe->globalPos(), text, this);
    return true;
}

QColor TAuswertungsbild::Farbe(std::size_t i) {
    static const std::array<QColor, 4> farben = {QColor(0x1F, 0x5F, 0xBF), QColor(0x2E, 0x9A, 0x3A),
                                                 QColor(0xE0, 0x8A, 0x00),
                                                 QColor(0x8A, 0x3F, 0xB8)};
    // Four colours cycle: player 4 (from 0) gets the first again, player 5 the second.
    return farben[i % farben.size()];
}

QColor TAuswertungsbild::FehlerFarbe() {
    return {0xE0, 0x20, 0x1C};
}

double TAuswertungsbild::Zeitpunkt(int durchgang, int wurf, std::size_t spieler,
                                   std::size_t spielerzahl) {
    // Zero players are treated as one, so the division below never divides by zero.
    const double n = static_cast<double>(std::max<std::size_t>(spielerzahl, 1));
    // Example: round 3, throw 2, player 1 of 4 gives 2 + (1 + 0.667) / 4 = 2.417. Throw 3 of the
    // last player reaches the next round's start.
    return durchgang - 1 + (static_cast<double>(spieler) + wurf / 3.0) / n;
}

void TAuswertungsbild::Setzen(const strategie::TAuswertung& auswertung) {
    reihen_.clear();
    for (const strategie::TSpielerAuswertung& s : auswertung.Spieler) {
        TReihe r;
        r.name = QString::fromStdString(s.Spieler.Name);
        // A player who is not analysed or has no decisions still gets an empty series, so colours
        // and legend stay aligned with the player index.
        if (s.Ausgewertet && !s.Entscheidungen.empty()) {
            // werte.front() is the start and werte[i + 1] the value after decision i, so this
            // relies on one value more than there are decisions.
            const std::vector<double> werte = strategie::Verlauf(s);
            // The start point stands at the start of the first decision's round, and its mark is
            // not a decision.
            r.punkte.emplace_back(s.Entscheidungen.front().Durchgang - 1, werte.front());
            r.marken.push_back({false, 0, 0,
                                QStringLiteral("%1 zu Beginn: %2 Punkte erwartet")
                                    .arg(r.name, Zahl(werte.front(), 2))});
            for (std::size_t i = 0; i < s.Entscheidungen.size(); ++i) {
                const strategie::TEntscheidung& e = s.Entscheidungen[i];
                const QPointF p(Zeitpunkt(e.Durchgang, e.Wurf), werte[i + 1]);
                r.punkte.push_back(p);
                r.marken.push_back({true, e.Zug, e.Wurf,
                                    QStringLiteral("%1, Durchgang %2, Wurf %3: %4 Punkte erwartet")
                                        .arg(r.name)
                                        .arg(e.Durchgang)
                                        .arg(e.Wurf)
                                        .arg(Zahl(werte[i + 1], 2))});
                // Only closed decisions judged other than Gut become mistake dots, sized by their
                // cost as it stands.
                if (!e.Offen && e.Urteil != strategie::TUrteil::Gut)
                    r.fehler.push_back({p, e.Kosten});
            }
        }
        reihen_.push_back(std::move(r));
    }
    update();
}

namespace {

// The players' chances in a line: "Anna 52,1 %, Ben 47,9 %".
QString Chancentext(const std::vector<QString>& namen, const std::vector<double>& chancen) {
    QStringList teile;
    for (std::size_t i = 0; i < namen.size() && i < chancen.size(); ++i)
        teile << QStringLiteral("%1 %2 %").arg(namen[i], Zahl(100 * chancen[i], 1));
    return teile.join(QStringLiteral(", "));
}

// What a decision cost in chance against the best move by points, when
// it shows.
QString Kostentext(double kosten) {
    // The cost is shown negated in percentage points. When that text equals zero at one decimal,
    // nothing is added.
    const QString text = MitVorzeichen(-100 * kosten, 1);
    return text == Zahl(0, 1) ? QString()
                              : QStringLiteral("; die Entscheidung: %1 Prozentpunkte").arg(text);
}

} // namespace

void TAuswertungsbild::SetzenSiegchance(const strategie::TAuswertung& auswertung,
                                        const strategie::TSiegverlauf& verlauf) {
    const std::size_t n = auswertung.Spieler.size();
    std::vector<QString> namen;
    // Every player gets an empty series with his name, even when no step follows.
    reihen_.assign(n, {});
    for (std::size_t i = 0; i < n; ++i)
        reihen_[i].name =
            namen.emplace_back(QString::fromStdString(auswertung.Spieler[i].Spieler.Name));
    // every player's chance at time t
    const auto setzen = [&](double t, const std::vector<double>& chancen, const TMarke& marke) {
        // A chance vector of the wrong size adds nothing to any series, so all series stay the
        // same length and each point keeps its mark.
        for (std::size_t i = 0; i < n && chancen.size() == n; ++i) {
            reihen_[i].punkte.emplace_back(t, 100 * chancen[i]);
            reihen_[i].marken.push_back(marke);
        }
    };
    // Each entry is used as a (player, decision index) pair in order of play; the first places the
    // start point at the start of that player's turn (throw 0).
    const auto folge = strategie::Spielfolge(auswertung);
    const auto entscheidung = [&](std::size_t s, std::size_t k) -> const strategie::TEntscheidung& {
        return auswertung.Spieler[s].Entscheidungen[k];
    };
    if (!folge.empty()) {
        const strategie::TEntscheidung& e = entscheidung(folge[0].first, folge[0].second);
        setzen(Zeitpunkt(e.Durchgang, 0, folge[0].first, n), verlauf.Anfang,
               {false, 0, 0, QStringLiteral("Zu Beginn: ") + Chancentext(namen, verlauf.Anfang)});
    }
    for (const strategie::TSiegSchritt& x : verlauf.Schritte) {
        const strategie::TEntscheidung& e = entscheidung(x.Spieler, x.Entscheidung);
        const double t = Zeitpunkt(e.Durchgang, e.Wurf, x.Spieler, n);
        setzen(t, x.Chancen,
               {true, e.Zug, e.Wurf,
                QStringLiteral("Durchgang %1, Wurf %2 (%3): ")
                        .arg(e.Durchgang)
                        .arg(e.Wurf)
                        .arg(namen[x.Spieler]) +
                    Chancentext(namen, x.Chancen) + Kostentext(x.Kosten)});
        // The dot sits on the acting player's own line at his chance. Its cost is in percentage
        // points, and a negative cost is raised to 0.
        if (!e.Offen && e.Urteil != strategie::TUrteil::Gut && x.Chancen.size() == n)
            reihen_[x.Spieler].fehler.push_back(
                {QPointF(t, 100 * x.Chancen[x.Spieler]), std::max(0.0, 100 * x.Kosten)});
    }
    // a turn broken off: the end after its last throw
    if (!folge.empty()) {
        const auto [s, k] = folge.back();
        const strategie::TEntscheidung& e = entscheidung(s, k);
        // The end point is added only when the last decision in the order of play is open, that
        // is, when the turn broke off.
        if (e.Offen)
            setzen(Zeitpunkt(e.Durchgang, e.Wurf, s, n), verlauf.Ende,
                   {false, 0, 0, QStringLiteral("Am Ende: ") + Chancentext(namen, verlauf.Ende)});
    }
    update();
}

void TAuswertungsbild::SetzenLeertext(const QString& text) {
    leertext_ = text;
    update();
}

void TAuswertungsbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    Zeichnen(maler, rect());
}

// The values the axis spans: every point, with some room above and below,
// rounded out to its steps.
TAuswertungsbild::TAchse TAuswertungsbild::Wertachse() const {
    if (art_ == TArt::Siegchance) {
        const bool leer = std::all_of(reihen_.begin(), reihen_.end(),
                                      [](const TReihe& r) { return r.punkte.empty(); });
        // The chance axis is always 0..100 with step Achsenschritt(100, 5) = 20, and it is empty
        // when no series has a point.
        return {0, 100, Achsenschritt(100, 5), leer};
    }
    // The sentinels end up with unten above oben only when there is no point at all, and that
    // marks the axis empty; it then spans 0..400.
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
    // Spans under 10 are widened around their middle; a single value of 250 gives 245..255.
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
    // the same for both charts, so that their rounds stand one above the other
    const double zahlen = std::max(fm.horizontalAdvance(QStringLiteral("8888")),
                                   fm.horizontalAdvance(QStringLiteral("100 %")));
    // The left margin fits the widest axis number. The top leaves 2.5 lines for the legend and
    // axis title, and the bottom 2 lines for the round numbers and "Durchgang".
    return {Wertachse(),
            QRectF(QPointF(flaeche.left() + zahlen + 14, flaeche.top() + 2.5 * zeile + 8),
                   QPointF(flaeche.right() - 14, flaeche.bottom() - 2 * zeile - 10))};
}

QPointF TAuswertungsbild::TRaster::Ort(double t, double w) const {
    // Time runs linearly across Durchgaenge rounds; the value runs from unten at the bottom of the
    // field to oben at its top.
    return {feld.left() + feld.width() * t / Durchgaenge,
            feld.bottom() - feld.height() * (w - achse.unten) / (achse.oben - achse.unten)};
}

void TAuswertungsbild::Zeichnen(QPainter& maler, const QRectF& flaeche) const {
    // save and restore leave the caller's painter state as it was, since Zeichnen may be given any
    // painter and area.
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(flaeche, Qt::white);
    maler.setFont(Arial(12));
    const TRaster r = Raster(flaeche);
    ZeichnenGitter(maler, flaeche, r);
    ZeichnenLegende(maler, flaeche);
    if (r.achse.leer) {
        maler.setPen(Schrift);
        maler.drawText(r.feld, Qt::AlignCenter | Qt::TextWordWrap, leertext_);
    }
    // The series are painted last, over the grid and any empty text.
    ZeichnenReihen(maler, r);
    maler.restore();
}

// The grid, the axes with their numbers and titles.
void TAuswertungsbild::ZeichnenGitter(QPainter& maler, const QRectF& flaeche,
                                      const TRaster& r) const {
    const double zeile = QFontMetricsF(maler.font()).height();
    const QRectF& feld = r.feld;
    const TAchse& a = r.achse;
    // The half-step allowance keeps rounding errors in the repeated addition from dropping the top
    // grid line.
    for (double w = a.unten; w <= a.oben + a.schritt / 2; w += a.schritt) {
        const double y = r.Ort(0, w).y();
        maler.setPen(QPen(Gitter, 1));
        maler.drawLine(QPointF(feld.left(), y), QPointF(feld.right(), y));
        maler.setPen(Schrift);
        maler.drawText(
            QRectF(flaeche.left(), y - zeile / 2, feld.left() - flaeche.left() - 6, zeile),
            Qt::AlignRight | Qt::AlignVCenter, Wert(w));
    }
    for (int d = 0; d <= Durchgaenge; ++d) {
        const double x = r.Ort(d, 0).x();
        maler.setPen(QPen(Gitter, 1));
        maler.drawLine(QPointF(x, feld.top()), QPointF(x, feld.bottom()));
        if (d == 0)
            continue;
        const double links = r.Ort(d - 1, 0).x();
        maler.setPen(Schrift);
        // Each round number is centred in the interval between its left and right grid lines.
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
                   art_ == TArt::Punkte
                       ? QStringLiteral("Erwarteter Endstand nach jeder Entscheidung")
                       : QStringLiteral("Siegchance nach jeder Entscheidung (Gleichstand von k "
                                        "Spielern: je 1/k)"));
}

QString TAuswertungsbild::Wert(double w) const {
    // Axis values are lettered without decimals; the chance chart adds " %".
    const QString zahl = QString::number(w, 'f', 0);
    return art_ == TArt::Punkte ? zahl : zahl + QStringLiteral(" %");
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
        // Names longer than 150 pixels are elided, and the next entry starts after the drawn name
        // plus 16 pixels.
        const QString name = fm.elidedText(reihen_[i].name, Qt::ElideRight, 150);
        maler.drawText(QPointF(lx + 23, ly + fm.ascent() / 2 - 1), name);
        lx += 23 + fm.horizontalAdvance(name) + 16;
    }
    maler.setPen(QPen(Qt::white, 1));
    maler.setBrush(FehlerFarbe());
    // The red legend dot follows the last player's entry.
    maler.drawEllipse(QPointF(lx + 5, ly), 5, 5);
    maler.setPen(Qt::black);
    maler.drawText(QPointF(lx + 14, ly + fm.ascent() / 2 - 1),
                   QStringLiteral("Fehler (je gr\u00f6\u00dfer, desto teurer)"));
}

// The lines, then the mistakes over them.
void TAuswertungsbild::ZeichnenReihen(QPainter& maler, const TRaster& r) const {
    // The clip reaches 12 pixels beyond the field, so dots on the frame (radius at most 10) are
    // not cut off.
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
    // Mistake dots are painted after all lines, so no line covers them.
    for (const TReihe& reihe : reihen_)
        for (const TFehlerpunkt& f : reihe.fehler) {
            maler.setPen(QPen(Qt::white, 1));
            maler.setBrush(FehlerFarbe());
            const double radius = Radius(f.kosten);
            maler.drawEllipse(r.Ort(f.ort.x(), f.ort.y()), radius, radius);
        }
}
