#include "Start.h"

#include "Auswertungsmenue.h"
#include "Extras.h"
#include "Formulare.h"
#include "Unit2.h"

#include <QFile>
#include <QString>
#include <QTimer>

void ErzeugenProgramm(const TOptionen& optionen) {
    ErzeugenFormulare();
    if (optionen.Extras)
        StartenExtras(*Knobix);
    if (!optionen.Nachspielen.empty()) {
        // straight into the review once the window shows its first game; the
        // info box of the start is left out
        InfoBeimStart = false;
        const QString pfad = QFile::decodeName(QByteArray::fromStdString(optionen.Nachspielen));
        QTimer::singleShot(0, Knobix, [pfad] { NachspielenDatei(pfad); });
    }
}
