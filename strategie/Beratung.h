// The coach: what the position of the player on turn is worth and what the
// best moves are, as expected final totals (points booked, bonus included).
// After the first and second throw: the dice to keep, as marks on the six
// dice (the marked ones are thrown again), best first, and the worth of the
// player's own marking. After any throw: every free row if booked now, best
// first, and the cost of the row the player has chosen. Costs are measured
// against the best move of all, booking or keeping, as the game analysis
// measures them.
#pragma once

#include "Berater.h"
#include "Computer.h"
#include "Partie.h"
#include "stellung.h"

#include <vector>

namespace strategie {

// The position's helpers of Computer.h (WurfAus, BehaltenAus, WerfenFuer)
// for six dice of a record:
// the multiset of the dice (faces 1..6) as the engine indexes it, -1 unless
// every die shows a face;
int WurfIndex(const TWuerfelAugen& augen);
// the dice kept when the marked ones are thrown;
int BehalteneMenge(const TWuerfelAugen& augen, const TWuerfelMarken& werfen);
// marks that keep the multiset `menge` (dice among these) and throw the
// rest; of equal faces the first dice are kept.
TWuerfelMarken MarkenFuer(const TWuerfelAugen& augen, int menge);

struct TBehaltenWahl {
    TWuerfelMarken Werfen{}; // the dice to throw again
    int Menge = -1;          // the multiset kept
    double Erwartet = 0;     // expected final total
};

struct TZeilenWahl {
    int Slot = 0;
    int Punkte = 0;
    double Erwartet = 0; // expected final total if booked now
};

struct TBeratung {
    // False when no turn runs or the table does not hold the player's state.
    bool Gueltig = false;
    int Wurf = 0;     // throws made in this turn; before the first only Jetzt is given
    double Jetzt = 0; // expected final total now, with the best play from here
    // The best move of all: book (BesteZeile) or keep (Behalten.front()).
    bool BuchenBesser = false;

    // After throw 1 or 2: the best keep and up to five next ones, best first.
    std::vector<TBehaltenWahl> Behalten;
    // The player's marking: the unmarked dice kept. Only when a die is marked.
    bool MarkierungGueltig = false;
    double Markierung = 0;       // its expected final total
    double MarkierungKosten = 0; // the best move's minus it, >= 0

    // Every free row if booked now, best first.
    std::vector<TZeilenWahl> Zeilen;
    // The row the player has chosen (0: none) and its cost against the best move.
    int GewaehlteZeile = 0;
    double ZeilenKosten = 0;
};

inline constexpr std::size_t BeratungBehalten = 6; // the best keep and five next

// The advice in a position; the table must hold states of the player's kind
// (an endgame table only advises from its root on).
TBeratung Beraten(const TWertTabelle& tabelle, const TStellung& stellung);

} // namespace strategie
