// The chance to win along a recorded game: after every decision each
// player's Siegchance (Siegchance.h: from there on everyone plays like
// Stark), and what the decision cost its player in chance to win against the
// best move by expected points. The chance is linear in each player's
// distribution, so after kept dice it is the mean over the fresh dice.
#pragma once

#include "Auswertung.h"
#include "Partie.h"
#include "Siegchance.h"

#include <cstddef>
#include <vector>

namespace strategie {

struct TSiegSchritt {
    std::size_t Spieler = 0;      // Auswertung.Spieler[Spieler]
    std::size_t Entscheidung = 0; // .Entscheidungen[Entscheidung]
    std::vector<double> Chancen;  // each player's chance after the decision, by player
    // the decider's chance after the best move by expected points minus the
    // one after the move made (negative when the move made wins more often)
    double Kosten = 0;
};

struct TSiegverlauf {
    std::vector<double> Anfang; // where the first listed decision's turn begins
    std::vector<double> Ende;   // where the record ends
    std::vector<TSiegSchritt> Schritte;
    // decisions left out: undecided, or a position the tables do not hold
    int Ausgelassen = 0;
};

// `auswertung` is AuswertenPartie's of `partie`; the tables must be of the
// same rules. Players whose positions the tables do not hold leave the
// decisions out at which they stand there (and Anfang or Ende empty).
TSiegverlauf VerfolgenSiegchance(const TPartie& partie, const TAuswertung& auswertung,
                                 const TSiegTabellen& tabellen);

} // namespace strategie
