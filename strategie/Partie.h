// The record of a game: who played (seat, name, human or computer level) and
// every decision of every player in the order of play: each throw with the
// dice thrown and the dice before and after it, and the row booked with its
// points. TAufzeichnung builds it while a game runs; the record is written to
// and read from a small JSON file (its format is described in Partie.md).
#pragma once

#include "Spielerart.h"
#include "regeln.h"
#include "stellung.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace strategie {

struct TTeilnehmer {
    int Platz = 1;    // seat 1..4
    std::string Name; // UTF-8
    TSpielerArt Art = TSpielerArt::Mensch;
    // Moves the player took back in the game (a human only). The record
    // keeps what finally stood: a move taken back leaves no trace but this.
    int Zurueckgenommen = 0;
    friend bool operator==(const TTeilnehmer&, const TTeilnehmer&) = default;
};

// The dice 0..5 (regeln.h); in the file they are numbered 1..6.
using ::TWuerfelAugen;
using ::TWuerfelMarken;

struct TWurf {
    TWuerfelMarken Geworfen{}; // all six at the first throw of a turn
    TWuerfelAugen Vorher{};    // the dice before it; all 0 before the first throw
    TWuerfelAugen Nachher{};   // the dice after it
    friend bool operator==(const TWurf&, const TWurf&) = default;
};

// One turn of one player: one to three throws, then the booking.
struct TPartieZug {
    int Platz = 1;     // the seat on turn
    int Durchgang = 1; // round 1..20
    std::vector<TWurf> Wuerfe;
    int Slot = 0; // the row booked (1..6, 9..22); 0: the record ends before the booking
    int Punkte = 0;
    friend bool operator==(const TPartieZug&, const TPartieZug&) = default;
};

struct TPartie {
    std::vector<TTeilnehmer> Spieler; // by seat
    std::vector<TPartieZug> Zuege;    // in the order of play
    friend bool operator==(const TPartie&, const TPartie&) = default;
};

inline constexpr int PartieDurchgaenge = Durchgaenge;
inline constexpr int PartieNamenZeichen = 60; // characters of a name, as the game holds them
inline constexpr int PartieFormat = 1;        // the file format's version
inline constexpr std::size_t PartieGroesse = 1 << 20; // bytes a record file may have

// A record that breaks the rules of the game or a file that holds none: the
// text says what and where, in German.
class TPartieFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks a record against the rules of the game: the seats and names, then
// a replay of every turn through the moves of the rules (spielzug.h) in the
// order of turns they give; a move they refuse is refused with their reason.
// Beside that the record must agree with itself: the dice before a throw are
// those after the previous one, the dice not thrown stay as they were, the
// points of a booking are those the rules give. Only the last turn may lack
// its booking. Throws TPartieFehler.
void PruefenPartie(const TPartie& partie);

// True when every player has booked all 20 rows.
bool Beendet(const TPartie& partie);
// Points of seat `platz` in the record, bonus included when it is reached.
int Endstand(const TPartie& partie, int platz);

// Empty when `name` can be a player's name in the game (1 to 60 characters
// that Windows-1252 can hold, no control characters), else why not.
std::string NamensFehler(std::string_view name);

// The record as JSON text and back (in PartieJson.cpp); the reader checks
// everything PruefenPartie checks, and refuses anything else in the text.
std::string PartieAlsJson(const TPartie& partie);
TPartie PartieAusJson(std::string_view text);

// The file: written the safe way (NeueDatei.h: a temporary name, flushed,
// renamed, leftovers of killed saves cleared; nothing left on failure); read
// only from a regular file of at most PartieGroesse bytes (never waits on a
// FIFO or a device). Both throw TPartieFehler naming the file.
void SpeichernPartie(const TPartie& partie, const std::string& pfad);
TPartie LadenPartie(const std::string& pfad);

// Builds the record of the game the game core runs (set it with
// SetzenBeobachter). The names come from the game (Windows-1252, stored as
// UTF-8); the kind of each seat is told beforehand (human by default). A new
// game starts a new record.
class TAufzeichnung : public TSpielbeobachter {
public:
    void SetzenArt(int platz, TSpielerArt art);
    const TPartie& Partie() const { return partie_; }
    // False when a call did not fit the course of a game (the record then
    // stops growing and stays as it was until the next game).
    bool Intakt() const { return intakt_; }

    void SpielBegonnen(const TStellung& stellung) override;
    void WurfBeginnt(const TStellung& vorher) override;
    void WurfGemacht(const TStellung& nachher) override;
    void ZeileGebucht(const TStellung& vorher, int slot, int punkte) override;
    void SpielBeendet() override;
    // Counts the move for its player; a booking taken back is cleared from
    // his turn, and the turn the game opened after it is dropped.
    void Zurueckgenommen(const TStellung& jetzt, bool buchung) override;

private:
    template <class F> void Sicher(F&& f);
    std::array<TSpielerArt, 4> arten_{};
    TPartie partie_;
    bool intakt_ = false;
};

// Windows-1252 text (the game's names) as UTF-8.
std::string Utf8AusWindows1252(std::string_view text);

} // namespace strategie
