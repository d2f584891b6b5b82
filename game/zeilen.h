// The rows of the score pad in one table, by slot: the caption the pad shows
// (Windows-1252) and how the row scores. The scoring (PunkteSlot,
// BewertenZeile), the main window's captions and the strategy engine's row
// names all come from here.
#pragma once

#include "Feld.h"
#include "spiel.h"

#include <cstdint>

enum class TWertung : std::uint8_t {
    Summe,   // not bookable: computed by BerechnenSummen
    Augen,   // the dice showing face N, each worth N
    Gleiche, // N equal dice of the highest such face (PunkteGleiche)
    Paare,   // N pairs of different faces (PunktePaare)
    Strasse, // Noetig different faces among Erste..Letzte: Punkte
    Huette,
    Haus,
    Schloss,
    Chance,
};

struct TZeile {
    int Slot;
    const char* Name; // Windows-1252
    TWertung Wertung;
    int N = 0;                                         // Augen, Gleiche, Paare
    int Erste = 0, Letzte = 0, Noetig = 0, Punkte = 0; // Strasse
};

// clang-format off
inline constexpr Feld<TZeile, SlotZahl> Zeilen = {{{
    // slot               caption                             scoring            N, Erste, Letzte, Noetig, Punkte
    {Slot::Einsen,        "Einsen",                           TWertung::Augen,   1},
    {Slot::Zweien,        "Zweien",                           TWertung::Augen,   2},
    {Slot::Dreien,        "Dreien",                           TWertung::Augen,   3},
    {Slot::Vieren,        "Vieren",                           TWertung::Augen,   4},
    {Slot::Fuenfen,       "F\xFCnfen",                        TWertung::Augen,   5},
    {Slot::Sechsen,       "Sechsen",                          TWertung::Augen,   6},
    {Slot::ObenSumme,     "Bonus (+ 100)",                    TWertung::Summe},
    {Slot::Zwischenstand, "Zwischenstand",                    TWertung::Summe},
    {Slot::Paar1,         "Ein Paar",                         TWertung::Gleiche, 2},
    {Slot::Paar2,         "Zwei Paar",                        TWertung::Paare,   2},
    {Slot::Paar3,         "Drei Paar",                        TWertung::Paare,   3},
    {Slot::Drilling,      "Drilling",                         TWertung::Gleiche, 3},
    {Slot::Vierling,      "Vierling",                         TWertung::Gleiche, 4},
    {Slot::Fuenfling,     "F\xFCnfling",                      TWertung::Gleiche, 5},
    {Slot::Strasse1,      "Untere Stra\xDF" "e (1 - 5)",      TWertung::Strasse, 0, 1, 5, 5, 15},
    {Slot::Strasse2,      "Obere Stra\xDF" "e (2 - 6)",       TWertung::Strasse, 0, 2, 6, 5, 20},
    {Slot::Strasse3,      "Gro\xDF" "e Stra\xDF" "e (1 - 6)", TWertung::Strasse, 0, 1, 6, 6, 21},
    {Slot::Huette,        "H\xFCtte (2 + 3)",                 TWertung::Huette},
    {Slot::Haus,          "Haus (3 + 3)",                     TWertung::Haus},
    {Slot::Schloss,       "Schlo\xDF (2 + 4)",                TWertung::Schloss},
    {Slot::Chance,        "Chance",                           TWertung::Chance},
    {Slot::SuperKnobix,   "Super - Knobix",                   TWertung::Gleiche, 6},
    {Slot::Gesamt,        "Gesamt",                           TWertung::Summe},
}}};
// clang-format on

// The table agrees with the slot numbering of spiel.h.
inline constexpr bool ZeilenPassen() {
    for (int s = 1; s <= SlotZahl; ++s) {
        const TZeile& z = Zeilen[s];
        if (z.Slot != s || IstBuchbar(s) != (z.Wertung != TWertung::Summe) ||
            IstOben(s) != (z.Wertung == TWertung::Augen) || (IstOben(s) && z.N != s))
            return false;
    }
    return true;
}
static_assert(ZeilenPassen());
