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
#include "Zufallsverlauf.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

constexpr int Partien = 10'000;
const char* const Datei = "verlauf.sqlite";

// The database, made once per run in a temporary folder.
class TDatenbank {
public:
    TDatenbank() {
        ErzeugenZufallsverlauf(Datei, Partien);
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
        const std::string& name = VierNamen[++i % VierNamen.size()];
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
