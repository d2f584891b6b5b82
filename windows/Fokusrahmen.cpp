/*
 * Draws the focus frames on a child layer that matches its parent's rectangle. An event filter on
 * the parent re-sizes the layer on each resize. Setzen stores both rectangles, raises the layer
 * above any sibling created since, and schedules a repaint that draws a dashed outline for each
 * non-empty rectangle.
 */
#include "Fokusrahmen.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

TFokusrahmen::TFokusrahmen(QWidget* fenster) : QWidget(fenster) {
    setObjectName(QStringLiteral("Fokusrahmen"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(fenster->rect());
    fenster->installEventFilter(this);
    raise();
    show();
}

void TFokusrahmen::Setzen(const QRect& wuerfel, const QRect& zeile) {
    wuerfel_ = wuerfel;
    zeile_ = zeile;
    raise();
    update();
}

bool TFokusrahmen::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == parent() && ereignis->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(objekt, ereignis);
}

void TFokusrahmen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // a dark blue frame, two pixels wide, inside the control's edge
    QPen stift(QColor(0, 0, 160), 2);
    stift.setStyle(Qt::DashLine);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    // Shrinking each rectangle by one pixel on every side keeps the 2-pixel pen inside the
    // control's edge rather than straddling it.
    for (const QRect& r : {wuerfel_, zeile_})
        if (!r.isEmpty())
            p.drawRect(r.adjusted(1, 1, -1, -1));
}
