// Scoring all 20 rows for all 462 distinct throws.
#include "AlleWuerfe.h"
#include "spiel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
void BM_AlleZeilenAlleWuerfe(benchmark::State& state) {
    // The throws are built once, outside the timed loop, so only the scoring is measured.
    const std::vector<TAnzahl> wuerfe = AlleWuerfe();
    for (auto _ : state) {
        std::int64_t summe = 0;
        for (const TAnzahl& a : wuerfe)
            for (int s = 1; s <= 22; ++s)
                if (IstBuchbar(s))
                    summe += PunkteSlot(a, s);
        // Using the sum keeps the compiler from dropping the scoring as dead code.
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * 462 * 20);
}
BENCHMARK(BM_AlleZeilenAlleWuerfe);

void BM_BewertenInDenBlock(benchmark::State& state) {
    const std::vector<TAnzahl> wuerfe = AlleWuerfe();
    for (auto _ : state) {
        for (const TAnzahl& a : wuerfe) {
            // Each face f is written into Wuerfel from index 1 as often as a[f] counts it; e.g.
            // a[2]=3 and a[5]=1 give Wuerfel[1..4] = 2,2,2,5.
            int i = 1;
            for (int f = 1; f <= 6; ++f)
                for (int k = 0; k < a[f]; ++k)
                    Wuerfel[i++] = f;
            for (int s = 1; s <= 6; ++s)
                BewertenAugen(1, s);
            for (int s = 9; s <= 22; ++s)
                BewertenZeile(1, s);
            BerechnenSummen(1);
        }
        benchmark::DoNotOptimize(Spielblock);
    }
    // Items are reported as 462 throws times 20 rows per iteration.
    state.SetItemsProcessed(state.iterations() * 462 * 20);
}
BENCHMARK(BM_BewertenInDenBlock);
} // namespace

BENCHMARK_MAIN();
