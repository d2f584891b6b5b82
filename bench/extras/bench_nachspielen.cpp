// Reviewing a game of four players: opening its record file in review (read,
// played again, analysed, the first decision shown in the main window and
// beside it, the windows painted) and one step forward or back. The table
// is mapped before: the whole game's table when KNOBIX_TABELLE names its
// file (as the game has it in its cache), else the benchmarks' endgame.
// Goals: opening at most 100 ms, a step at most 16 ms (one frame).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Arbeitsverzeichnis.h"
#include "Auswertungsmenue.h"
#include "BenchTabelle.h"
#include "Extras.h"
#include "Formulare.h"
#include "Nachspielfenster.h"
#include "Partien.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Two players optimal, two greedy: many throws and rows of every kind (all
// greedy on the endgame, which cannot advise from the start).
const QString& Datei() {
    static const QString pfad = [] {
        TPartieSpieler spieler(&BenchTabelle(), 4711);
        const TSpielweise gut =
            std::getenv("KNOBIX_TABELLE") ? TSpielweise::Optimal : TSpielweise::Gierig;
        const strategie::TPartie p =
            spieler.Spielen({gut, TSpielweise::Gierig, gut, TSpielweise::Gierig});
        const QString name = QDir::current().filePath(QStringLiteral("Partie.knobix.json"));
        strategie::SpeichernPartie(p, QFile::encodeName(name).toStdString());
        return name;
    }();
    return pfad;
}

void Malen() {
    QCoreApplication::processEvents();
}

void BM_Oeffnen(benchmark::State& state) {
    TNachspielfenster& n = *Nachspielfenster();
    for (auto _ : state) {
        if (!NachspielenDatei(Datei()))
            std::abort();
        Malen();
        state.PauseTiming();
        n.Schliessen();
        Malen();
        state.ResumeTiming();
    }
    state.counters["Schritte"] = static_cast<double>(n.Schritte().size());
}

void BM_Schritt(benchmark::State& state) {
    TNachspielfenster& n = *Nachspielfenster();
    if (!NachspielenDatei(Datei()))
        std::abort();
    int richtung = +1;
    for (auto _ : state) {
        if (n.Index() + 1 == n.Schritte().size())
            richtung = -1;
        else if (n.Index() == 0)
            richtung = +1;
        n.Gehen(richtung);
        Malen();
    }
    n.Schliessen();
}

} // namespace

BENCHMARK(BM_Oeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schritt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TArbeitsverzeichnis hier;
    // settings and cache of the extras in the temporary directory
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/c")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/k")));
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    ErzeugenFormulare();
    StartenExtras(*Knobix);
    SetzenAuswertungsTabelle(&BenchTabelle());
    InfoBeimStart = false;
    Knobix->show();
    Malen();
    Datei();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
