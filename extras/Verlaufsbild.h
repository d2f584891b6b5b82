// The chart of the window "Verlauf": a player's games in the order he
// played them, above his final totals, below his mistakes (expected points
// lost) per game, each as thin points with their moving average as a line.
// Painted with QPainter, like the analysis chart.
#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

class TVerlaufsbild : public QWidget {
    Q_OBJECT
public:
    explicit TVerlaufsbild(QWidget* eltern = nullptr);

    // Per finished game: his total, and his mistakes when analysed.
    void Setzen(std::vector<double> endstaende, std::vector<std::optional<double>> fehler);

    // Games the moving average spans.
    static constexpr int Fenster = 10;
    // The moving average of the values so far (up to Fenster of them).
    static std::vector<double> Gleitend(const std::vector<double>& werte);

    void Zeichnen(QPainter& maler, const QRectF& flaeche) const;

    QSize sizeHint() const override { return {720, 300}; }
    QSize minimumSizeHint() const override { return {400, 200}; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    struct TReihe {
        QString titel;
        QColor farbe;
        std::vector<QPointF> punkte; // x: the game's number from 1
    };
    void ZeichnenReihe(QPainter& maler, const QRectF& feld, const TReihe& reihe) const;

    TReihe endstand_, fehler_;
    int partien_ = 0;
};
