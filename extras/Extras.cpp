#include "Extras.h"

#include "Stil.h"
#include "Unit2.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

QPointer<QMenu> Menue;

} // namespace

void StartenExtras(TKnobix& hauptfenster) {
    QMenu* menue = hauptfenster.menuBar()->addMenu(QStringLiteral("&Extras"));
    menue->setObjectName(QStringLiteral("Extras1"));
    menue->setFont(Arial(13));
    Menue = menue;
    QAction* computer = menue->addAction(QStringLiteral("&Computerspieler\u2026"));
    computer->setObjectName(QStringLiteral("Computerspieler1"));
}

QMenu* ExtrasMenue() {
    return Menue;
}
