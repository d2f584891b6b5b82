// Reading and writing a game record as JSON: a whole game of four players
// (about 17 KB), and a text of many names in one object, which the reader
// must check for names given twice without slowing down as they grow.
#include "Partie.h"
#include "spiel.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace strategie;

namespace {

// A whole game of four players: two throws a turn, the rows in order.
TPartie GanzePartie() {
    TPartie p;
    for (int platz = 1; platz <= 4; ++platz)
        p.Spieler.push_back({platz, "Spieler " + std::to_string(platz), TSpielerArt::Mensch});
    std::mt19937 zufall(1);
    std::uniform_int_distribution<int> wuerfel(1, 6);
    for (int d = 1; d <= PartieDurchgaenge; ++d) {
        const int slot = d <= 6 ? d : d + 2; // 1 - 6, 9 - 22
        for (int platz = 1; platz <= 4; ++platz) {
            TPartieZug z{platz, d, {}, slot, 0};
            TWurf erster;
            erster.Geworfen.fill(true);
            for (int& a : erster.Nachher)
                a = wuerfel(zufall);
            TWurf zweiter{{true, true, true, false, false, false}, erster.Nachher, erster.Nachher};
            for (std::size_t i = 0; i < 3; ++i)
                zweiter.Nachher[i] = wuerfel(zufall);
            const TWuerfelAugen& a = zweiter.Nachher;
            z.Punkte = PunkteSlot(ZaehlenAugen({{a[0], a[1], a[2], a[3], a[4], a[5]}}), slot);
            z.Wuerfe = {erster, zweiter};
            p.Zuege.push_back(z);
        }
    }
    PruefenPartie(p);
    return p;
}

void BM_PartieLesen(benchmark::State& state) {
    const std::string text = PartieAlsJson(GanzePartie());
    for (auto _ : state)
        benchmark::DoNotOptimize(PartieAusJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PartieLesen)->Unit(benchmark::kMicrosecond);

void BM_PartieSchreiben(benchmark::State& state) {
    const TPartie p = GanzePartie();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartieAlsJson(p));
}
BENCHMARK(BM_PartieSchreiben)->Unit(benchmark::kMicrosecond);

// {"n0": 0, "n1": 0, ...}: refused as no record once it is read whole.
void BM_VieleNamen(benchmark::State& state) {
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"n" : "\"n") + std::to_string(i) + "\":0";
    text += "}";
    for (auto _ : state)
        try {
            PartieAusJson(text);
        } catch (const TPartieFehler&) {
        }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VieleNamen)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
