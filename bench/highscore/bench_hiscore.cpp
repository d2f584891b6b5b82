// Loading and saving a full list of 25 entries, in a temporary directory of
// its own; and reading one very long line, which must cost time in
// proportion to its length.
#include "Arbeitsverzeichnis.h"
#include "HiScore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void FuellenListe() {
    for (int k = 1; k <= HighscorePlaetze; ++k)
        Highscoreliste[k] =
            THighscoreEintrag{700 - 7 * k, 0, "Spieler Nummer " + std::to_string(k), "14.12.26"};
    BerechnenPlaetze();
}

void BM_LadenUndSpeichern(benchmark::State& state) {
    const TArbeitsverzeichnis verzeichnis;
    FuellenListe();
    SpeichernHighscore();
    for (auto _ : state) {
        LadenHighscore();
        SpeichernHighscore();
    }
    benchmark::DoNotOptimize(Highscoreliste);
}
BENCHMARK(BM_LadenUndSpeichern)->Unit(benchmark::kMicrosecond);

void BM_Laden(benchmark::State& state) {
    const TArbeitsverzeichnis verzeichnis;
    FuellenListe();
    SpeichernHighscore();
    for (auto _ : state)
        LadenHighscore();
    benchmark::DoNotOptimize(Highscoreliste);
}
BENCHMARK(BM_Laden)->Unit(benchmark::kMicrosecond);

// Loading and saving without the disk: reading the bytes and building them.
void BM_LesenUndErstellen(benchmark::State& state) {
    FuellenListe();
    std::string text = ErstellenHighscoreText();
    for (auto _ : state) {
        LesenHighscore(text);
        text = ErstellenHighscoreText();
    }
    benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_LesenUndErstellen)->Unit(benchmark::kMicrosecond);

void BM_LadenLangeZeile(benchmark::State& state) {
    const TArbeitsverzeichnis verzeichnis;
    const auto laenge = static_cast<std::size_t>(state.range(0));
    {
        std::ofstream aus(HighscoreDatei, std::ios::binary);
        aus << "1 ;; " << std::string(laenge, 'N') << " ;; " << std::string(laenge / 2, ';')
            << "\r\n";
    }
    for (auto _ : state)
        LadenHighscore();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(laenge + laenge / 2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LadenLangeZeile)
    ->RangeMultiplier(8)
    ->Range(1 << 12, 1 << 24)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
