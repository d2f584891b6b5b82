// The game as the extras mode sees it: one object over the game that says,
// after each completed operation, what happened in it and how the game
// stands, and through which the extras act on the game. The computer
// players, the coach, the game record and its analysis follow the game
// through its one signal and act through its operations alone.
//
// It also decides, in this one place, who enters the high score list at
// the end of a game: a human who did not have the coach open during one of
// his turns and took no move back; never a computer.
//
// Taking a move back: the decisions of a human since the last throw (a die
// marked or unmarked, the dice inverted, a row chosen) go back one by one,
// the last first; so does his booking after "Nächster Zug", as long as the
// next player has not thrown himself (the first throw of his turn, which the
// game makes with "Nächster Zug", is dropped with it) and is a human. A
// throw is never taken back, nor a computer's move, nor the game's last
// booking (the game is over).
#pragma once

#include "Feld.h"
#include "Partie.h"
#include "Spielerart.h"
#include "spielbild.h"
#include "spielstand.h"
#include "stellung.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <vector>

// A decision of the game, as the game core tells it (TSpielbeobachter).
struct TSpielschritt {
    enum class TArt { Begonnen, WurfBeginnt, WurfGemacht, Gebucht, Beendet, Zurueckgenommen };
    TArt Art = TArt::Begonnen;
    // the position as the game gave it with the decision: before a throw,
    // after it, before a booking; at the end the game's final position; the
    // position a move taken back leaves (its player on turn)
    TStellung Stellung;
    int Slot = 0, Punkte = 0; // Gebucht: the row and its points
    bool Buchung = false;     // Zurueckgenommen: the move was a booking
};

// What one completed operation did, and the game after it.
struct TSpielmeldung {
    std::vector<TSpielschritt> Schritte;               // in order; none for a mark or a row chosen
    TStellung Stellung;                                // the player on turn and his turn
    Feld<TSpielerStellung, SpielerZahl> Spieler;       // every player's column
    Feld<strategie::TSpielerArt, SpielerZahl> Arten{}; // the seats of the running game
    Feld<bool, SpielerZahl> Bestenliste{};             // may enter the high score list at the end
    Feld<bool, SpielerZahl> Beraten{};                 // had the coach open during one of his turns
    Feld<int, SpielerZahl> Zurueckgenommen{};          // moves taken back in this game
    bool ZuruecknehmenMoeglich = false;                // Zuruecknehmen() would take one back
};

class TSpielmodell : public QObject, private TSpielbeobachter {
    Q_OBJECT
public:
    // The kind of seat 1..4 for the game that begins (human or computer level).
    using TArtFrage = std::function<strategie::TSpielerArt(int platz)>;

    // Follows the game from now on as its one observer, and answers its
    // question who enters the high score list; both end with the model.
    explicit TSpielmodell(QObject* eltern = nullptr);
    ~TSpielmodell() override;
    TSpielmodell(const TSpielmodell&) = delete;
    TSpielmodell& operator=(const TSpielmodell&) = delete;

    // The game after the last completed operation (Schritte: its decisions).
    const TSpielmeldung& Stand() const { return stand_; }

    // Asked for every seat when a game begins; empty: all human.
    void SetzenArtFrage(TArtFrage frage) { artFrage_ = std::move(frage); }
    // The coach is shown (true) or hidden: a human on turn while it is shown
    // leaves the high score list for this game.
    void SetzenBeraterOffen(bool offen);

    // --- the game's operations, as a player makes them ---
    void NeuesSpiel();
    void Markieren(int wuerfel); // a click on die 1..6
    void Werfen();
    void Waehlen(int slot);
    void Weiter(); // "Nächster Zug" / "Fertig"
    // Takes the last move of the human on turn back (see above); false when
    // there is none to take back.
    bool Zuruecknehmen();

    // Reads the game again and reports it as after an operation without
    // decisions (for a game changed from outside, as tests do).
    void Auffrischen();

signals:
    // After each completed operation. Emitted at its very end, from inside
    // the game's call: a receiver may read and show, but starts an operation
    // only later (a timer, a queued call), and must not throw.
    void Geaendert(const TSpielmeldung& meldung);

private:
    // --- TSpielbeobachter ---
    void SpielBegonnen(const TStellung& stellung) override;
    void WurfBeginnt(const TStellung& vorher) override;
    void WurfGemacht(const TStellung& nachher) override;
    void ZeileGebucht(const TStellung& vorher, int slot, int punkte) override;
    void SpielBeendet() override;
    void Zurueckgenommen(const TStellung& jetzt, bool buchung) override;
    void VorgangBeendet() override;

    void Beobachten(const TStellung& s);
    void Melden();
    // Keeps the game as it stood before the operation that ended, when that
    // was a move that can be taken back; forgets all kept after any other.
    void Merken(const TStellung& vorher);
    bool Mensch(int spieler) const;

    TArtFrage artFrage_;
    bool beraterOffen_ = false;
    std::vector<TSpielschritt> schritte_; // of the running operation
    TSpielmeldung stand_;
    TSpielstand letzter_;              // the game after the last operation
    std::vector<TSpielstand> zurueck_; // what a move taken back returns to, the last at the back
    bool zuruecknehmend_ = false;      // Zuruecknehmen() runs
};

// A recorded game, decision by decision, as the main window showed it: the
// record is played again through the game's own operations on a game of its
// own (AbseitsSpielen), the running game untouched and not told of it, and
// at each decision the window's picture and the position are kept: the dice
// the player marked to throw again, or the row he chose to book, as he had
// them when he went on.
struct TNachspielSchritt {
    TSpielbild Bild;     // what the main window showed
    TStellung Stellung;  // after the throw, with the player's marks or chosen row
    std::size_t Zug = 0; // the turn in the record
    int Wurf = 0;        // the throw the decision follows, 1..3; 0: the game's end
    bool Offen = false;  // the record ends after this throw, before the decision
};

// The decisions of a record in the order of play, and the end of the game
// when it was played to its end. The record must keep the rules
// (PruefenPartie): throws strategie::TPartieFehler otherwise.
std::vector<TNachspielSchritt> Nachspielen(const strategie::TPartie& partie);
