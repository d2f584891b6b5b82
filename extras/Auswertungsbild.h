// The chart of the game analysis: each player's expected final total after
// every decision of the game, one line per player in a colour of its own,
// the mistakes as red dots whose size grows with their cost, the rounds
// 1..20 along the bottom. Painted with QPainter, so that it is as sharp at
// a device pixel ratio of 2 as at 1.
#pragma once

#include "Auswertung.h"

#include <QWidget>

#include <vector>

class QPainter;

class TAuswertungsbild : public QWidget {
    Q_OBJECT
public:
    explicit TAuswertungsbild(QWidget* eltern = nullptr);

    void Setzen(const strategie::TAuswertung& auswertung);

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
    // d - 1 + w / 3, so that a round spans one unit.
    static double Zeitpunkt(int durchgang, int wurf);

    // The decision whose point of a line (or mistake's dot) stands nearest
    // to `ort` within a few pixels: its turn in the record and its throw;
    // false when none does.
    bool EntscheidungBei(QPointF ort, std::size_t& zug, int& wurf) const;

signals:
    // A point of a line was clicked: the decision after throw `wurf` of
    // turn `zug` of the record.
    void EntscheidungGeklickt(std::size_t zug, int wurf);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;

private:
    struct TFehlerpunkt {
        QPointF ort;
        double kosten;
    };
    struct TReihe {
        QString name;
        std::vector<QPointF> punkte;
        // the decision of each point after the first (the start): turn and throw
        std::vector<std::pair<std::size_t, int>> entscheidungen;
        std::vector<TFehlerpunkt> fehler;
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
    TAchse Wertachse() const;
    TRaster Raster(const QRectF& flaeche) const;
    void ZeichnenGitter(QPainter& maler, const QRectF& flaeche, const TRaster& r) const;
    void ZeichnenLegende(QPainter& maler, const QRectF& flaeche) const;
    void ZeichnenReihen(QPainter& maler, const TRaster& r) const;

    std::vector<TReihe> reihen_;
};
