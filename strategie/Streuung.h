// The spread of the points still to come: for every state between turns,
// how the rest of the game's points (bonus included) are spread when the
// player plays optimally (Stark): the chance to win the bonus, and the mean
// and standard deviation of the points given it is won and given it is
// not. The bonus of 100 points splits the rest into two humps; each one
// alone is close to a normal distribution. This describes the distribution
// of a player's final total well enough to weigh chances against other
// players (Siegchance.h).
#pragma once

#include "Loeser.h"
#include "Tabelle.h"

#include <atomic>
#include <string>
#include <vector>

namespace strategie {

// The rest of the game from a state, as a mixture of two normal
// distributions: the bonus won in the end (probability Bonus) or not.
struct TRest {
    double Bonus = 0;         // P(the bonus is won in the end)
    double MittelMit = 0;     // mean of the points to come, given the bonus is won
    double AbweichungMit = 0; // their standard deviation, given the bonus is won
    double MittelOhne = 0;    // the same, given it is not
    double AbweichungOhne = 0;
    double Mittel() const { return Bonus * MittelMit + (1 - Bonus) * MittelOhne; }
    double Abweichung() const; // of the whole
};

// The five figures of TRest for every state from a root on, each in a table
// of the shape and file of a table of values (in the order of TRest).
inline constexpr int StreuungsTeile = 5;
struct TStreuung {
    std::vector<TWertTabelle> Teile;
    bool Enthaelt(const TZustand& z) const {
        return Teile.size() == StreuungsTeile && Teile.front().Enthaelt(z);
    }
    TRest Rest(const TZustand& z) const; // z must be held
};

// Computes the figures for every state from the root on, the same way
// Loesen computes the values: level by level, in double precision, with
// `faeden` threads (0: one per core), progress and stopping as there. The
// means agree with the values of Loesen (the same choices, the same sums).
// Where the bonus cannot be won (or cannot be missed), the figures given
// the impossible event are those of the whole.
TStreuung LoesenStreuung(const TWurzel& wurzel, int faeden = 0,
                         const TFortschritt& fortschritt = {},
                         const std::atomic<bool>* abbrechen = nullptr);

// The cache file's name of part `teil` (0..4) of the whole game's figures,
// e.g. "knobix-bonus-v1-0123456789abcdef.tab" (format and rules as in
// TabellenDateiname).
std::string StreuungsDateiname(int teil);

} // namespace strategie
