// Playing by keyboard in the extras mode: keys 1-6 mark the dice, Space or
// Enter throws, the arrow keys up and down walk through the free rows of the
// player on turn and Enter chooses the row walked to, N is "Nächster Zug".
// A frame on the main window shows the die and the row the keys are at.
// While a name field is edited it keeps its keys; Escape, a new game or the
// window's first activation, and its return after the congratulation, take
// the keys back to the game. Enter on the keypad is left to a screen reader.
// Escape closes the info box and the high score list, too.
// While a computer is on turn (the window's input lock) the keys do nothing.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QShortcut;
class TSpielmodell;
class TSpieltisch;
struct TSpielmeldung;

class TTastatur : public QObject {
    Q_OBJECT
public:
    TTastatur(TSpielmodell& modell, TSpieltisch& tisch, QObject* eltern = nullptr);

    // The keys, as the page "Tastatur" of the menu lists them.
    static QString Hilfetext();

    // Where the keys are: the die marked last by key (0: none) and the row
    // walked to in this turn (0: none).
    int FokusWuerfel() const { return wuerfel_; }
    int FokusZeile() const { return zeile_; }

    // What each key does (also without a key press, for tests).
    void Markieren(int wuerfel);
    void Werfen();
    void Eingabe();           // Enter: chooses the row walked to, else throws
    void Gehen(int richtung); // +1 down, -1 up through the free rows
    void Weiter();
    // Escape, and every new game: no name field keeps the keys
    void Freigeben();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool Frei() const; // a human on turn in a running game
    void Ausfuehren(const std::function<void(TSpielmodell&)>& operation);
    void Geaendert(const TSpielmeldung& meldung);
    void Zeigen();
    void Verbinden(int taste, void (TTastatur::*aktion)());

    TSpielmodell& modell_;
    TSpieltisch& tisch_;
    int wuerfel_ = 0, zeile_ = 0;
    bool zeileVorn_ = false; // the row was walked to after the die was marked
    bool gezeigt_ = false;   // a frame was drawn: a key was used
    bool aktiviert_ = false; // the window was active once
    // the turn the row walked to belongs to
    std::uint64_t partie_ = 0;
    int spieler_ = 0, durchgang_ = 0;
};
