// The coach in a game of four players, with the chance to win: its whole
// update after each change of the game (the advice, every player's chance,
// Sieger's move beside the move for the most points, the window painted),
// round by round. The games: four computers "stark" play three, every
// change of the game is kept; each benchmark then shows the coach the
// changes of one round of each game in their order, as it follows a game
// (what it keeps from one change to the next holds as in play).
//
// The tables: KNOBIX_TABELLE names the whole game's table of values,
// KNOBIX_STREUUNG the folder of its eight tables of spreads; they are linked
// into the temporary cache folder, where the game finds them. One pass over
// the whole game comes first (the tables' pages read once).
// Goal: at most 50 ms for one update. Counters: the changes of the round,
// the mean and the largest time of one update, in ms.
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

struct TZeiten {
    double summe = 0, hoechst = 0;
    int zahl = 0;
    int chancen = 0, verschieden = 0; // updates with the chances, with two moves told apart
};

// Shows the coach the changes of round `runde` (0: all), each painted.
void Zeigen(int runde, TZeiten& zeiten) {
    TSpielmodell& modell = Extras()->Modell();
    for (const TSpielmeldung& m : Partie) {
        if (runde != 0 && m.Stellung.Durchgang != runde)
            continue;
        const auto anfang = std::chrono::steady_clock::now();
        emit modell.Geaendert(m);
        Malen();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang)
                .count();
        zeiten.summe += ms;
        zeiten.hoechst = std::max(zeiten.hoechst, ms);
        ++zeiten.zahl;
        const TRatschlag& r = Beraterfenster()->Rat();
        zeiten.chancen += r.Siegberatung.Gueltig;
        zeiten.verschieden += r.SiegVergleich.has_value();
    }
}

void BM_BeraterRunde(benchmark::State& state) {
    const int runde = static_cast<int>(state.range(0));
    TZeiten zeiten;
    for (auto _ : state)
        Zeigen(runde, zeiten);
    state.counters["Aenderungen"] = zeiten.zahl / static_cast<double>(state.iterations());
    state.counters["mittel_ms"] = zeiten.summe / std::max(1, zeiten.zahl);
    state.counters["hoechst_ms"] = zeiten.hoechst;
}

} // namespace

BENCHMARK(BM_BeraterRunde)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);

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
    Zeigen(0, erste);
    std::printf("Partien: %zu Aenderungen, %d mit Siegchancen, %d mit zwei Zuegen; erster "
                "Durchgang: mittel %.2f ms, hoechst %.2f ms\n",
                Partie.size(), erste.chancen, erste.verschieden,
                erste.summe / std::max(1, erste.zahl), erste.hoechst);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
