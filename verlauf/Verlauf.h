// The history of the extras mode: every game kept in an SQLite database
// ($XDG_DATA_HOME/knobix/verlauf.sqlite), with its record, each seat's name,
// kind and final total, and each seat's figures from the analysis against
// the table of optimal play once they are known. No Qt: the game and
// knobix-analyse both read it.
//
// The schema (PRAGMA user_version = SchemaVersion):
//
//   partie        one row a game: zeit (local time "YYYY-MM-DD HH:MM:SS"),
//                 pruefsumme (SHA-256 of the record's JSON text, UNIQUE: a
//                 game is kept once), abgebrochen (broken off before its end)
//   akte          the record of a game as "Partie speichern…" writes it
//                 (strategie/Partie.md), compressed with zlib
//   sitz          one row a seat: platz, name, art ("mensch", "leicht",
//                 "mittel", "stark"; from version 3 "sieger"), endstand
//                 (bonus included), bonus
//                 (reached); from version 2 the analysis: auswertung (0 not
//                 yet, 1 done, 2 the table covers none of his decisions),
//                 fehler, glueck (expected points), entscheidungen and their
//                 count by label (ungenau, fehlerzahl, grob)
//   zeilenkosten  (version 2) per seat and row: the costs of his decisions
//                 summed by the row they led to (the row booked, or for the
//                 dice kept the row booked at the end of that turn) and their
//                 number
//   spielerzeilen (version 2) the same summed per name, kind and row over
//                 all games, kept by triggers on zeilenkosten, so that a
//                 player's costliest rows are read without a scan of his
//                 games
//
// Foreign keys are on; WAL journal with synchronous=NORMAL: a commit is on
// the disk at the next checkpoint, and a kill or a crash at any moment loses
// at most the games after it, never the file. Each game is one transaction
// (an import writes a batch of games in one).
#pragma once

#include "Partie.h"
#include "Sqlite.h"
#include "Tabelle.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verlauf {

inline constexpr int SchemaVersion = 3;

// How often optimal play reaches the bonus: 72.07 % of 100,000 simulated
// games (strategie/README.md, "Results").
inline constexpr double OptimaleBonusquote = 0.7207;

// The figures of one seat from the analysis.
struct TZahlen {
    double Fehler = 0, Glueck = 0;
    int Entscheidungen = 0;
    std::array<int, 3> Anzahl{}; // ungenau, Fehler, grober Fehler
    // by slot (1..6, 9..22): the summed costs of the decisions that led to
    // the row, and how many there were
    std::array<double, 23> Kosten{};
    std::array<int, 23> Zaehler{};
};

// Every seat's figures, in the order of the record's seats; nullopt for a
// seat the table covers none of (an endgame table). The record must be valid.
std::vector<std::optional<TZahlen>> Zahlen(const strategie::TPartie& partie,
                                           const strategie::TWertTabelle& tabelle);

// A game to keep.
struct TNeuePartie {
    strategie::TPartie Partie;
    std::string Zeit; // "YYYY-MM-DD HH:MM:SS", local time
    bool Abgebrochen = false;
    // empty: not analysed yet; else one entry per seat
    std::vector<std::optional<TZahlen>> Zahlen;
};

// A game's record that cannot be read: damaged, or no game. That game's
// fault alone: the file and every other game stay as they are.
class TAktenFehler : public TVerlaufFehler {
public:
    explicit TAktenFehler(const std::string& text) : TVerlaufFehler(text, 0) {}
};

// A record's JSON text as the table akte keeps it (zlib), and back (at most
// strategie::PartieGroesse bytes come out, whatever the file holds; a
// damaged one throws TAktenFehler).
std::string Packen(const std::string& text);
std::string Entpacken(const std::string& gepackt);

// "YYYY-MM-DD HH:MM:SS" of a moment, local time.
std::string Zeitstempel(std::time_t zeit);

// A row that cost a player most: its slot, his mean cost per decision that
// led to it, and their number.
struct TZeilenkosten {
    int Slot = 0;
    double Mittel = 0;
    std::int64_t Entscheidungen = 0;
};

// A player's summary. Totals, bonus and figures per game count his
// finished games only; the rows count every analysed decision.
struct TUebersicht {
    int Partien = 0;     // finished
    int Abgebrochen = 0; // broken off
    // his results in finished games: one a seat, so more than Partien when
    // he sat at two seats of one game (totals and bonus count these)
    int Ergebnisse = 0;
    double Mittel = 0;
    int Bestes = 0;
    double MittelLetzte = 0; // of the last LetzteZahl finished games
    int Letzte = 0;          // how many those are
    int MitBonus = 0;
    int Ausgewertet = 0; // finished games with figures
    double FehlerJePartie = 0, GlueckJePartie = 0, VerlustJeEntscheidung = 0;
    std::vector<TZeilenkosten> Zeilen; // costliest first
};
inline constexpr int LetzteZahl = 20;

// One of a player's games, for his list.
struct TPartiezeile {
    std::int64_t Id = 0;
    std::string Zeit;
    int Platz = 0;
    int Endstand = 0;
    bool Abgebrochen = false;
    bool Ausgewertet = false;
    double Fehler = 0, Glueck = 0;
    std::string Gegner; // the other seats' names, ", " between them
};

class TVerlauf {
public:
    enum class TModus { Schreiben, Lesen };

    // Opens the database. Schreiben: creates it when missing and brings its
    // schema up to SchemaVersion (one transaction, its version read inside
    // it, so that another process making or migrating the same file at the
    // same moment is no fault). Lesen: read-only, the file must be there at
    // SchemaVersion or an earlier version this program reads. Nothing is
    // written to a file before it is known to be an empty one or a history
    // of a version this program handles. Throws TVerlaufFehler: Defekt()
    // when the file is no database, a damaged one, or a database of
    // something else. Looks not at the kind of file (Verlaufsdatei.h does).
    // A lock of another process is waited for up to `wartezeitMs`.
    TVerlauf(const std::string& pfad, TModus modus, int wartezeitMs = 3000);

    // Keeps a game in one transaction: its id, or 0 when the same record
    // is kept already (nothing written).
    std::int64_t Hinzufuegen(const TNeuePartie& neu);
    // Keeps games in one transaction: their ids (0 for one kept already).
    std::vector<std::int64_t> Hinzufuegen(const std::vector<TNeuePartie>& neue);
    // Games with seats whose figures are not known yet, oldest first.
    std::vector<std::int64_t> Unausgewertet(std::size_t hoechstens) const;
    // Analyses game `id` with the table and stores its figures.
    void Auswerten(std::int64_t id, const strategie::TWertTabelle& tabelle);

    std::int64_t Anzahl() const;
    // The record's JSON text; throws TVerlaufFehler for an unknown id,
    // TAktenFehler for a damaged record.
    std::string Akte(std::int64_t id) const;

    // The names of the players, humans only or every seat.
    std::vector<std::string> Namen(bool mitComputern) const;
    TUebersicht Uebersicht(const std::string& name, bool mitComputern) const;
    // His games in the order they were played.
    std::vector<TPartiezeile> Partien(const std::string& name, bool mitComputern) const;

    const TDatenbank& Datenbank() const { return db_; }

private:
    void Einrichten();
    std::int64_t Eintragen(const TNeuePartie& neu);
    void EintragenZahlen(std::int64_t id, int platz, const std::optional<TZahlen>& z);
    TDatenbank db_;
};

// Brings the schema of an open database from version `von` to `bis` (for
// the test of the migration: a file of version 1).
void Einrichten(const TDatenbank& db, int von, int bis);

} // namespace verlauf
