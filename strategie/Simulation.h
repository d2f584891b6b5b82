// Whole games played by a computer player's level with random dice, from a
// table's root.
#pragma once

#include "Computer.h"
#include "Tabelle.h"

#include <cstdint>
#include <vector>

namespace strategie {

struct TSpielErgebnis {
    int Endstand = 0;         // final total, bonus included
    bool Bonus = false;       // upper sum of 84 or more
    bool SuperKnobix = false; // "Super - Knobix" booked with 100 points in a simulated turn
};

// Games played by a computer player of level `stufe`, every decision taken
// by WaehlenOption: Stark plays optimally (the best expected final total,
// from the table), Leicht greedily (the most points in each turn alone; the
// bonus counts when a booking reaches it), Mittel optimally with mistakes.
// Game g draws its dice and Mittel's mistakes from generators seeded by
// (saat, g), so the result does not depend on the number of threads (0: one
// per core).
std::vector<TSpielErgebnis> Simulieren(const TWertTabelle& tabelle, TSpielerArt stufe,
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
