#include "Stil.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class TOhneEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_Escape)
            return false;
        ereignis->accept();
        return true;
    }
};

} // namespace

void IgnorierenEscape(QWidget& fenster) {
    fenster.installEventFilter(new TOhneEscape(&fenster));
}

void SetzenFeldtext(QLineEdit& feld, const QString& text) {
    feld.setText(text);
    feld.setCursorPosition(0);
}
