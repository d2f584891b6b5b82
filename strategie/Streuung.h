// The spread of the points still to come: for every state between turns,
// how the rest of the game's points (bonus included) are spread when the
// player plays optimally (Stark). Two events add 100 points at once, the
// bonus and "Super - Knobix" booked with 100; they split the rest into up to
// three humps (0, 1 or 2 such jumps), and each hump alone is close to a
// normal distribution. Per state: the chance of each number of jumps and
// the mean and standard deviation of the points given it. This describes the distribution
// of a player's final total well enough to weigh chances against other
// players (Siegchance.h).
#pragma once

#include "Loeser.h"
#include "Tabelle.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace strategie {

// The rest of the game from a state, as a mixture of three normal
// distributions by the number of jumps of 100 points still to come: the
// bonus won in the end, and "Super - Knobix" booked with 100.
inline constexpr int Spruenge = 3; // 0, 1 or 2 jumps
struct TRest {
    double P[Spruenge] = {};          // P(j jumps)
    double Mittel[Spruenge] = {};     // mean of the points to come, given j jumps
    double Abweichung[Spruenge] = {}; // their standard deviation, given j jumps
    double Gesamtmittel() const;
    double Gesamtabweichung() const;
};

// The figures of TRest for every state from a root on, each in a table of
// the shape and file of a table of values: P(0 jumps), P(1 jump), then mean
// and standard deviation given 0, 1 and 2 jumps.
inline constexpr int StreuungsTeile = 8;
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
// Where a number of jumps cannot happen, the figures given it are those of
// the whole.
TStreuung LoesenStreuung(const TWurzel& wurzel, int faeden = 0,
                         const TFortschritt& fortschritt = {},
                         const std::atomic<bool>* abbrechen = nullptr);

// The memory LoesenStreuung takes at most from `wurzel` (its eight tables
// and the two largest levels of its work), in bytes: about 3.1 GiB for the
// whole game.
std::uint64_t StreuungsSpeicher(const TWurzel& wurzel);

// The cache file's name of part `teil` (0..7) of the whole game's figures,
// e.g. "knobix-rest-anteil0-v1-0123456789abcdef.tab" (format and rules as
// in TabellenDateiname).
std::string StreuungsDateiname(int teil);

} // namespace strategie
