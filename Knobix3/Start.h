// What the program sets up before its event loop runs, apart from the
// toolkit: the seven windows and, only in the extras mode, the extras.
#pragma once

#include "Optionen.h"

// Creates the windows hidden (ErzeugenFormulare) and, with --extras, the
// extras around the main window (StartenExtras); with --nachspielen the
// review of the file opens once the event loop runs.
void ErzeugenProgramm(const TOptionen& optionen);
