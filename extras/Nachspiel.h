// A recorded game, decision by decision, as the main window showed it: the
// record is played again through the game's own operations on a game of its
// own (AbseitsSpielen), the running game untouched, and at each decision the
// window's picture and the position are kept: the dice the player marked to
// throw again, or the row he chose to book, as he had them when he went on.
#pragma once

#include "Partie.h"
#include "ablauf.h"
#include "stellung.h"

#include <cstddef>
#include <vector>

struct TNachspielSchritt {
    TSpielbild Bild;     // what the main window showed
    TStellung Stellung;  // after the throw, with the player's marks or chosen row
    std::size_t Zug = 0; // the turn in the record
    int Wurf = 0;        // the throw the decision follows, 1..3; 0: the game's end
    bool Offen = false;  // the record ends after this throw, before the decision
};

// The decisions of a record in the order of play, and the end of the game
// when it was played to its end. The record must keep the rules
// (PruefenPartie): throws strategie::TPartieFehler otherwise.
std::vector<TNachspielSchritt> Nachspielen(const strategie::TPartie& partie);
