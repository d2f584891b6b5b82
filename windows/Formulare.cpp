#include "Formulare.h"

#include "Hilfe.h"
#include "Info.h"
#include "NewHiScore.h"
#include "Spielernamen.h"
#include "Statik.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QWidget>

TKnobix* Knobix = nullptr;
THiScoreListe* HiScoreListe = nullptr;
TNeuerHighscore* NeuerHighscore = nullptr;
TStatistik* Statistik = nullptr;
TInfoBox* InfoBox = nullptr;
TKnobixHilfe* KnobixHilfe = nullptr;
TMitspieler* Mitspieler = nullptr;
QWidget* Hauptfenster = nullptr;

void ErzeugenFormulare() {
    Knobix = new TKnobix();
    HiScoreListe = new THiScoreListe();
    NeuerHighscore = new TNeuerHighscore();
    Statistik = new TStatistik();
    InfoBox = new TInfoBox();
    KnobixHilfe = new TKnobixHilfe();
    Mitspieler = new TMitspieler();
}

void FreigebenHauptfenster(bool frei) {
    if (Hauptfenster)
        Hauptfenster->setEnabled(frei);
}
