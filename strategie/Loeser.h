// Backward induction over every state between turns, from the last turn of
// the game to the root: the exact optimal expected points of each state.
#pragma once

#include "Tabelle.h"

#include <atomic>
#include <functional>
#include <stdexcept>

namespace strategie {

// Called from the calling thread with the share of the work done, 0..1: at
// the start, then about ten times a second, and at the end. The share grows
// roughly in proportion to the time spent.
using TFortschritt = std::function<void(double anteil)>;

// Thrown by Loesen when it was asked to stop.
class TAbgebrochen : public std::runtime_error {
public:
    TAbgebrochen() : std::runtime_error("Die Berechnung der Tabelle wurde abgebrochen.") {}
};

// Computes the table from the root on with `faeden` threads (0: one per
// core). Once *abbrechen is set, it stops within a fraction of a second and
// throws TAbgebrochen; no thread is left running. An exception thrown by
// `fortschritt` stops it the same way and is thrown on.
TWertTabelle Loesen(const TWurzel& wurzel, int faeden = 0, const TFortschritt& fortschritt = {},
                    const std::atomic<bool>* abbrechen = nullptr);

} // namespace strategie
