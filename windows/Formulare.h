// The program's seven windows, one instance each, created hidden at start-up
// in this order and reached through these references for the whole run.
#pragma once

class QWidget;
class TKnobix;
class THiScoreListe;
class TNeuerHighscore;
class TStatistik;
class TInfoBox;
class TKnobixHilfe;
class TMitspieler;

extern TKnobix* Knobix;
extern THiScoreListe* HiScoreListe;
extern TNeuerHighscore* NeuerHighscore;
extern TStatistik* Statistik;
extern TInfoBox* InfoBox;
extern TKnobixHilfe* KnobixHilfe;
extern TMitspieler* Mitspieler;

// Creates the seven windows, hidden, main window first.
void ErzeugenFormulare();

// The main window as a plain widget (set by TKnobix; tests may set their own).
extern QWidget* Hauptfenster;
// Enables or disables the main window; does nothing before it exists.
void FreigebenHauptfenster(bool frei);
