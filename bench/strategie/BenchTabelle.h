// The table the benchmarks of single decisions run on: the whole game's
// table when KNOBIX_TABELLE names its file, else an endgame with nine rows
// free, computed once.
#pragma once

#include "Loeser.h"
#include "Tabelle.h"

#include <cstdlib>
#include <optional>

inline const strategie::TWertTabelle& BenchTabelle() {
    static std::optional<strategie::TWertTabelle> tabelle;
    if (!tabelle) {
        if (const char* pfad = std::getenv("KNOBIX_TABELLE")) {
            tabelle.emplace(strategie::Laden(pfad));
        } else {
            strategie::TWurzel w; // nine rows free: three upper, six lower
            w.Zustand.Oben = 0b001011;
            w.Zustand.Summe = 21;
            w.Zustand.Unten = 0b00011100111001;
            w.Punkte = 120;
            tabelle.emplace(strategie::Loesen(w, 1));
        }
    }
    return *tabelle;
}
