// The history with 10,000 games of four players (a generated database):
// what the window "Verlauf" reads when it opens (the names, the first
// player's summary and his games), switching to another player, and keeping
// one more game (WAL with synchronous=NORMAL as in the game: a commit
// writes the journal; the checkpoints, every 1000 pages, flush the file to
// the disk, and their share of the time is in the mean). The counter
// "MB" is the file's size with 10,000 games. Goals: opening <= 200 ms,
// switching <= 100 ms, one game <= 20 ms, the file <= 100 MB.
#include "Arbeitsverzeichnis.h"
#include "Verlauf.h"
#include "strategie/Partien.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

constexpr int Partien = 10'000;
const std::vector<std::string> Namen = {"Anna", "Bernd", "Clara", "Dieter"};
const char* const Datei = "verlauf.sqlite";

// A game of the four at random, with figures as an analysis might give them.
verlauf::TNeuePartie Zufallspartie(std::uint64_t saat, int nummer) {
    TPartieSpieler spieler(nullptr, saat);
    verlauf::TNeuePartie n;
    n.Partie = spieler.Spielen(
        {TSpielweise::Gierig, TSpielweise::Zufall, TSpielweise::Gierig, TSpielweise::Zufall});
    std::mt19937_64 zufall(saat);
    std::uniform_real_distribution<double> kosten(0.0, 3.0), glueck(-40.0, 40.0);
    for (std::size_t i = 0; i < 4; ++i) {
        n.Partie.Spieler[i].Name = Namen[i];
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

// The database, made once per run in a temporary folder.
class TDatenbank {
public:
    TDatenbank() {
        verlauf::TVerlauf v(Datei, verlauf::TVerlauf::TModus::Schreiben);
        for (int i = 0; i < Partien; ++i)
            v.Hinzufuegen(Zufallspartie(static_cast<std::uint64_t>(i), i));
        v.Datenbank().Ausfuehren("PRAGMA wal_checkpoint(TRUNCATE)", "");
        groesse_ = static_cast<double>(std::filesystem::file_size(Datei));
    }
    double Megabytes() const { return groesse_ / 1e6; }

private:
    TArbeitsverzeichnis ordner_;
    double groesse_ = 0;
};

const TDatenbank& Db() {
    static const TDatenbank db;
    return db;
}

void BM_FensterOeffnen(benchmark::State& state) {
    state.counters["MB"] = Db().Megabytes();
    for (auto _ : state) {
        verlauf::TVerlauf v(Datei, verlauf::TVerlauf::TModus::Schreiben);
        const auto namen = v.Namen(false);
        benchmark::DoNotOptimize(v.Uebersicht(namen.front(), false));
        benchmark::DoNotOptimize(v.Partien(namen.front(), false));
    }
}
BENCHMARK(BM_FensterOeffnen)->Unit(benchmark::kMillisecond);

void BM_SpielerWechseln(benchmark::State& state) {
    Db();
    verlauf::TVerlauf v(Datei, verlauf::TVerlauf::TModus::Schreiben);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& name = Namen[++i % Namen.size()];
        benchmark::DoNotOptimize(v.Uebersicht(name, false));
        benchmark::DoNotOptimize(v.Partien(name, false));
    }
}
BENCHMARK(BM_SpielerWechseln)->Unit(benchmark::kMillisecond);

void BM_PartieHinzufuegen(benchmark::State& state) {
    Db();
    verlauf::TVerlauf v(Datei, verlauf::TVerlauf::TModus::Schreiben);
    std::vector<verlauf::TNeuePartie> neu;
    for (int i = 0; i < 300; ++i)
        neu.push_back(Zufallspartie(1'000'000 + static_cast<std::uint64_t>(i), Partien + i));
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == neu.size()) {
            state.PauseTiming();
            v.Datenbank().Ausfuehren("DELETE FROM partie WHERE id > 10000", "");
            i = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(v.Hinzufuegen(neu[i++]));
    }
}
BENCHMARK(BM_PartieHinzufuegen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
