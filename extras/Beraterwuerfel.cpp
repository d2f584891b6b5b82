/*
 * A row of small dice for the coach. Setzen stores each die's face and whether it is to be thrown
 * again, repaints, and writes an accessible description listing kept and rethrown faces.
 * paintEvent places the dice left to right, Kante wide with Abstand between them, and Zeichnen
 * draws each one: a rounded square in the face's colour with black pips when kept, all grey when
 * thrown again.
 */
#include "Beraterwuerfel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <array>
#include <vector>

namespace {

// The colours of the game's dice by face (their front, as the main window
// shows them) with black pips, and a grey die with grey pips: a die to be
// thrown again is grey in the main window too.
const std::array<QColor, 7> Farben = {QColor(),
                                      QColor(35, 149, 45),
                                      QColor(0, 141, 141),
                                      QColor(35, 71, 198),
                                      QColor(180, 31, 168),
                                      QColor(194, 26, 26),
                                      QColor(211, 180, 17)};
// Body, outline and pips of a die to be thrown again, or of a die with no valid face.
const QColor Grau(0xD6, 0xD6, 0xD6);
const QColor GrauRand(0x9A, 0x9A, 0x9A);
const QColor GrauAuge(0x8C, 0x8C, 0x8C);

// Pip places on a 3 x 3 grid (column, row 0..2) for each face.
struct TAuge {
    int x, y;
};
// Indexed by the face; entry 0 is empty, so a zero face draws no pips.
const std::array<std::vector<TAuge>, 7> Augenbilder = {{
    {},
    {{1, 1}},
    {{0, 0}, {2, 2}},
    {{0, 0}, {1, 1}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
}};

} // namespace

TBeraterwuerfel::TBeraterwuerfel(QWidget* eltern) : QWidget(eltern) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TBeraterwuerfel::Setzen(const strategie::TWuerfelAugen& augen,
                             const strategie::TWuerfelMarken& werfen) {
    // An unchanged state costs neither a repaint nor a new description.
    if (augen == augen_ && werfen == werfen_)
        return;
    augen_ = augen;
    werfen_ = werfen;
    update();
    // what a screen reader reads in place of the picture
    QStringList behalten, neu;
    for (std::size_t i = 0; i < augen_.size(); ++i)
        if (augen_[i] >= 1 && augen_[i] <= 6)
            (werfen_[i] ? neu : behalten) << QString::number(augen_[i]);
    setAccessibleDescription(
        QStringLiteral("behalten: %1; neu werfen: %2")
            .arg(behalten.isEmpty() ? QStringLiteral("keinen")
                                    : behalten.join(QStringLiteral(", ")),
                 neu.isEmpty() ? QStringLiteral("keinen") : neu.join(QStringLiteral(", "))));
}

QSize TBeraterwuerfel::sizeHint() const {
    // Width is 6 Kante plus 5 Abstand plus 1 px on each side, matching the offset of 1 that
    // paintEvent starts from.
    return {6 * Kante + 5 * Abstand + 2, Kante + 2};
}

void TBeraterwuerfel::Zeichnen(QPainter& maler, const QRectF& ort, int augen, bool behalten) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    const double k = ort.width();
    QPainterPath koerper;
    // Inset by half a pixel so the 1 px outline falls on pixel centres; the corner radius is 20 %
    // of the edge.
    koerper.addRoundedRect(ort.adjusted(0.5, 0.5, -0.5, -0.5), k * 0.2, k * 0.2);
    // A face outside 1 to 6 gets a grey body and no pips.
    const QColor farbe = augen >= 1 && augen <= 6 ? Farben[static_cast<std::size_t>(augen)] : Grau;
    maler.setPen(QPen(behalten ? farbe.darker(160) : GrauRand, 1));
    maler.setBrush(behalten ? farbe : Grau);
    maler.drawPath(koerper);
    if (augen >= 1 && augen <= 6) {
        maler.setPen(Qt::NoPen);
        maler.setBrush(behalten ? QColor(Qt::black) : GrauAuge);
        const double r = k * 0.095;
        for (const TAuge& a : Augenbilder[static_cast<std::size_t>(augen)]) {
            // Grid columns 0, 1, 2 sit at a quarter, half and three quarters of the edge: with k =
            // 20, a pip in column 2 is 15 px from the left, with radius 1.9.
            const QPointF mitte(ort.left() + k * (0.25 + 0.25 * a.x),
                                ort.top() + k * (0.25 + 0.25 * a.y));
            maler.drawEllipse(mitte, r, r);
        }
    }
    maler.restore();
}

void TBeraterwuerfel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    for (std::size_t i = 0; i < augen_.size(); ++i) {
        // Die i begins at x = 1 + i * (Kante + Abstand).
        const QRectF ort(1 + static_cast<double>(i) * (Kante + Abstand), 1, Kante, Kante);
        Zeichnen(maler, ort, augen_[i], !werfen_[i]);
    }
}
