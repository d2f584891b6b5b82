// Backward induction over every state between turns, from the last turn of
// the game to the root: the exact optimal expected points of each state.
#pragma once

#include "Tabelle.h"

#include <functional>

namespace strategie {

// Called from the calling thread with the share of the work done, 0..1.
using TFortschritt = std::function<void(double anteil)>;

// Computes the table from the root on with `faeden` threads (0: one per core).
TWertTabelle Loesen(const TWurzel& wurzel, int faeden = 0, const TFortschritt& fortschritt = {});

} // namespace strategie
