// The charts of the game analysis, one line per player in a colour of its
// own, the mistakes as red dots whose size grows with their cost, the rounds
// 1..20 along the bottom:
// - Punkte: each player's expected final total after each of his decisions;
// - Siegchance: each player's chance to win (0..100 %) after every decision
//   of the game, in the order of play (the players' turns of a round side
//   by side), from the start of the first turn analysed to where the record
//   ends; a dot's size grows with the chance the mistake cost.
// A point shows its figures under the mouse, a click reviews its decision.
// Painted with QPainter, so that it is as sharp at a device pixel ratio of 2
// as at 1.
#pragma once

#include "Auswertung.h"
#include "Siegverlauf.h"

#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

class TAuswertungsbild : public QWidget {
    Q_OBJECT
public:
    enum class TArt { Punkte, Siegchance };
    explicit TAuswertungsbild(QWidget* eltern = nullptr, TArt art = TArt::Punkte);

    TArt Art() const { return art_; }
    // Punkte: the expected final totals of the analysis.
    void Setzen(const strategie::TAuswertung& auswertung);
    // Siegchance: the chances along the game analysed as `auswertung`.
    void SetzenSiegchance(const strategie::TAuswertung& auswertung,
                          const strategie::TSiegverlauf& verlauf);
    // What the empty chart says (by default that there is nothing yet).
    void SetzenLeertext(const QString& text);

    // The points of the line of player i (from 0): x the time (Zeitpunkt),
    // y the value; nothing for other i.
    std::vector<QPointF> Punkte(std::size_t i) const;
    // What a point of player i's line tells under the mouse (its figures).
    QString Punkttext(std::size_t i, std::size_t punkt) const;

    // The line colour of the i-th player of the analysis (from 0), and the
    // colour of the mistakes.
    static QColor Farbe(std::size_t i);
    static QColor FehlerFarbe();
    // The charts' grid and lettering, shared with the history's chart.
    static QColor GitterFarbe() { return {0xE4, 0xE4, 0xE4}; }
    static QColor SchriftFarbe() { return {0x40, 0x40, 0x40}; }
    // A round step for a value axis over `spanne` that gives at most
    // `intervalle` intervals.
    static double Achsenschritt(double spanne, int intervalle);

    // Paints the chart into `flaeche` (logical coordinates).
    void Zeichnen(QPainter& maler, const QRectF& flaeche) const;

    QSize sizeHint() const override { return {720, 320}; }
    QSize minimumSizeHint() const override { return {480, 240}; }

    // Where a decision stands on the time axis: round d's throw w at
    // d - 1 + w / 3, so that a round spans one unit; with `spielerzahl`
    // players side by side, the turn of the k-th (from 0) gets the k-th share
    // of the round. Wurf 0: the start of the turn.
    static double Zeitpunkt(int durchgang, int wurf, std::size_t spieler = 0,
                            std::size_t spielerzahl = 1);

    // The decision whose point of a line (or mistake's dot) stands nearest
    // to `ort` within a few pixels: its turn in the record and its throw;
    // false when none does.
    bool EntscheidungBei(QPointF ort, std::size_t& zug, int& wurf) const;

signals:
    // A point of a line was clicked: the decision after throw `wurf` of
    // turn `zug` of the record.
    void EntscheidungGeklickt(std::size_t zug, int wurf);

protected:
    bool event(QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;

private:
    struct TFehlerpunkt {
        QPointF ort;
        double kosten;
    };
    // What a point stands for: a decision (its turn in the record and its
    // throw; not the start nor the end), and its figures under the mouse.
    struct TMarke {
        bool entscheidung = false;
        std::size_t zug = 0;
        int wurf = 0;
        QString text;
    };
    struct TReihe {
        QString name;
        std::vector<QPointF> punkte;
        std::vector<TMarke> marken; // of each point
        std::vector<TFehlerpunkt> fehler;
    };
    struct TTreffer {
        std::size_t reihe, punkt;
    };
    // The value axis: its ends and step; leer when there is nothing to show.
    struct TAchse {
        double unten, oben, schritt;
        bool leer;
    };
    // The chart's area and its axes: where a time and a value stand.
    struct TRaster {
        TAchse achse;
        QRectF feld;
        QPointF Ort(double t, double w) const;
    };
    // The point nearest to `ort` within a few pixels (of a decision only,
    // or any).
    std::optional<TTreffer> PunktBei(QPointF ort, bool entscheidungen) const;
    QString Wert(double w) const; // a value of the axis as it is lettered
    TAchse Wertachse() const;
    TRaster Raster(const QRectF& flaeche) const;
    void ZeichnenGitter(QPainter& maler, const QRectF& flaeche, const TRaster& r) const;
    void ZeichnenLegende(QPainter& maler, const QRectF& flaeche) const;
    void ZeichnenReihen(QPainter& maler, const TRaster& r) const;

    TArt art_;
    QString leertext_;
    std::vector<TReihe> reihen_;
};
