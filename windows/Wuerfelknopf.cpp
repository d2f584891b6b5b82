/*
 * Loads the die face images and draws them on flat toggle buttons. Each face set cuts a strip
 * image into four square pixmaps, turning the colour of the strip's lower left pixel transparent.
 * The sets are loaded on first use, and the double-resolution strip is used only on screens with a
 * pixel ratio above 1. Nix hands out one shared set per pip count. A TWuerfelknopf maps its state
 * to a glyph number, and paintEvent asks its set for that glyph at the widget's pixel ratio and
 * centres it.
 */
#include "Wuerfelknopf.h"

#include "Zugang.h"

#include <QAccessible>
#include <QImage>

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// Side of one glyph in device-independent pixels; the factor-2 strip is cut in squares of 96.
constexpr int Glyphengroesse = 48;

// Glyph i is the square at x = i * 48 * faktor, so the four glyphs sit side by side from the left
// edge. A strip that fails to load gives four null pixmaps, which Glyphe reads as "not loaded
// yet".
std::array<QPixmap, 4> Zerschneiden(const QString& pfad, int faktor) {
    QImage streifen = QImage(pfad).convertToFormat(QImage::Format_ARGB32);
    std::array<QPixmap, 4> glyphen;
    if (streifen.isNull())
        return glyphen;
    // The alpha is masked off before comparing, so every pixel with the same RGB as the lower left
    // one becomes 0 (fully transparent), whatever its own alpha.
    const QRgb transparent = streifen.pixel(0, streifen.height() - 1) & RGB_MASK;
    for (int y = 0; y < streifen.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(streifen.scanLine(y));
        for (int x = 0; x < streifen.width(); ++x)
            if ((zeile[x] & RGB_MASK) == transparent)
                zeile[x] = 0;
    }
    const int g = Glyphengroesse * faktor;
    for (int i = 0; i < 4; ++i) {
        glyphen[static_cast<std::size_t>(i)] = QPixmap::fromImage(streifen.copy(i * g, 0, g, g));
        // With the ratio set to the factor, both sets report a device-independent size of 48 x 48,
        // and paintEvent centres by that size.
        glyphen[static_cast<std::size_t>(i)].setDevicePixelRatio(faktor);
    }
    return glyphen;
}

} // namespace

const QPixmap& TBildsatz::Glyphe(int nummer, qreal pixelverhaeltnis) const {
    // Out-of-range numbers are clamped: 0 gives glyph 1 and 7 gives glyph 4.
    const auto i = static_cast<std::size_t>(std::clamp(nummer, 1, 4) - 1);
    if (pixelverhaeltnis > 1.0) {
        // The members are mutable so a const set can fill them. If the 2x strip is missing,
        // doppelt_[0] stays null and the load is tried again on the next call.
        if (doppelt_[0].isNull())
            doppelt_ = Zerschneiden(QStringLiteral(":/nix%1@2x.png").arg(augen_), 2);
        // A null 2x glyph falls through to the single-resolution set.
        if (!doppelt_[i].isNull())
            return doppelt_[i];
    }
    if (einfach_[0].isNull())
        einfach_ = Zerschneiden(QStringLiteral(":/nix%1.png").arg(augen_), 1);
    return einfach_[i];
}

const TBildsatz& Nix(int augen) {
    // A function-local static, so the six sets are built once and the returned references stay
    // valid to program end.
    static const std::array<TBildsatz, 6> saetze = {TBildsatz(1), TBildsatz(2), TBildsatz(3),
                                                    TBildsatz(4), TBildsatz(5), TBildsatz(6)};
    // Clamped, so 0 pips gives the one-pip set and 9 gives the six-pip set.
    return saetze[static_cast<std::size_t>(std::clamp(augen, 1, 6) - 1)];
}

TWuerfelknopf::TWuerfelknopf(QWidget* parent) : QToolButton(parent) {
    // Checkable so that isChecked can carry the marked state. Because nextCheckState is empty,
    // that state changes only through setChecked.
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TWuerfelknopf::SetzenBildsatz(const TBildsatz* satz) {
    // Passing the same set again triggers neither a repaint nor an accessibility event.
    if (satz_ == satz)
        return;
    satz_ = satz;
    update();
    // its accessible name tells the face
    if (ZugangAktiv()) {
        QAccessibleEvent ereignis(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&ereignis);
    }
}

int TWuerfelknopf::Glyphe() const {
    // The order decides ties: a disabled button shows 2 even if it is checked, and a held one
    // shows 3 even if it is checked.
    if (!isEnabled())
        return 2;
    if (isDown())
        return 3;
    if (isChecked())
        return 4;
    return 1;
}

void TWuerfelknopf::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    // flat: a frame only under the mouse or while pressed
    if (isEnabled() && (underMouse() || isDown() || isChecked()))
        p.drawPrimitive(QStyle::PE_PanelButtonTool, opt);
    // Without a face set, only the frame is drawn.
    if (!satz_)
        return;
    const QPixmap& glyphe = satz_->Glyphe(Glyphe(), devicePixelRatioF());
    const QSizeF groesse = glyphe.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - groesse.width()) / 2, (height() - groesse.height()) / 2),
                 glyphe);
}
