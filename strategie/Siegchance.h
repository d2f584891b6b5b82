// The chance to win: each player's probability of finishing first when from
// now on everyone plays optimally for his own expected total (Stark, which
// ignores the others). The players' dice are independent, so their final
// totals are independent; each one's distribution comes from his own
// position, and the chances follow from the distributions.
//
// The distribution of one player's final total: his booked points plus the
// points still to come. The turn under way (or the next one) is followed
// exactly: every throw, keep and booking Stark makes, down to the rows and
// points it books with their probabilities (Zugausgang). After that turn the
// rest of the game is a mixture of three normal distributions, by the jumps
// of 100 points still to come (Streuung.h), one for each booking, kept
// between the points booked and the most the free rows can still give. With
// few rows left the whole rest is followed exactly instead. How this was chosen:
// strategie/README.md.
#pragma once

#include "Streuung.h"
#include "Tabelle.h"
#include "Zustand.h"
#include "spiel.h"

#include <array>
#include <vector>

namespace strategie {

// The two tables the chances need, both of the whole game (or of one root).
struct TSiegTabellen {
    const TWertTabelle& Werte; // the mean of the points still to come
    const TStreuung& Streuung; // how they are spread (LoesenStreuung)
};

// A player's position: between turns (Wurf 0) or after throw Wurf (1..3)
// of his turn with the throw Menge (multiset index of six dice); with
// Behalten, after throw Wurf (1..2) with the dice Menge kept and the others
// about to be thrown again.
struct TSpielerPosition {
    TZustand Zustand;
    int Punkte = 0; // booked points, the bonus not included
    int Wurf = 0;
    int Menge = -1;
    bool Behalten = false;
};

// The probabilities of the final totals 0..HoechstePunktzahl.
using TVerteilung = std::array<double, HoechstePunktzahl + 1>;

// One booking Stark makes in a turn, and its probability.
struct TAusgang {
    int Zeile = 0;
    int Punkte = 0;
    double P = 0;
};
// Every booking of the turn under way from `p` (the next turn when Wurf is
// 0), as Stark plays it; the probabilities add up to 1.
std::vector<TAusgang> Zugausgang(const TWertTabelle& werte, const TSpielerPosition& p);

// How the rest of the game after the followed turn is taken.
struct TVerfahren {
    // With at most this many free rows the whole rest is followed exactly.
    int GenauAb = 3;
    // Whole turns followed exactly before the normal distributions take over
    // (0: the normal distribution of the position itself, between turns).
    int Zuege = 1;
};

// The distribution of the player's final total.
TVerteilung Endverteilung(const TSiegTabellen& t, const TSpielerPosition& p,
                          const TVerfahren& v = {});

// The normal distribution with mean `mittel` and standard deviation
// `abweichung`, on whole totals, added to `ziel` with the weight `gewicht`
// (what falls outside 0..HoechstePunktzahl goes to the nearest end).
void AddierenNormal(TVerteilung& ziel, double mittel, double abweichung, double gewicht);
// The same for `punkte` plus the rest r (its humps); the rest is never
// below 0: what the humps put there goes to `punkte`.
void AddierenRest(TVerteilung& ziel, int punkte, const TRest& r, double gewicht);

struct TSiegchance {
    double Allein = 0;  // finishes first, alone
    double Geteilt = 0; // finishes first together with others
    // The chance shown: Allein plus, for a tie of k players for first, 1/k
    // of its probability. The chances of all players add up to 1.
    double Chance = 0;
};

// The chances of players with independent final totals.
std::vector<TSiegchance> Siegchancen(const std::vector<TVerteilung>& verteilungen);
// The same from their positions.
std::vector<TSiegchance> Siegchancen(const TSiegTabellen& t,
                                     const std::vector<TSpielerPosition>& spieler,
                                     const TVerfahren& v = {});

// For one player: his share of the win (Chance) for each final total x of
// his own, given the final totals of the others.
TVerteilung Sieganteil(const std::vector<TVerteilung>& andere);

} // namespace strategie
