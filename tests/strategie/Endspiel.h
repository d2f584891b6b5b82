// Endgames for the tests of the engine: the free rows and the upper sum,
// as the reference and as the engine's root.
#pragma once

#include "Berater.h"
#include "Referenz.h"
#include "Tabelle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Engine rows: 0..5 upper faces 1..6; 6 Ein Paar, 7 Zwei Paar, 8 Drei Paar,
// 9 Drilling, 10 Vierling, 11 Fuenfling, 12..14 straights, 15 Huette,
// 16 Haus, 17 Schloss, 18 Chance, 19 Super - Knobix.
struct TEndspiel {
    std::vector<int> frei;
    int obenSumme; // true sum of the booked upper rows
};

inline std::string Name(const TEndspiel& e) {
    std::string s;
    for (int j : e.frei)
        s += std::string(strategie::ZeilenSchluessel(j)) + " ";
    return s + "Summe " + std::to_string(e.obenSumme);
}

inline std::uint32_t Gebucht(const TEndspiel& e) {
    std::uint32_t g = TReferenz::Alle;
    for (int j : e.frei)
        g &= ~(1u << j);
    return g;
}

inline strategie::TWurzel Wurzel(const TEndspiel& e) {
    const std::uint32_t g = Gebucht(e);
    strategie::TWurzel w;
    w.Zustand.Oben = static_cast<std::uint8_t>(g & strategie::AlleOben);
    w.Zustand.Unten = static_cast<std::uint16_t>(g >> strategie::ObenZahl);
    w.Zustand.Summe = static_cast<std::uint8_t>(std::min(e.obenSumme, strategie::ObenGrenze));
    return w;
}
