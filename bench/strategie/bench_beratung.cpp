// The coach's query in a position after each throw, and the analysis of a
// whole recorded game, from a loaded table: the whole game's table when
// KNOBIX_TABELLE names one, an endgame otherwise. The coach answers after
// every throw and every click on a die; a query must take well under 1 ms.
#include "Auswertung.h"
#include "BenchTabelle.h"
#include "Beratung.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <random>

using namespace strategie;

namespace {

const TWertTabelle& Tabelle() {
    return BenchTabelle();
}

// The table's root after throw `wurf` with the dice 1 3 3 5 6 6, the 1 and
// the 5 marked and "Chance" chosen.
TStellung Stellung(const TWertTabelle& tabelle, int wurf) {
    const TZustand& z = tabelle.Wurzel().Zustand;
    TStellung s;
    s.ImZug = true;
    s.Spieler = 1;
    s.Durchgang = z.Gebucht() + 1;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (!z.Frei(j))
            s.Gebucht |= 1u << SlotVonZeile(j);
    s.ObenSumme = z.Summe;
    s.Punkte = tabelle.Wurzel().Punkte;
    s.Wurf = wurf;
    s.Augen = {{1, 3, 3, 5, 6, 6}};
    s.Markiert = {{wurf < 3, false, false, wurf < 3, false, false}};
    s.Zeile = 21;
    return s;
}

void BM_Beraten(benchmark::State& state) {
    const TWertTabelle& tabelle = Tabelle();
    const TStellung s = Stellung(tabelle, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const TBeratung b = Beraten(tabelle, s);
        benchmark::DoNotOptimize(b.Jetzt);
    }
}
BENCHMARK(BM_Beraten)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A game of two players: the rows of the table's root first, then the free
// ones, each booked after one throw of random dice.
TPartie Partie(const TWertTabelle& tabelle) {
    std::mt19937 zufall(7);
    const auto wuerfel = [&] { return std::uniform_int_distribution<int>(1, 6)(zufall); };
    TPartie p;
    p.Spieler = {{1, "Anna", TSpielerArt::Mensch}, {2, "Bert", TSpielerArt::Mensch}};
    std::vector<int> vorab, frei;
    for (int j = 0; j < ZeilenZahl; ++j)
        (tabelle.Wurzel().Zustand.Frei(j) ? frei : vorab).push_back(j);
    for (int d = 1; d <= PartieDurchgaenge; ++d)
        for (int s = 0; s < 2; ++s) {
            TPartieZug zug{s + 1, d, {}, 0, 0};
            TWurf wurf;
            wurf.Geworfen.fill(true);
            for (int& a : wurf.Nachher)
                a = wuerfel();
            zug.Wuerfe.push_back(wurf);
            const std::size_t k = static_cast<std::size_t>(d - 1);
            const int j = k < vorab.size() ? vorab[k] : frei[k - vorab.size()];
            zug.Slot = SlotVonZeile(j);
            zug.Punkte =
                PunkteSlot(ZaehlenAugen({{wurf.Nachher[0], wurf.Nachher[1], wurf.Nachher[2],
                                          wurf.Nachher[3], wurf.Nachher[4], wurf.Nachher[5]}}),
                           zug.Slot);
            p.Zuege.push_back(zug);
        }
    return p;
}

void BM_AuswertenPartie(benchmark::State& state) {
    const TWertTabelle& tabelle = Tabelle();
    const TPartie p = Partie(tabelle);
    for (auto _ : state) {
        const TAuswertung a = AuswertenPartie(p, tabelle);
        benchmark::DoNotOptimize(a.Spieler.front().Fehler);
    }
}
BENCHMARK(BM_AuswertenPartie)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
