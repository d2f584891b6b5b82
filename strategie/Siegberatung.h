// The coach's chance to win: in a game of two or more players each player's
// Siegchance (Siegchance.h: from now on everyone plays for his own expected
// total), and after a throw the move the computer Sieger would make (the
// highest chance to win, Sieger.h) beside the move with the most expected
// points, each with the chance to win it leaves.
//
// The coach asks after every change of the game, and most changes move only
// the player on turn: TSiegberater keeps what the others' positions give
// (their distributions, Sieger's tables of the turn) until they change, and
// the whole answer until anything changes.
#pragma once

#include "Berater.h"
#include "Siegchance.h"
#include "Sieger.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace strategie {

struct TSiegberatung {
    // False when the tables do not hold some player's position.
    bool Gueltig = false;
    std::vector<TSiegchance> Chancen; // by player, in the order of the positions

    // After a throw (Wurf 1..3 of the player on turn): the move with the
    // most expected points (the coach's best) and Sieger's move, each with
    // the chance to win the player on turn has after it (as Sieger reckons:
    // the others as they stand, his own rest of the turn played for the win).
    bool Vergleich = false;
    TOption Punkte, Sieg;
    double PunkteChance = 0, SiegChance = 0;
    // The two moves differ and Sieger's wins more often by at least
    // SiegVorsprung.
    bool Verschieden = false;
};

// Sieger's move is told apart only when it gains at least this much chance.
inline constexpr double SiegVorsprung = 1e-3;

// Two moves are the same (the same row, or the same dice kept).
bool GleicherZug(const TOption& a, const TOption& b);

class TSiegberater {
public:
    TSiegberater();
    ~TSiegberater();
    TSiegberater(const TSiegberater&) = delete;
    TSiegberater& operator=(const TSiegberater&) = delete;

    // `spieler`: every player's position, the one on turn at `amZug` (after
    // his throw Wurf with the throw Menge, or between turns), the others
    // between turns. `punkte`: the move with the most expected points after
    // the throw (from the table of values; nullptr: no comparison). The
    // answer holds until the next call.
    const TSiegberatung& Beraten(const TSiegTabellen& t,
                                 const std::vector<TSpielerPosition>& spieler, std::size_t amZug,
                                 const TOption* punkte);

private:
    struct TGemerkt;
    bool Gehalten(const TSiegTabellen& t, const TSpielerPosition& p) const;
    const TVerteilung& Verteilung(const TSiegTabellen& t, std::size_t i, const TSpielerPosition& p);
    void Vergleichen(const TSiegTabellen& t, const std::vector<TSpielerPosition>& spieler,
                     std::size_t amZug, const TOption& punkte);

    std::unique_ptr<TGemerkt> gemerkt_;
    TSiegberatung rat_;
};

} // namespace strategie
