// The position of the player on turn in the terms of the strategy engine,
// and the seams through which players beyond the shared screen (computer
// players, the coach, the game record) follow a game. The game core never
// calls into a window or the engine through these.
#pragma once

#include "Feld.h"
#include "spiel.h"

#include <cstdint>
#include <functional>
#include <string>

struct TStellung {
    bool ImZug = false;                 // a game runs and AktuellerSpieler is on turn
    std::uint64_t Partie = 0;           // counts the games started since program start
    int Spieler = 0;                    // AktuellerSpieler, 1..4
    int Durchgang = 0;                  // round 1..20
    std::uint32_t Gebucht = 0;          // bit s set: slot s (1..6, 9..22) is booked
    int ObenSumme = 0;                  // points of the booked upper rows (not capped)
    int Punkte = 0;                     // points of all booked rows, bonus not included
    int Wurf = 0;                       // throws made in this turn, 0..3
    Feld<int, WuerfelZahl> Augen{};     // faces of the dice (1..6 once thrown)
    Feld<bool, WuerfelZahl> Markiert{}; // dice marked (pressed) to be thrown again
    int Zeile = 0;                      // the row chosen provisionally, 0 if none
    bool WerfenMoeglich = false;        // "Würfeln" is enabled
    bool NaechsterMoeglich = false;     // "Nächster Zug"/"Fertig" is enabled

    // The dice and marks numbered 0..5, as the rules, the record and the
    // engine number them.
    TWuerfelAugen WuerfelAugen() const { return AusKnoepfen(Augen); }
    TWuerfelMarken WuerfelMarken() const { return AusKnoepfen(Markiert); }
    friend bool operator==(const TStellung&, const TStellung&) = default;
};

// The current position. Inside an operation it describes the controls as the
// operation has left them so far.
TStellung AktuelleStellung();

// One player's column, whether or not he is on turn.
struct TSpielerStellung {
    bool Aktiv = false;        // takes part in the running game
    std::string Name;          // Windows-1252
    std::uint32_t Gebucht = 0; // bit s set: slot s (1..6, 9..22) is booked
    int ObenSumme = 0;         // points of the booked upper rows (not capped)
    int Punkte = 0;            // points of all booked rows, bonus not included
    int Gesamt = 0;            // the total the pad shows (slot 23)
    friend bool operator==(const TSpielerStellung&, const TSpielerStellung&) = default;
};

// The columns of all four players.
Feld<TSpielerStellung, SpielerZahl> AlleSpieler();

// Told of every decision of a game, in the order they happen. Calls come from
// inside the game's operations: an observer must not throw and must not call
// an operation.
class TSpielbeobachter {
public:
    virtual ~TSpielbeobachter() = default;
    // A new game has taken its names; no throw yet.
    virtual void SpielBegonnen(const TStellung& stellung) = 0;
    // A throw is about to be made: `vorher.Markiert` are the dice thrown
    // (all six at the first throw of a turn, `vorher.Wurf` == 0).
    virtual void WurfBeginnt(const TStellung& vorher) = 0;
    // The throw has been made.
    virtual void WurfGemacht(const TStellung& nachher) = 0;
    // The player on turn books `slot` for `punkte` points (the turn ends).
    virtual void ZeileGebucht(const TStellung& vorher, int slot, int punkte) = 0;
    // The last turn of the game is booked; the totals are final.
    virtual void SpielBeendet() = 0;
    // A move was taken back (WiederherstellenSpielstand, spielstand.h): the
    // game stands at `jetzt` again, and the player on turn is the one whose
    // move it was. `buchung`: it was his booking; the turn that followed it,
    // opened by its first throw, is gone.
    virtual void Zurueckgenommen(const TStellung& /*jetzt*/, bool /*buchung*/) {}
    // An operation has ended (the outermost one, when operations call one
    // another): the game stands as the window shows it. Nothing happened
    // when no other call came since the last one (a die marked, a row chosen
    // or an ignored click come without). No operation may be called from here
    // either.
    virtual void VorgangBeendet() {}
};

// nullptr: nobody observes.
void SetzenBeobachter(TSpielbeobachter* beobachter);

// Decides whether player p's total is offered to the high score list at the
// end of a game. Empty (the default): every active player's total is offered.
using TBestenlistenFrage = std::function<bool(int spieler)>;
void SetzenBestenlistenFrage(TBestenlistenFrage frage);
