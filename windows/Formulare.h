// The program's seven windows, one instance each, created hidden at start-up
// in this order and reached through these references for the whole run.
#pragma once

#include <QString>

#include <exception>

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

// Creates the seven windows, hidden, main window first. Only the main window
// ends the program when it is closed.
void ErzeugenFormulare();

// The main window as a plain widget (set by TKnobix; tests may set their own).
extern QWidget* Hauptfenster;
// Enables or disables the main window; does nothing before it exists.
void FreigebenHauptfenster(bool frei);

// Shows an error that escaped an event handler in a message box; the program
// goes on. Tests may put their own function here.
using TFehlermeldung = void (*)(const QString& text);
extern TFehlermeldung MeldenFehler;
void ZeigenFehlermeldung(const QString& text); // the message box, the default

// Runs an event handler; an exception escaping it is reported through
// MeldenFehler. Returns false when one was reported.
template <class F> bool Abfangen(F&& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        MeldenFehler(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        MeldenFehler(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}
