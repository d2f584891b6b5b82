// The computer players: what a computer of each level does next in a
// position of the game. Pure functions of the position; the pacing and the
// clicks live with the extras.
#pragma once

#include "Berater.h"
#include "Siegchance.h"
#include "Spielerart.h"
#include "Tabelle.h"
#include "stellung.h"

#include <array>
#include <random>

namespace strategie {

// A level is a TSpielerArt; where the engine is given Mensch it plays as
// Stark does (optimally, as the coach advises).

struct TComputerZug {
    bool Buchen = false;
    int Slot = 0;            // the row to book (1..6, 9..22) when Buchen
    TWuerfelMarken Werfen{}; // die w (0..5) is thrown again (when not Buchen)
};

// The next decision in `stellung` (a turn after its first, second or third
// throw). `tabelle` may be nullptr only for Leicht; `zufall` serves Mittel's
// mistakes. Before the first throw of a turn (Wurf 0) the answer is to throw
// all six dice. Mittel and Stark play like Leicht in a state the table does
// not hold (an endgame table from a later root).
TComputerZug EntscheidenComputer(TSpielerArt stufe, const TWertTabelle* tabelle,
                                 const TStellung& stellung, std::mt19937_64& zufall);

// Sieger's next decision in `stellung` against the other players `andere`
// (each between his turns), from the tables of values and spreads; the same
// choice as in its simulated games (BerechnenSiegerZug, WaehlenSieger).
// EntscheidenComputer, which knows nothing of the others, plays Sieger as
// Stark.
TComputerZug EntscheidenSieger(const TSiegTabellen& tabellen, const TStellung& stellung,
                               const std::vector<TSpielerPosition>& andere);

// ------------------------------------------------------------------
// The position in the engine's terms (the computer players and the coach).

// The rows booked and the upper sum, capped at 84.
TZustand ZustandAus(const TStellung& stellung);

// A player's column as the chance to win takes him: between his turns.
TSpielerPosition PositionAus(const TSpielerStellung& spieler);

// The multiset index (0..461) of the six dice; -1 unless every die shows a face.
int WurfAus(const TStellung& stellung);
// The multiset index of the dice kept when the dice in `werfen` are thrown
// again (LeereMenge when all are); -1 unless every die shows a face.
int BehaltenAus(const TStellung& stellung, const TWuerfelMarken& werfen);
// The same for the dice marked in the position (Markiert).
int BehaltenAus(const TStellung& stellung);
// The dice to throw again so that the multiset `behalten` (a part of the
// throw) stays. Of several dice with the same face, the ones kept are the
// dice not marked yet, then the lower numbers, so that few marks change.
TWuerfelMarken WerfenFuer(const TStellung& stellung, int behalten);

// ------------------------------------------------------------------
// The decision in the engine's terms; the game and the simulation both go
// through these two.

// The turn's inputs a level plays by: the table for Mittel and Stark (it
// must hold z), the points of this turn alone for Leicht.
void ZugFuerStufe(TSpielerArt stufe, const TWertTabelle* tabelle, const TZustand& z,
                  TZugTabelle& zug);

// Mittel's mistakes: after each throw every move whose value lies at most
// MittelGrenze below the best one is a candidate with the weight
// exp(-loss / MittelTemperatur); the move is drawn by weight, so the best
// move is the likeliest and a costly one never happens.
inline constexpr double MittelTemperatur = 1.0;
inline constexpr double MittelGrenze = 5.0;

// The move of level `stufe` after throw `wurf` (1..3) with throw t
// (multiset index) in state z, zug from ZugFuerStufe. Leicht, Stark and
// (knowing nothing of the others) Sieger take the best option (BesteOption); Mittel draws one
// number from `zufall` for every decision.
TOption WaehlenOption(TSpielerArt stufe, const TZugTabelle& zug, const TZustand& z, int wurf, int t,
                      std::mt19937_64& zufall);

} // namespace strategie
