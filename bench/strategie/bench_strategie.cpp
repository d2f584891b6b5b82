// The engine's pieces on their own: one turn of eight upper sums (the
// solver's step), an endgame table, and a piece of advice from a table.
// With a whole game's table (KNOBIX_TABELLE): reading and mapping it, with
// the process's own and the file's resident memory after mapping, and how
// soon a solve of the whole game reports progress and stops when asked.
#include "Berater.h"
#include "Loeser.h"
#include "Zug.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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

// A line of /proc/self/status in kB ("RssAnon:", "RssFile:"), -1 if none.
double StatusKb(const std::string& feld) {
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind(feld, 0) == 0)
            return std::stod(zeile.substr(feld.size()));
    return -1;
}

// Reading the whole table into memory of the process's own.
void BM_Laden(benchmark::State& state) {
    const char* pfad = std::getenv("KNOBIX_TABELLE");
    if (!pfad) {
        state.SkipWithError("KNOBIX_TABELLE nennt keine Tabelle");
        return;
    }
    for (auto _ : state) {
        const TWertTabelle t = Laden(pfad);
        benchmark::DoNotOptimize(t.StartWert());
    }
}
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Mapping it: the same checks, the values stay the file's pages. The
// counters are the resident memory of the process's own (RssAnon) and of
// files (RssFile) in MiB while the mapped table lives.
void BM_Abbilden(benchmark::State& state) {
    const char* pfad = std::getenv("KNOBIX_TABELLE");
    if (!pfad) {
        state.SkipWithError("KNOBIX_TABELLE nennt keine Tabelle");
        return;
    }
    double anonym = 0, datei = 0;
    for (auto _ : state) {
        const TWertTabelle t = Abbilden(pfad);
        benchmark::DoNotOptimize(t.StartWert());
        state.PauseTiming();
        anonym = StatusKb("RssAnon:") / 1024;
        datei = StatusKb("RssFile:") / 1024;
        state.ResumeTiming();
    }
    state.counters["RssAnon_MiB"] = anonym;
    state.counters["RssFile_MiB"] = datei;
}
BENCHMARK(BM_Abbilden)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A solve of the whole game on every core, stopped through its flag after
// `range(0)` seconds. Counters: when the first progress report came, the
// longest gap between two, the share reported last, and how long the stop
// took from setting the flag to TAbgebrochen (all in seconds).
void BM_LoesenAbbrechen(benchmark::State& state) {
    using Uhr = std::chrono::steady_clock;
    const auto bis = std::chrono::seconds(state.range(0));
    double erste = -1, luecke = 0, anteil = 0, abbruch = -1;
    for (auto _ : state) {
        std::atomic<bool> abbrechen{false};
        const Uhr::time_point anfang = Uhr::now();
        Uhr::time_point zuletzt = anfang, gesetzt{};
        auto fortschritt = [&](double a) {
            const Uhr::time_point jetzt = Uhr::now();
            if (erste < 0)
                erste = std::chrono::duration<double>(jetzt - anfang).count();
            luecke = std::max(luecke, std::chrono::duration<double>(jetzt - zuletzt).count());
            zuletzt = jetzt;
            anteil = a;
            if (jetzt - anfang >= bis && !abbrechen) {
                gesetzt = Uhr::now();
                abbrechen = true;
            }
        };
        try {
            Loesen(TWurzel{}, 0, fortschritt, &abbrechen);
        } catch (const TAbgebrochen&) {
            abbruch = std::chrono::duration<double>(Uhr::now() - gesetzt).count();
        }
    }
    state.counters["erste_Meldung_s"] = erste;
    state.counters["groesste_Luecke_s"] = luecke;
    state.counters["Anteil_zuletzt"] = anteil;
    state.counters["Abbruch_s"] = abbruch;
}
BENCHMARK(BM_LoesenAbbrechen)->Arg(5)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
