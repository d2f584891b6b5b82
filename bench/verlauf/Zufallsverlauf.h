// A generated history for the benchmarks: games of four players at random
// or greedy play, with figures as an analysis might give them.
#pragma once

#include "Verlauf.h"
#include "strategie/Partien.h"

#include <random>
#include <string>
#include <vector>

inline const std::vector<std::string> VierNamen = {"Anna", "Bernd", "Clara", "Dieter"};

// A game of the four at random, with figures as an analysis might give them.
inline verlauf::TNeuePartie Zufallspartie(std::uint64_t saat, int nummer) {
    TPartieSpieler spieler(nullptr, saat);
    verlauf::TNeuePartie n;
    n.Partie = spieler.Spielen(
        {TSpielweise::Gierig, TSpielweise::Zufall, TSpielweise::Gierig, TSpielweise::Zufall});
    std::mt19937_64 zufall(saat);
    std::uniform_real_distribution<double> kosten(0.0, 3.0), glueck(-40.0, 40.0);
    for (std::size_t i = 0; i < 4; ++i) {
        n.Partie.Spieler[i].Name = VierNamen[i];
        n.Partie.Spieler[i].Art = strategie::TSpielerArt::Mensch;
        verlauf::TZahlen z;
        z.Glueck = glueck(zufall);
        for (const auto& zug : n.Partie.Zuege) {
            if (zug.Platz != static_cast<int>(i) + 1)
                continue;
            for (std::size_t w = 0; w < zug.Wuerfe.size(); ++w) {
                const double k = kosten(zufall);
                z.Fehler += k;
                ++z.Entscheidungen;
                z.Kosten[static_cast<std::size_t>(zug.Slot)] += k;
                ++z.Zaehler[static_cast<std::size_t>(zug.Slot)];
            }
        }
        n.Zahlen.push_back(z);
    }
    n.Zeit = verlauf::Zeitstempel(1'700'000'000 + 3600 * static_cast<std::time_t>(nummer));
    return n;
}

// `partien` such games in the file, its journal folded in.
inline void ErzeugenZufallsverlauf(const std::string& pfad, int partien) {
    verlauf::TVerlauf v(pfad, verlauf::TVerlauf::TModus::Schreiben);
    for (int i = 0; i < partien; ++i)
        v.Hinzufuegen(Zufallspartie(static_cast<std::uint64_t>(i), i));
    v.Datenbank().Ausfuehren("PRAGMA wal_checkpoint(TRUNCATE)", "");
}
