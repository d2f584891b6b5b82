// The computer players: what a computer of each level does next in a
// position of the game. Pure functions of the position; the pacing and the
// clicks live with the extras.
#pragma once

#include "Tabelle.h"
#include "stellung.h"

#include <array>
#include <random>

namespace strategie {

enum class TStufe {
    Leicht, // the most points of this turn alone
    Mittel, // optimal play with human-like mistakes
    Stark,  // optimal play
};

struct TComputerZug {
    bool Buchen = false;
    int Slot = 0;                 // the row to book (1..6, 9..22) when Buchen
    std::array<bool, 6> Werfen{}; // die i + 1 is thrown again (when not Buchen)
};

// The next decision in `stellung` (a turn after its first, second or third
// throw). `tabelle` may be nullptr only for Leicht; `zufall` serves Mittel's
// mistakes.
TComputerZug EntscheidenComputer(TStufe stufe, const TWertTabelle* tabelle,
                                 const TStellung& stellung, std::mt19937_64& zufall);

} // namespace strategie
