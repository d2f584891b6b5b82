// The coach in a game of four players, with the chance to win: its whole
// update after each change of the game (the advice, every player's chance,
// Sieger's move beside the move for the most points, the window painted),
// round by round. The games: four computers "stark" play three, every
// change of the game is kept; each benchmark then shows the coach the
// changes of one round of each game in their order, as it follows a game
// (what it keeps from one change to the next holds as in play), or
// (BM_BeraterNeu) the changes of the three games taking turns, so that it
// computes everything anew at each.
//
// The tables: KNOBIX_TABELLE names the whole game's table of values,
// KNOBIX_STREUUNG the folder of its eight tables of spreads; they are linked
// into the temporary cache folder, where the game finds them. One pass over
// the whole game comes first (the tables' pages read once).
// Goal: at most 50 ms for one update. Counters: the changes of the round,
// the mean and the largest time of one update, in ms, as wall time and as
// the CPU time of the GUI thread.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Arbeitsverzeichnis.h"
#include "Auswertungsmenue.h"
#include "Beraterfenster.h"
#include "Computerspieler.h"
#include "Extras.h"
#include "Formulare.h"
#include "Spielmodell.h"
#include "Streuung.h"
#include "Tabelle.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

std::vector<TSpielmeldung> Partie; // every change of the game, in order

void Malen() {
    QCoreApplication::processEvents();
}

// Waits (the event loop running) until `fertig` or `ms` have passed.
template <class F> bool Warten(F fertig, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The tables linked into the cache folder under the names the game looks for.
bool Verlinken(const QString& cache) {
    const char* werte = std::getenv("KNOBIX_TABELLE");
    const char* streuung = std::getenv("KNOBIX_STREUUNG");
    if (!werte || !streuung) {
        std::fprintf(stderr, "KNOBIX_TABELLE (die Strategietabelle) und KNOBIX_STREUUNG (der "
                             "Ordner der Tabellen der Siegchancen) fehlen.\n");
        return false;
    }
    const QString ordner = cache + QStringLiteral("/knobix/");
    QDir().mkpath(ordner);
    bool gut = QFile::link(QFile::decodeName(werte),
                           ordner + QString::fromStdString(strategie::TabellenDateiname()));
    for (int k = 0; k < strategie::StreuungsTeile; ++k) {
        const QString name = QString::fromStdString(strategie::StreuungsDateiname(k));
        gut = QFile::link(QFile::decodeName(streuung) + QLatin1Char('/') + name, ordner + name) &&
              gut;
    }
    return gut;
}

// Four computers "stark" play `spiele` games; every change is kept (without
// its decisions, which the coach does not read).
bool Aufnehmen(int spiele) {
    TComputerwahl wahl;
    for (int platz = 1; platz <= SpielerZahl; ++platz)
        wahl.Sitze[platz] = strategie::TSpielerArt::Stark;
    TExtras& extras = *Extras();
    extras.Computer().SetzenWahl(wahl);
    extras.Computer().SetzenSchrittzeit(0);
    TSpielmodell& modell = extras.Modell();
    const auto verbindung =
        QObject::connect(&modell, &TSpielmodell::Geaendert, [](const TSpielmeldung& m) {
            Partie.push_back(m);
            Partie.back().Schritte.clear();
        });
    bool fertig = true;
    for (int spiel = 0; spiel < spiele && fertig; ++spiel) {
        modell.NeuesSpiel();
        fertig = Warten([&] { return !modell.Stand().Stellung.ImZug; }, 600000);
    }
    QObject::disconnect(verbindung);
    extras.Computer().SetzenWahl({});
    return fertig;
}

// The CPU time of this thread, in ms (on a shared machine the wall time of
// one update also holds the time other processes had the core).
double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct TZeiten {
    double summe = 0, hoechst = 0;
    double rechnenSumme = 0, rechnenHoechst = 0;
    int zahl = 0;
    int chancen = 0, verschieden = 0; // updates with the chances, with two moves told apart
};

// Shows the coach one change, painted, and times it.
void Zeigen(const TSpielmeldung& m, TZeiten& zeiten) {
    const auto anfang = std::chrono::steady_clock::now();
    const double rechnen = Rechenzeit();
    emit Extras()->Modell().Geaendert(m);
    Malen();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang)
            .count();
    const double cpu = Rechenzeit() - rechnen;
    zeiten.summe += ms;
    zeiten.hoechst = std::max(zeiten.hoechst, ms);
    zeiten.rechnenSumme += cpu;
    zeiten.rechnenHoechst = std::max(zeiten.rechnenHoechst, cpu);
    ++zeiten.zahl;
    const TRatschlag& r = Beraterfenster()->Rat();
    zeiten.chancen += r.Siegberatung.Gueltig;
    zeiten.verschieden += r.SiegVergleich.has_value();
}

// The changes of round `runde` (0: all), in the order of play.
std::vector<const TSpielmeldung*> Runde(int runde) {
    std::vector<const TSpielmeldung*> r;
    for (const TSpielmeldung& m : Partie)
        if (runde == 0 || m.Stellung.Durchgang == runde)
            r.push_back(&m);
    return r;
}

// The same, the games taking turns change by change: every player stands
// elsewhere at each change, and the coach computes all anew (as when it
// opens in the middle of a game).
std::vector<const TSpielmeldung*> Gemischt(int runde) {
    std::vector<std::vector<const TSpielmeldung*>> spiele;
    for (const TSpielmeldung* m : Runde(runde)) {
        if (spiele.empty() || spiele.back().back()->Stellung.Partie != m->Stellung.Partie)
            spiele.emplace_back();
        spiele.back().push_back(m);
    }
    std::vector<const TSpielmeldung*> r;
    for (std::size_t i = 0;; ++i) {
        const std::size_t vorher = r.size();
        for (const auto& spiel : spiele)
            if (i < spiel.size())
                r.push_back(spiel[i]);
        if (r.size() == vorher)
            return r;
    }
}

void Messen(benchmark::State& state, const std::vector<const TSpielmeldung*>& folge) {
    TZeiten zeiten;
    for (auto _ : state)
        for (const TSpielmeldung* m : folge)
            Zeigen(*m, zeiten);
    state.counters["Aenderungen"] = static_cast<double>(folge.size());
    state.counters["mittel_ms"] = zeiten.summe / std::max(1, zeiten.zahl);
    state.counters["hoechst_ms"] = zeiten.hoechst;
    state.counters["cpu_mittel_ms"] = zeiten.rechnenSumme / std::max(1, zeiten.zahl);
    state.counters["cpu_hoechst_ms"] = zeiten.rechnenHoechst;
}

void BM_BeraterRunde(benchmark::State& state) {
    Messen(state, Runde(static_cast<int>(state.range(0))));
}

void BM_BeraterNeu(benchmark::State& state) {
    Messen(state, Gemischt(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK(BM_BeraterRunde)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeraterNeu)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TArbeitsverzeichnis hier;
    const QString cache = QDir::currentPath() + QStringLiteral("/k");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::currentPath() + QStringLiteral("/c")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!Verlinken(cache))
        return 1;
    ErzeugenFormulare();
    StartenExtras(*Knobix);
    InfoBeimStart = false;
    for (int n = 1; n <= SpielerZahl; ++n)
        Knobix->Edit[n]->setText(QStringLiteral("Spieler %1").arg(n));
    Knobix->show();
    if (!Warten([] { return Extras()->Siegtabellen().has_value(); }, 600000) || !Aufnehmen(3)) {
        std::fprintf(stderr, "Die Tabellen oder die Partie fehlen.\n");
        return 1;
    }
    Beraterfenster()->Oeffnen();
    Malen();
    TZeiten erste;
    for (const TSpielmeldung* m : Runde(0))
        Zeigen(*m, erste);
    std::printf("Partien: %zu Aenderungen, %d mit Siegchancen, %d mit zwei Zuegen; erster "
                "Durchgang: mittel %.2f ms, hoechst %.2f ms (CPU: mittel %.2f ms, hoechst %.2f "
                "ms)\n",
                Partie.size(), erste.chancen, erste.verschieden,
                erste.summe / std::max(1, erste.zahl), erste.hoechst,
                erste.rechnenSumme / std::max(1, erste.zahl), erste.rechnenHoechst);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
