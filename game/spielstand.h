// A move taken back: a copy of a running game as a player's move finds it,
// and the operation that puts the game back to such a copy. Whoever keeps
// the copies decides which moves may be taken back (the extras' game model);
// the game only checks that the copy belongs to the game that runs.
#pragma once

#include <memory>

class TSpielstand {
public:
    TSpielstand();
    ~TSpielstand();
    TSpielstand(const TSpielstand&);
    TSpielstand& operator=(const TSpielstand&);

    // False for a copy made outside a running game (and a default one).
    bool Gueltig() const;

    struct TDaten; // the turn (TZugstand, spiel.h) and its game (ablauf.cpp)

private:
    std::shared_ptr<const TDaten> daten_;
    friend TSpielstand SichernSpielstand();
    friend bool WiederherstellenSpielstand(const TSpielstand& stand);
};

// The running game as it stands between two operations: the turn, the dice,
// the marks, the row chosen, every player's column and the controls. Not the
// names, who takes part, nor the dice generator.
TSpielstand SichernSpielstand();

// Puts the game back to `stand`, as an operation of its own: the window shows
// the dice, the columns and the controls again, and the observer hears
// Zurueckgenommen. Refused (false, nothing changes) when `stand` is not of the
// game that runs, or no turn runs now (before the first game, after its end).
// The dice generator goes on where it is: a throw made again brings new dice.
bool WiederherstellenSpielstand(const TSpielstand& stand);
