// The analysis of a recorded game against the table of optimal play, player
// by player:
//
// - the expected final total after every decision: the points booked plus
//   what the table expects from the rest of the game (bonus included);
// - skill: each decision's cost, the value of the best move minus the value
//   of the move made (expected points, never negative), labelled by its size;
// - luck: each throw's value, the value of the best move after it minus the
//   value the player stood at before it (the dice kept, or the whole turn
//   before its first throw).
//
// The two add up: the final total is the start value plus the luck minus
// the cost, for every game (what one decision leaves is what the next throw
// starts from, and the last booking's value is the points and the bonus).
#pragma once

#include "Partie.h"
#include "Tabelle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace strategie {

// The label of a decision by its cost in expected points. Under half a point
// a player cannot tell the moves apart in play; from 2 points a move costs
// more than a whole die's face in Chance; from 8 points it costs about a
// tenth of a game's spread (76 points) at one stroke.
enum class TUrteil : std::uint8_t { Gut, Ungenau, Fehler, Grob };
inline constexpr double SchwelleUngenau = 0.5;
inline constexpr double SchwelleFehler = 2.0;
inline constexpr double SchwelleGrob = 8.0;
TUrteil Beurteilen(double kosten);
// "ungenau", "Fehler", "grober Fehler" ("" for Gut).
const char* UrteilText(TUrteil urteil);

// A move after a throw: book a row, or keep some dice and throw the others.
struct TWahl {
    bool Buchen = false;
    int Slot = 0; // Buchen: the row and its points
    int Punkte = 0;
    TWuerfelMarken Werfen{}; // not Buchen: the dice thrown again
    int Menge = -1;          // not Buchen: the multiset of dice kept
    double Erwartet = 0;     // expected final total after the move
};

// The move in words (UTF-8), e.g. "„Sechsen“ buchen (24 Punkte)" or
// "3 3 behalten, 4 Würfel neu werfen".
std::string WahlText(const TWahl& wahl);

struct TEntscheidung {
    std::size_t Zug = 0; // the turn in the record
    int Durchgang = 0;
    int Wurf = 0;          // the throw the decision follows, 1..3
    TWuerfelAugen Augen{}; // the dice after it
    double Glueck = 0;     // what that throw brought
    bool Offen = false;    // the record ends before the decision
    TWahl Gewaehlt, Beste; // the move made (not when Offen) and the best one
    double Kosten = 0;     // Beste.Erwartet - Gewaehlt.Erwartet, >= 0
    TUrteil Urteil = TUrteil::Gut;
    double Erwartet = 0; // expected final total after the decision (after the throw when Offen)
};

struct TSpielerAuswertung {
    TTeilnehmer Spieler;
    // Turns before the table's root (an endgame table) are not analysed;
    // when the table holds none of the player's states, not even where he
    // stands now, the player is not analysed at all. A player without a turn
    // stands at the empty pad, which the whole game's table holds.
    bool Ausgewertet = false;
    int Uebersprungen = 0;
    double Start = 0;            // expected final total before the first analysed turn
    bool Fertig = false;         // all 20 rows booked
    double Endstand = 0;         // the final total when Fertig, else the expected one now
    double Fehler = 0;           // the sum of the costs
    double Glueck = 0;           // the sum of the luck
    std::array<int, 4> Anzahl{}; // decisions per TUrteil
    std::vector<TEntscheidung> Entscheidungen;
    // up to three decisions with a Sichtbar cost, costliest first
    std::vector<std::size_t> Teuerste;
};

struct TAuswertung {
    std::vector<TSpielerAuswertung> Spieler; // in the order of the record
};

// Figures are shown with two decimals.
inline constexpr int Stellen = 2;
// True when a cost shows as more than 0.00: only then is the best move
// better by what the reader sees.
bool Sichtbar(double kosten);

// Up to three decisions with a Sichtbar cost, costliest first (the earlier
// of two equal ones first).
std::vector<std::size_t> Teuerste(const std::vector<TEntscheidung>& entscheidungen);

// The identity final total = start + luck - cost as it is printed, in
// hundredths of a point: the final total, the start and the cost each
// rounded, the luck what is left, so that the printed numbers add up.
struct TGleichung {
    std::int64_t Start = 0, Glueck = 0, Fehler = 0, Endstand = 0;
};
TGleichung Gleichung(const TSpielerAuswertung& spieler);

// The record must be valid (PruefenPartie; throws TPartieFehler otherwise).
TAuswertung AuswertenPartie(const TPartie& partie, const TWertTabelle& tabelle);

// The decisions made (not Offen), and the mean cost of one (0 without any).
int Entschieden(const TSpielerAuswertung& spieler);
double MittlererVerlust(const TSpielerAuswertung& spieler);

// Every decision of the game in the order of play, as (player, decision):
// Spieler[first].Entscheidungen[second].
std::vector<std::pair<std::size_t, std::size_t>> Spielfolge(const TAuswertung& auswertung);

// The move in a few words for a listing (UTF-8): "behalten 356" (the dice
// kept, as "rat" takes dice), "alle neu", or the row without its note and the
// points, e.g. "Große Straße 21".
std::string WahlKurz(const TWahl& wahl);

// The chart's series of one player: the start value, then the expected final
// total after each decision (Entscheidungen[i] is point i + 1).
std::vector<double> Verlauf(const TSpielerAuswertung& spieler);

} // namespace strategie
