// The engine's pieces on their own: one turn of eight upper sums (the
// solver's step), an endgame table, and a piece of advice from a table.
#include "Berater.h"
#include "Loeser.h"
#include "Zug.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace strategie;

namespace {

// An endgame with nine free rows: three upper and six lower ones.
TWurzel Endspiel() {
    TWurzel w;
    w.Zustand.Oben = 0b001011; // ones, twos, fours booked
    w.Zustand.Summe = 21;
    w.Zustand.Unten = 0b00011100111001; // six lower rows booked
    w.Punkte = 120;
    return w;
}

void BM_ZugAchtSummen(benchmark::State& state) {
    auto e = std::make_unique<TZugEingabe8>();
    e->UntenOffen = static_cast<std::uint16_t>(AlleUnten >> static_cast<int>(state.range(0)));
    e->ObenOffen = AlleOben;
    for (int r = 0; r < UntenZahl; ++r)
        for (int i = 0; i < 8; ++i)
            e->Unten[r][i] = static_cast<double>(100 + r + i);
    for (int u = 0; u < ObenZahl; ++u)
        for (int c = 0; c < GrosseGewinne; ++c)
            for (int i = 0; i < 8; ++i)
                e->Oben[u][c][i] = static_cast<double>(90 + (u + 1) * c + i);
    double w[Spuren];
    for (auto _ : state) {
        WertZug8(*e, w);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_ZugAchtSummen)->Arg(0)->Arg(7)->Arg(13);

void BM_EndspielLoesen(benchmark::State& state) {
    for (auto _ : state) {
        const TWertTabelle t = Loesen(Endspiel(), static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(t.StartWert());
    }
}
BENCHMARK(BM_EndspielLoesen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Advice from a table: the whole game's table when KNOBIX_TABELLE names
// one, the endgame above otherwise.
void BM_Rat(benchmark::State& state) {
    static std::optional<TWertTabelle> tabelle;
    if (!tabelle) {
        const char* pfad = std::getenv("KNOBIX_TABELLE");
        tabelle.emplace(pfad ? Laden(pfad) : Loesen(Endspiel(), 1));
    }
    const TZustand z = tabelle->Wurzel().Zustand;
    const int t = Mengen().Index({1, 0, 2, 0, 1, 2});
    TZugTabelle zug;
    for (auto _ : state) {
        ZugAusTabelle(*tabelle, z, zug);
        const std::vector<TOption> o = Optionen(zug, z, 1, t);
        benchmark::DoNotOptimize(o.front().Wert);
    }
}
BENCHMARK(BM_Rat)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
