// The computer "Sieger": it plays to finish first against the actual other
// players, not for the most points. Every keep and every booking of its
// turn is chosen for the highest chance to win, given its own position and
// the others' (their totals so far and what is left to them), each of whom
// is taken to play like Stark from then on (Siegchance.h). Where every move
// has the same chance (a game already decided) it plays like Stark.
#pragma once

#include "Berater.h"
#include "Siegchance.h"

#include <array>
#include <vector>

namespace strategie {

// Sieger takes its own rest of the game after a booking exactly when at most
// SiegerGenau rows are left, the others' rests with at most AndereGenau
// rows left (Endverteilung); else the mixtures of TRest.
inline constexpr int SiegerGenau = 1;
inline constexpr int AndereGenau = 2;

// The tables of one turn of Sieger. The others do not move while it is on
// turn, so they hold for the whole turn.
struct TSiegerZug {
    TZustand Zustand;
    int Punkte = 0;
    // The worth of booking row j with p points (where p can occur): the
    // chance to win, plus 1e-9 times the expected final total.
    std::array<std::array<double, 101>, ZeilenZahl> Buchung{};
    std::array<double, MengenZahl> Vor3{}; // kept dice before the third throw
    std::array<double, MengenZahl> Vor2{}; // kept dice before the second throw
};

// The turn of the player in state z with `punkte` booked points (bonus not
// included) against the others' final totals.
void BerechnenSiegerZug(const TSiegTabellen& t, const TZustand& z, int punkte,
                        const std::vector<TVerteilung>& andere, TSiegerZug& zug);
// The others' final totals as Sieger sees them (all between turns).
std::vector<TVerteilung> AndereVerteilungen(const TSiegTabellen& t,
                                            const std::vector<TSpielerPosition>& andere);

// The move after throw `wurf` (1..3) with throw t (multiset index); a
// booking wins ties. Wert is its worth (as in TSiegerZug::Buchung).
TOption WaehlenSieger(const TSiegerZug& zug, int wurf, int t);

} // namespace strategie
