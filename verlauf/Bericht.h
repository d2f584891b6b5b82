// The history on the command line: `knobix-analyse verlauf [DATEI]` prints
// each player's summary, opening the database read-only.
#pragma once

#include "Verlauf.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace verlauf {

// Name of a row by its slot, as the score pad shows it (UTF-8).
std::string Zeilenname(int slot);

// Every player's summary as text (humans, or every seat).
void Bericht(const TVerlauf& verlauf, bool mitComputern, std::ostream& aus);

// The command: argumente after "verlauf": [DATEI] [--mit-computern]. The
// exit status as knobix-analyse gives it (0, 1 a file, 2 the arguments).
int Befehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler);

} // namespace verlauf
