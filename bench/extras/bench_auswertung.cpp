// The game analysis of a game of four players: the chance to win along the
// whole record (VerfolgenSiegchance, what the window computes besides the
// GUI thread), and the window opening with that game (on the GUI thread,
// goal at most 100 ms) and until its chart of the chances is in. The tables
// are mapped before: the whole game's when KNOBIX_TABELLE names the file of
// values and KNOBIX_STREUUNG the folder of the eight files of the spread (as
// the game has them in its cache), else the benchmarks' endgame and its
// spread, computed once. Besides: the chances arriving on the GUI thread
// (the chart and the texts set and painted).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Arbeitsverzeichnis.h"
#include "Auswertungsbild.h"
#include "Auswertungsfenster.h"
#include "Auswertungsmenue.h"
#include "BenchTabelle.h"
#include "Extras.h"
#include "Formulare.h"
#include "Partien.h"
#include "Siegverlauf.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

const strategie::TStreuung& BenchStreuung() {
    static std::optional<strategie::TStreuung> s;
    if (!s) {
        s.emplace();
        if (const char* ordner = std::getenv("KNOBIX_STREUUNG")) {
            for (int k = 0; k < strategie::StreuungsTeile; ++k)
                s->Teile.push_back(strategie::Abbilden(std::string(ordner) + "/" +
                                                       strategie::StreuungsDateiname(k)));
        } else {
            s.emplace(strategie::LoesenStreuung(BenchTabelle().Wurzel(), 1));
        }
    }
    return *s;
}

// Two players optimal, two greedy (all greedy on the endgame, which cannot
// advise from the start).
const strategie::TPartie& Partie() {
    static const strategie::TPartie p = [] {
        TPartieSpieler spieler(&BenchTabelle(), 4711);
        const TSpielweise gut =
            std::getenv("KNOBIX_TABELLE") ? TSpielweise::Optimal : TSpielweise::Gierig;
        return spieler.Spielen({gut, TSpielweise::Gierig, gut, TSpielweise::Gierig});
    }();
    return p;
}

void BM_Siegverlauf(benchmark::State& state) {
    const strategie::TAuswertung a = strategie::AuswertenPartie(Partie(), BenchTabelle());
    const strategie::TSiegTabellen t{BenchTabelle(), BenchStreuung()};
    std::size_t schritte = 0;
    for (auto _ : state) {
        const strategie::TSiegverlauf v = strategie::VerfolgenSiegchance(Partie(), a, t);
        schritte = v.Schritte.size();
        benchmark::DoNotOptimize(v.Schritte.data());
    }
    state.counters["Schritte"] = static_cast<double>(schritte);
}

// Opening: shown, analysed and painted; the chances are on their way.
void BM_Oeffnen(benchmark::State& state) {
    TAuswertungsfenster& f = *Auswertungsfenster();
    for (auto _ : state) {
        f.ZeigenPartie(Partie(), QStringLiteral("Bench"));
        f.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        while (f.SiegRechnet())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        f.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Opening until the chart of the chances is in.
void BM_OeffnenBisSiegchance(benchmark::State& state) {
    TAuswertungsfenster& f = *Auswertungsfenster();
    for (auto _ : state) {
        f.ZeigenPartie(Partie(), QStringLiteral("Bench"));
        f.show();
        QCoreApplication::processEvents();
        while (f.SiegRechnet())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!f.Siegverlauf())
            std::abort();
        f.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The chances arrive on the GUI thread: the chart and the players' texts
// set and painted.
void BM_SiegchanceZeigen(benchmark::State& state) {
    TAuswertungsfenster& f = *Auswertungsfenster();
    f.ZeigenPartie(Partie(), QStringLiteral("Bench"));
    f.show();
    while (f.SiegRechnet())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    if (!f.Siegverlauf())
        std::abort();
    const strategie::TSiegverlauf v = *f.Siegverlauf();
    for (auto _ : state) {
        f.Siegbild()->SetzenSiegchance(f.Auswertung(), v);
        f.Siegbild()->repaint();
        const auto zahlen = TAuswertungsfenster::Siegzahlen(f.Auswertung(), v);
        for (std::size_t i = 0; i < zahlen.size(); ++i)
            benchmark::DoNotOptimize(
                TAuswertungsfenster::Block(f.Auswertung().Spieler[i], i, &zahlen[i]));
    }
    f.hide();
    QCoreApplication::processEvents();
}

} // namespace

BENCHMARK(BM_Siegverlauf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Oeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OeffnenBisSiegchance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiegchanceZeigen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TArbeitsverzeichnis hier;
    // settings, cache and history of the extras in the temporary directory
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/c")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/k")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/d")));
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    ErzeugenFormulare();
    StartenExtras(*Knobix);
    SetzenAuswertungsTabelle(&BenchTabelle());
    SetzenSiegTabelle(&BenchStreuung());
    InfoBeimStart = false;
    Knobix->show();
    QCoreApplication::processEvents();
    Partie();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
