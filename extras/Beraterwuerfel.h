// Six small dice in a row, as the coach shows a choice of dice: the dice
// kept in the colours the game's dice have, the ones thrown again in grey
// (as the main window shows a die marked to be thrown). Painted with pips;
// a screen reader reads them as the description "behalten: 3, 3, 5; neu
// werfen: 1, 2, 6".
#pragma once

#include "Partie.h"

#include <QWidget>

class QPainter;

class TBeraterwuerfel : public QWidget {
    Q_OBJECT
public:
    explicit TBeraterwuerfel(QWidget* eltern = nullptr);

    // Faces 1..6; a die with another face is drawn empty.
    void Setzen(const strategie::TWuerfelAugen& augen, const strategie::TWuerfelMarken& werfen);
    const strategie::TWuerfelAugen& Augen() const { return augen_; }
    const strategie::TWuerfelMarken& Werfen() const { return werfen_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // One die in the square `ort`, kept (in its colour) or thrown again (grey).
    static void Zeichnen(QPainter& maler, const QRectF& ort, int augen, bool behalten);

    static constexpr int Kante = 17;  // side of a die
    static constexpr int Abstand = 3; // between two dice

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    strategie::TWuerfelAugen augen_{};
    strategie::TWuerfelMarken werfen_{};
};
