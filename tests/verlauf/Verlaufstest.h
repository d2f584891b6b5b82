// What the tests of the history share: recorded games of named players
// with random dice, the endgame table they are analysed with, and a look
// into the database beside the program's own queries.
#pragma once

#include "Loeser.h"
#include "Verlauf.h"
#include "strategie/Partien.h"

#include <cstdint>
#include <string>
#include <vector>

// A whole game of the named seats (each name with its kind), greedy or at
// random, booking the endgame's rows first so that the endgame table
// analyses its last turns; cut after `zuege` turns when given.
inline strategie::TPartie Partie(std::uint64_t saat,
                                 const std::vector<strategie::TTeilnehmer>& sitze,
                                 std::size_t zuege = 1000) {
    std::vector<TSpielweise> weisen;
    for (const auto& s : sitze)
        weisen.push_back(s.Art == strategie::TSpielerArt::Mensch ? TSpielweise::Zufall
                                                                 : TSpielweise::Gierig);
    TPartieSpieler spieler(nullptr, saat);
    strategie::TPartie p = spieler.Spielen(weisen, Vorab(), zuege);
    for (std::size_t i = 0; i < sitze.size(); ++i)
        p.Spieler[i] = sitze[i];
    return p;
}

inline const std::vector<strategie::TTeilnehmer> AnnaGegenComputer = {
    {1, "Anna", strategie::TSpielerArt::Mensch},
    {2, "Comp. leicht", strategie::TSpielerArt::Leicht}};

// The table of the endgame the games above reach.
inline const strategie::TWertTabelle& Endspieltabelle() {
    static const strategie::TWertTabelle tabelle = strategie::Loesen(WurzelNach(Vorab()), 2);
    return tabelle;
}

inline verlauf::TNeuePartie Neu(const strategie::TPartie& p, int minute, bool abgebrochen = false,
                                bool auswerten = false) {
    verlauf::TNeuePartie n;
    n.Partie = p;
    n.Zeit = "2026-12-14 " + std::to_string(10 + minute / 60) + ":" +
             (minute % 60 < 10 ? "0" : "") + std::to_string(minute % 60) + ":00";
    n.Abgebrochen = abgebrochen;
    if (auswerten)
        n.Zahlen = verlauf::Zahlen(p, Endspieltabelle());
    return n;
}

// A text answer of the database (PRAGMA integrity_check, journal_mode …).
inline std::string Antwort(const verlauf::TDatenbank& db, const char* sql) {
    verlauf::TAnweisung a(db, sql);
    return a.Schritt() ? a.Text(0) : std::string();
}
