/*
 * Builds the info box from a clickable picture layer with four fixed labels over it. TBilddatei
 * reads its resource on the first Pixmap call and caches the result, null or not, so a missing
 * resource is tried only once. TInfoBild takes the double-resolution picture on scaled screens and
 * falls back to a gradient when no picture loads. A completed left click on the picture emits
 * Geklickt, which the box connects to FormClick to reject the dialog. Clicks on the labels are
 * accepted and go no further.
 */
#include "Info.h"

#include "Fensterlage.h"
#include "Formulare.h"
#include "Stil.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShowEvent>

namespace {

// Only WindowText changes in a copy of the widget's palette, so every other role keeps its
// inherited value.
void SetzenTextfarbe(QWidget* widget, const QColor& farbe) {
    QPalette farben = widget->palette();
    farben.setColor(QPalette::WindowText, farbe);
    widget->setPalette(farben);
}

} // namespace

const QPixmap& TBilddatei::Pixmap() const {
    if (!bild_) {
        bild_.emplace(pfad_);
        if (!bild_->isNull())
            bild_->setDevicePixelRatio(pixelverhaeltnis_);
    }
    return *bild_;
}

TInfoBild::TInfoBild(QWidget* parent) : QWidget(parent) {}

void TInfoBild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    // Because of the short circuit, BildHoch is loaded only on a scaled screen; elsewhere the
    // plain picture is drawn.
    const bool hoch = devicePixelRatioF() > 1.0 && !BildHoch.isNull();
    const QPixmap& bild = (hoch ? BildHoch : Bild).Pixmap();
    if (!bild.isNull()) {
        maler.drawPixmap(0, 0, bild);
        return;
    }
    // No picture compiled in: a blue-grey ground that darkens to the lower right.
    QLinearGradient verlauf(0, 0, width(), height());
    verlauf.setColorAt(0.0, QColor(0x9A, 0xA8, 0xBC));
    verlauf.setColorAt(1.0, QColor(0x3A, 0x45, 0x58));
    maler.fillRect(rect(), verlauf);
}

void TInfoBild::mousePressEvent(QMouseEvent* ereignis) {
    // Only a left-button press arms the click; a press of any other button disarms it.
    gedrueckt_ = ereignis->button() == Qt::LeftButton;
    ereignis->accept();
}

void TInfoBild::mouseReleaseEvent(QMouseEvent* ereignis) {
    // A release counts only after an armed press, with the left button and inside the widget, so
    // moving off the picture before releasing cancels the click.
    const bool klick = gedrueckt_ && ereignis->button() == Qt::LeftButton &&
                       rect().contains(ereignis->position().toPoint());
    gedrueckt_ = false;
    ereignis->accept();
    if (klick)
        emit Geklickt();
}

TInfoText::TInfoText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(false);
}

void TInfoText::mousePressEvent(QMouseEvent* ereignis) {
    ereignis->accept();
}
void TInfoText::mouseReleaseEvent(QMouseEvent* ereignis) {
    ereignis->accept();
}
void TInfoText::mouseDoubleClickEvent(QMouseEvent* ereignis) {
    ereignis->accept();
}

TInfoBox::TInfoBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    // Tool-window border: a small title bar with a close button only, fixed size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(314, 233);
    IgnorierenEscape(*this); // there is no cancel button
    setFont(Arial(16));
    const QColor hervorhebung = palette().color(QPalette::Highlight);
    SetzenTextfarbe(this, hervorhebung);

    Image1 = new TInfoBild(this);
    Image1->setGeometry(0, 0, 314, 233);
    connect(Image1, &TInfoBild::Geklickt, this, &TInfoBox::FormClick);

    Label1 = new TInfoText(QStringLiteral("Knobix 0.914"), this);
    Label1->setFont(Arial(21, true));
    SetzenTextfarbe(Label1, QColor(0x00, 0x00, 0x80));
    Label2 = new TInfoText(QStringLiteral("Sechs Würfel, zwanzig Runden"), this);
    Label3 = new TInfoText(QStringLiteral("und bis zu vier Spieler am Tisch"), this);
    Label4 = new TInfoText(QStringLiteral("09/2003"), this);
    Label4->setFont(Arial(11));
    const struct {
        TInfoText* label;
        int links, oben;
    } lagen[] = {{Label1, 4, 4}, {Label2, 8, 32}, {Label3, 8, 56}, {Label4, 8, 216}};
    // adjustSize after the move fits each label to its own text and font, so the picture stays
    // clickable around the letters.
    for (const auto& lage : lagen) {
        lage.label->move(lage.links, lage.oben);
        lage.label->adjustSize();
    }
}

void TInfoBox::FormClick() {
    reject();
}

void TInfoBox::showEvent(QShowEvent* ereignis) {
    // Spontaneous shows come from the window system, such as restoring a minimized box; only the
    // program's own show recentres it.
    if (!ereignis->spontaneous())
        ZentrierenAufBildschirm(*this);
    QDialog::showEvent(ereignis);
}
