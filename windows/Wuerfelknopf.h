// The die buttons of the main window and the six face image sets Nix1..Nix6.
#pragma once

#include <QPixmap>
#include <QToolButton>

#include <array>

// One face image set: four glyphs of 48 x 48 (up, disabled, held, pressed),
// cut from the strip ":/nixK.png"; the colour of the strip's lower left pixel
// is transparent. The set for twice the resolution comes from ":/nixK@2x.png"
// and is loaded the first time a screen asks for it.
class TBildsatz {
public:
    explicit TBildsatz(int augen) : augen_(augen) {}
    int Augen() const { return augen_; }
    // glyph 1..4 for a device pixel ratio
    const QPixmap& Glyphe(int nummer, qreal pixelverhaeltnis) const;

private:
    int augen_;
    mutable std::array<QPixmap, 4> einfach_, doppelt_;
};

// The face image set of K pips (K = 1..6).
const TBildsatz& Nix(int augen);

// A flat die button that shows the four glyphs of its face set: glyph 1
// enabled and up, 2 disabled, 3 while the mouse button is held down on it,
// 4 pressed (latched down). A click does not latch it: the game decides
// (UmschaltenWuerfel) and the window sets the checked state from Steuerung.
class TWuerfelknopf : public QToolButton {
    Q_OBJECT
public:
    explicit TWuerfelknopf(QWidget* parent = nullptr);
    void SetzenBildsatz(const TBildsatz* satz);
    const TBildsatz* Bildsatz() const { return satz_; }
    // The glyph the button shows in its present state.
    int Glyphe() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    const TBildsatz* satz_ = nullptr;
};
