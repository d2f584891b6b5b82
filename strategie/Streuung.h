// The spread of the points still to come: for every state between turns,
// the standard deviation of the rest of the game's points (bonus included)
// when the player plays optimally (Stark). Together with the table of
// values (their mean) it describes the distribution of a player's final
// total well enough to weigh chances against other players (Siegchance.h).
#pragma once

#include "Loeser.h"
#include "Tabelle.h"

#include <atomic>
#include <string>

namespace strategie {

// Computes the standard deviations for every state from the root on, the
// same way Loesen computes the values: level by level, in double precision,
// with `faeden` threads (0: one per core), progress and stopping as there.
// The table has the shape and the file of a table of values; its root's
// entry is the standard deviation of the whole game from the root.
TWertTabelle LoesenStreuung(const TWurzel& wurzel, int faeden = 0,
                            const TFortschritt& fortschritt = {},
                            const std::atomic<bool>* abbrechen = nullptr);

// The cache file's name of the whole game's spreads, e.g.
// "knobix-streuung-v1-0123456789abcdef.tab" (format and rules as in
// TabellenDateiname).
std::string StreuungsDateiname();

} // namespace strategie
