#include "Fensterlage.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

// Waits for the window manager's frame and then sets the client size once.
class TRahmenAnpassung : public QObject {
public:
    TRahmenAnpassung(QWidget& fenster, QSize aussen, QSize anfang)
        : QObject(&fenster), aussen_(aussen), anfang_(anfang) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        const QEvent::Type typ = ereignis->type();
        if (typ != QEvent::Show && typ != QEvent::Move && typ != QEvent::Resize)
            return false;
        auto* fenster = static_cast<QWidget*>(objekt);
        if (fenster->size() != anfang_) {
            Beenden(); // resized by someone else: leave it alone
            return false;
        }
        const QSize rahmen = fenster->frameGeometry().size() - fenster->geometry().size();
        if (fenster->isVisible() && rahmen.width() > 0 && rahmen.height() > 0) {
            Beenden();
            fenster->resize(aussen_ - rahmen);
        }
        return false;
    }

private:
    void Beenden() {
        parent()->removeEventFilter(this);
        deleteLater();
    }

    QSize aussen_;
    QSize anfang_;
};

} // namespace

void SetzenAussengroesse(QWidget& fenster, QSize aussen) {
    const QSize anfang = aussen - UeblicherRahmen;
    fenster.resize(anfang);
    fenster.installEventFilter(new TRahmenAnpassung(fenster, aussen, anfang));
}

void ZentrierenAufBildschirm(QWidget& fenster) {
    const QScreen* bildschirm = fenster.screen();
    if (!bildschirm)
        return;
    QRect rahmen = fenster.frameGeometry();
    rahmen.moveCenter(bildschirm->geometry().center());
    fenster.move(rahmen.topLeft());
}
