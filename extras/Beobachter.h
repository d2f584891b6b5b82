// The game core tells one observer of its decisions; in the extras mode
// several follow a game (the computer players, a coach, a game record).
// This passes every call on to each registered observer, in the order they
// registered. The same rules hold as for the core's observer: no throwing,
// no operation of the game called from inside a call.
#pragma once

#include "stellung.h"

// Registers an observer (once; a second call does nothing).
void AnmeldenBeobachter(TSpielbeobachter* beobachter);
// Removes it; safe from inside a call.
void AbmeldenBeobachter(TSpielbeobachter* beobachter);
