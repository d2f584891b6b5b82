// One decision of a computer player of each level, from a loaded table: the
// whole game's table when KNOBIX_TABELLE names one, an endgame otherwise.
// The game asks for one after every throw; it must take well under 1 ms.
#include "BenchTabelle.h"
#include "Computer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

using namespace strategie;

namespace {

const TWertTabelle& Tabelle() {
    return BenchTabelle();
}

// The table's root after the first throw 1 3 3 5 6 6, the first five marked.
TStellung Stellung(const TWertTabelle& tabelle) {
    const TZustand& z = tabelle.Wurzel().Zustand;
    TStellung s;
    s.ImZug = true;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (!z.Frei(j))
            s.Gebucht |= 1u << SlotVonZeile(j);
    s.ObenSumme = z.Summe;
    s.Wurf = 1;
    const int augen[] = {1, 3, 3, 5, 6, 6};
    for (int i = 1; i <= 6; ++i) {
        s.Augen[i] = augen[i - 1];
        s.Markiert[i] = i < 6;
    }
    return s;
}

// Arg: the level (as TSpielerArt: 1 Leicht, 2 Mittel, 3 Stark).
void BM_Computerzug(benchmark::State& state) {
    const auto stufe = static_cast<TSpielerArt>(state.range(0));
    const TWertTabelle& tabelle = Tabelle();
    const TStellung s = Stellung(tabelle);
    std::mt19937_64 zufall(1);
    for (auto _ : state) {
        const TComputerZug zug = EntscheidenComputer(stufe, &tabelle, s, zufall);
        benchmark::DoNotOptimize(zug);
    }
}
BENCHMARK(BM_Computerzug)
    ->ArgName("stufe")
    ->Arg(static_cast<int>(TSpielerArt::Leicht))
    ->Arg(static_cast<int>(TSpielerArt::Mittel))
    ->Arg(static_cast<int>(TSpielerArt::Stark))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
