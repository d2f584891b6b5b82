/*
 * Defines the program-wide window pointers, which stay null until ErzeugenFormulare fills them,
 * and the default error reporter. ErzeugenFormulare needs an existing QApplication and must run
 * before any pointer is used. Hauptfenster is not set here. MeldenFehler starts as
 * ZeigenFehlermeldung and can be replaced at any time, since Abfangen reads it at each report.
 */
#include "Formulare.h"

#include "Hilfe.h"
#include "Info.h"
#include "NewHiScore.h"
#include "Spielernamen.h"
#include "Statik.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

TKnobix* Knobix = nullptr;
THiScoreListe* HiScoreListe = nullptr;
TNeuerHighscore* NeuerHighscore = nullptr;
TStatistik* Statistik = nullptr;
TInfoBox* InfoBox = nullptr;
TKnobixHilfe* KnobixHilfe = nullptr;
TMitspieler* Mitspieler = nullptr;
QWidget* Hauptfenster = nullptr;
TFehlermeldung MeldenFehler = ZeigenFehlermeldung;

void ErzeugenFormulare() {
    Knobix = new TKnobix();
    HiScoreListe = new THiScoreListe();
    NeuerHighscore = new TNeuerHighscore();
    Statistik = new TStatistik();
    InfoBox = new TInfoBox();
    KnobixHilfe = new TKnobixHilfe();
    Mitspieler = new TMitspieler();
    // Closing the main window ends the program, even while the
    // congratulation (which is not modal) is still open.
    for (QWidget* fenster : std::initializer_list<QWidget*>{HiScoreListe, NeuerHighscore, Statistik,
                                                            InfoBox, KnobixHilfe, Mitspieler})
        fenster->setAttribute(Qt::WA_QuitOnClose, false);
}

void FreigebenHauptfenster(bool frei) {
    if (Hauptfenster)
        Hauptfenster->setEnabled(frei);
}

void ZeigenFehlermeldung(const QString& text) {
    // When no window is active, activeWindow is null and the box appears without a parent.
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Knobix"), text);
}
