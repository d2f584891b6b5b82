// One turn of one player, computed backwards: the value of every throw at the
// third throw (the best row to book), then twice the value of every set of
// kept dice and of every throw before it.
#pragma once

#include "Wuerfelmengen.h"

#include <cstdint>

namespace strategie {

inline constexpr int Spuren = 8; // upper sums the solver computes side by side

// The inputs of a turn for eight neighbouring upper sums (lane i: sum s0 + i),
// in double precision: the solver works in double throughout, so that the
// table's values and the start value carry no rounding drift over the turns.
struct TZugEingabe8 {
    std::uint16_t UntenOffen = 0; // bit r: lower row r still free
    std::uint8_t ObenOffen = 0;   // bit u: upper row of face u + 1 still free
    // The future value after booking lower row r (the row's own points not included).
    alignas(32) double Unten[UntenZahl][Spuren];
    // Booking the upper row of face u + 1 with c dice of that face: the points
    // (u + 1) * c plus the future value after it.
    alignas(32) double Oben[ObenZahl][GrosseGewinne][Spuren];
};

// The value of the eight states before their first throw (the solver's step).
void WertZug8(const TZugEingabe8& e, double* wert);

// The same inputs for a single state.
struct TZugEingabe1 {
    std::uint16_t UntenOffen = 0;
    std::uint8_t ObenOffen = 0;
    float Unten[UntenZahl] = {};
    float Oben[ObenZahl][GrosseGewinne] = {};
};

// Every table of one turn of a single state, for advice and simulation.
struct TZugTabelle {
    TZugEingabe1 Eingabe;
    float Buchen[WurfZahl6]; // best row for this throw, booked now
    float Vor3[MengenZahl];  // kept dice before the third throw
    float Vor2[MengenZahl];  // kept dice before the second throw
    double Wert = 0;         // before the first throw

    // Value of booking row j (0..19, must be free) with throw t.
    float BuchungsWert(int j, int t) const;
};

void BerechnenZugTabelle(TZugTabelle& z);

} // namespace strategie
