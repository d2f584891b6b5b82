// The computer players: the seats the dialog "Computerspieler" gave to a
// computer play their turns through the game's own operations
// (UmschaltenWuerfel, wuerfelnClick, WaehlenZeile, NaechsterClick), one
// visible step at a time, paced by a timer: after a throw the dice to throw
// again turn grey one by one, then "Würfeln"; the chosen row turns blue,
// then "Nächster Zug" or "Fertig". What a computer does is decided by
// strategie::EntscheidenComputer; Sieger's by strategie::EntscheidenSieger
// against the other players' columns, once the tables of the chance to win
// are there (asked for when a game with Sieger and another player begins;
// until then, and alone, it plays as Stark).
//
// While a computer is on turn the main window ignores clicks on the dice,
// the command buttons and the score pad; its menu stays usable. A new game
// (from the menu, the button or the names dialog) or closing the window ends
// the computer's turn at once: before each step the game (Partie), the
// player and the throw are checked against those the step was planned for.
// While a modal window is open the computer waits. Computer totals are
// never offered to the high score list.
#pragma once

#include "Computer.h"
#include "Computerwahl.h"
#include "Spielmodell.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>

class TSpieltisch;
class TTabellendienst;

// Where Sieger gets the tables of the chance to win: both tables once they
// are there, and the request for them (nothing when they are there or on
// their way). Empty: Sieger plays as Stark.
struct TSiegQuelle {
    std::function<std::optional<strategie::TSiegTabellen>()> Tabellen;
    std::function<void()> Anfordern;
};

class TComputerspieler : public QObject {
    Q_OBJECT
public:
    // Plays the game of `modell` in this main window; `dienst` gives Mittel,
    // Stark and Sieger their table (nullptr: they play like Leicht), `sieg`
    // Sieger the tables of the chance to win.
    TComputerspieler(TSpielmodell& modell, TSpieltisch& tisch, TTabellendienst* dienst,
                     TSiegQuelle sieg = {}, QObject* eltern = nullptr);
    ~TComputerspieler() override;

    // The seats of the games started from now on; the pace at once.
    void SetzenWahl(const TComputerwahl& wahl);
    const TComputerwahl& Wahl() const { return wahl_; }
    // Milliseconds per step instead of the pace's; 0 (tests): each step as
    // soon as the event loop comes round. std::nullopt: the pace's again.
    void SetzenSchrittzeit(std::optional<int> ms);
    int Schrittzeit() const;
    // Seeds Mittel's mistakes (seeded from the system otherwise).
    void SetzenStartwert(std::uint64_t startwert) { zufall_.seed(startwert); }

    // Player p is a computer in the running game.
    bool IstComputer(int spieler) const;
    // A computer is on turn: the main window ignores the player's clicks.
    bool ComputerAmZug() const;
    // The seat's level in the running game (Mensch for a human).
    strategie::TSpielerArt Sitz(int spieler) const;
    // The computers of the running game that need the table play like
    // Leicht in this game, as it was not computed.
    bool OhneTabelle() const { return ohneTabelle_; }
    // What they do without it: "Spieler 2 (Computer stark) spielt dieses
    // Spiel wie Computer leicht." (or several joined by "und" and "spielen");
    // empty when the running game has none.
    QString OhneTabelleText() const;

    // Ends the computer's turn now; it goes on only when asked by a new
    // throw of a computer or the window shown again.
    void Anhalten();

    // A step of a computer is due: its timer runs.
    bool SchrittFaellig() const { return takt_.isActive(); }

signals:
    // A step of a computer was made (after it, as the game has it now).
    void SchrittGemacht();
    // A step came due while the game was held (a modal dialog, the window
    // hidden or disabled, a recorded game shown): the computer waited.
    void Gewartet();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    enum class TArt { Markieren, Werfen, Waehlen, Weiter };
    struct TAktion {
        TArt Art;
        int Wert = 0; // the die (Markieren) or the slot (Waehlen, Weiter)
    };

    // --- what the game tells ---
    void Verfolgen(const TSpielmeldung& meldung);
    void SpielBegonnen(const TSpielmeldung& meldung);

    void Schritt();
    bool Pausiert() const;
    // The table for the level, or false when the computer has to wait for it.
    bool TabelleFuer(strategie::TSpielerArt sitz, strategie::TSpielerArt& stufe,
                     const strategie::TWertTabelle*& tabelle);
    void Planen(const TStellung& s);
    // The decision of the level `stufe` (Leicht when the table is missing)
    // with `tabelle`; Sieger's against the others when it has its tables.
    strategie::TComputerZug Entscheiden(strategie::TSpielerArt stufe,
                                        const strategie::TWertTabelle* tabelle, const TStellung& s);
    void Ausfuehren(const TAktion& a);
    void Weitermachen(int ms);
    void TabelleDa();
    void TabelleFehlt();

    TSpielmodell& modell_;
    TSpieltisch& tisch_;
    QWidget& fenster_;
    bool fensterDa_ = true; // the main window has not been destroyed
    TTabellendienst* dienst_;
    TSiegQuelle sieg_;
    TComputerwahl wahl_;
    std::optional<int> schrittzeit_;
    std::mt19937_64 zufall_;
    QTimer takt_;

    // the running game, as it was when it began
    std::uint64_t partie_ = 0;
    Feld<strategie::TSpielerArt, SpielerZahl> sitze_{};
    bool ohneTabelle_ = false;
    bool wartet_ = false;          // on the table
    std::uint64_t aufgegeben_ = 0; // the game in which a step had no effect

    // the steps still to make, planned in this position
    std::deque<TAktion> plan_;
    int planSpieler_ = 0, planWurf_ = 0;
    std::uint64_t planPartie_ = 0;
};
