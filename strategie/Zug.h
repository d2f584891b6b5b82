// One turn of one player, computed backwards: the value of every throw at the
// third throw (the best row to book), then twice the value of every set of
// kept dice and of every throw before it. The solver runs it for eight
// neighbouring upper sums at once, the adviser and the simulation for a
// single state; both go through the same steps.
#pragma once

#include "Wuerfelmengen.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace strategie {

inline constexpr int Spuren = 8; // upper sums the solver computes side by side

// The inputs of a turn. W is float for a single state, TSpuren for eight
// neighbouring upper sums (lane i: sum s0 + i); the solver works in double
// throughout, so that the table's values and the start value carry no
// rounding drift over the turns.
// At least 32 bytes, and more where a lane type needs it.
template <class W> inline constexpr std::size_t Ausrichtung = alignof(W) > 32 ? alignof(W) : 32;

template <class W> struct TZugEingabe {
    std::uint16_t UntenOffen = 0; // bit r: lower row r still free
    std::uint8_t ObenOffen = 0;   // bit u: upper row of face u + 1 still free
    // The future value after booking lower row r (the row's own points not included).
    alignas(Ausrichtung<W>) W Unten[UntenZahl];
    // Booking the upper row of face u + 1 with c dice of that face: the points
    // (u + 1) * c plus the future value after it.
    alignas(Ausrichtung<W>) W Oben[ObenZahl][GrosseGewinne];
};

using TSpuren = std::array<double, Spuren>;
using TZugEingabe8 = TZugEingabe<TSpuren>;
using TZugEingabe1 = TZugEingabe<float>;

// The value of the eight states before their first throw (the solver's step).
void WertZug8(const TZugEingabe8& e, double* wert);

// Every table of one turn of a single state, for advice and simulation.
struct TZugTabelle {
    TZugEingabe1 Eingabe{};
    // Kept dice k before the third throw; for a throw t (t < 462) the value
    // of booking the best row for it.
    float Vor3[MengenZahl];
    float Vor2[MengenZahl]; // kept dice before the second throw
    double Wert = 0;        // before the first throw

    // Value of booking row j (0..19, must be free) with throw t.
    float BuchungsWert(int j, int t) const;
};

// Fills the tables from zug.Eingabe.
void BerechnenZugTabelle(TZugTabelle& zug);

} // namespace strategie
