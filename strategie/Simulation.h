// Whole games played by a strategy with random dice, from a table's root.
#pragma once

#include "Tabelle.h"

#include <cstdint>
#include <vector>

namespace strategie {

enum class TStrategie {
    Optimal, // the best expected final total, from the table
    Gierig,  // the most points in each turn alone (the bonus counts when a booking reaches it)
};

struct TSpielErgebnis {
    int Endstand = 0;         // final total, bonus included
    bool Bonus = false;       // upper sum of 84 or more
    bool SuperKnobix = false; // "Super - Knobix" booked with 100 points in a simulated turn
};

// Game g uses dice drawn from its own generator seeded by (saat, g), so the
// result does not depend on the number of threads (0: one per core).
std::vector<TSpielErgebnis> Simulieren(const TWertTabelle& tabelle, TStrategie strategie,
                                       std::int64_t spiele, std::uint64_t saat, int faeden = 0);

struct TStatistik {
    std::int64_t Spiele = 0;
    double Mittelwert = 0;
    double Standardabweichung = 0; // of one game (sample standard deviation)
    int Minimum = 0;
    int Maximum = 0;
    // Nearest-rank percentiles at Perzentile[i] percent.
    static constexpr int Perzentile[9] = {1, 5, 10, 25, 50, 75, 90, 95, 99};
    int Perzentil[9] = {};
    double AnteilBonus = 0;       // 0..1
    double AnteilSuperKnobix = 0; // 0..1
};

TStatistik Auswerten(const std::vector<TSpielErgebnis>& ergebnisse);

} // namespace strategie
