// The window "Verlauf" on a generated history of 10,000 games of four
// players (bench_verlauf makes the same one), on the offscreen platform:
// opening it (the names, the first player's summary, chart and list, laid
// out and painted once) and switching the player (read and painted again).
// Goals: 200 ms and 100 ms.
#include "Arbeitsverzeichnis.h"
#include "Partieakte.h"
#include "Spielmodell.h"
#include "Verlaufsbuch.h"
#include "Verlaufsfenster.h"
#include "Zufallsverlauf.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

struct TUmgebung {
    TArbeitsverzeichnis ordner;
    TSpielmodell modell;
    TPartieakte akte{modell};
    std::unique_ptr<TVerlaufsbuch> buch;
    TUmgebung() {
        ErzeugenZufallsverlauf("verlauf.sqlite", 10'000);
        buch = std::make_unique<TVerlaufsbuch>(modell, akte, QStringLiteral("verlauf.sqlite"));
    }
};

TUmgebung& Umgebung() {
    static TUmgebung u;
    return u;
}

void BM_FensterOeffnen(benchmark::State& state) {
    TVerlaufsbuch& buch = *Umgebung().buch;
    for (auto _ : state) {
        buch.Datei().Schliessen(); // the first opening reads the file anew
        TVerlaufsfenster fenster(nullptr, buch);
        fenster.show();
        benchmark::DoNotOptimize(fenster.grab());
    }
}
BENCHMARK(BM_FensterOeffnen)->Unit(benchmark::kMillisecond);

void BM_SpielerWechseln(benchmark::State& state) {
    TVerlaufsfenster fenster(nullptr, *Umgebung().buch);
    fenster.show();
    int i = 0;
    for (auto _ : state) {
        fenster.Namen()->setCurrentIndex(++i % fenster.Namen()->count());
        benchmark::DoNotOptimize(fenster.grab());
    }
}
BENCHMARK(BM_SpielerWechseln)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
