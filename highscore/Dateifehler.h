// How a failure of "Hi_Score.dat" reaches the player: an EAusgabeFehler
// whose German message names the file and the reason.
#pragma once

#include "HiScore.h"
#include "Systemfehler.h"

#include <string>

[[noreturn]] inline void Lesefehler(const std::string& datei, int fehler) {
    throw EAusgabeFehler(datei + " kann nicht gelesen werden: " + SystemfehlerText(fehler) + ".");
}

// The list on disk is left as it was; the new entry stays in memory.
[[noreturn]] inline void Schreibfehler(const std::string& datei, int fehler) {
    throw EAusgabeFehler(datei + " kann nicht geschrieben werden: " + SystemfehlerText(fehler) +
                         ". Die Datei bleibt, wie sie war; der neue Eintrag gilt, bis Knobix "
                         "beendet wird.");
}
