// Whole four-player games played through the operations by a simple bot,
// with a window that does nothing. The end of every game offers the four
// totals to the high score list: once with a list nobody can enter (no file
// is written), once with an empty list that all four enter (four saves of
// "Hi_Score.dat" per game). The program works in a temporary directory of
// its own and removes it at the end.
#include "ablauf.h"

#include "HiScore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

class TStillesFenster : public TSpielfenster {
public:
    void ZeichnenSpalte(THintergrund) override {}
    void ZeigenWuerfel(int, int) override {}
    void Gratulieren(const std::string&) override {}
    void SteuerungGeaendert() override {}
    std::string LesenNamensfeld(int n) override {
        static const char* const namen[] = {"Anna", "Bert", "Carl", "Dora"};
        return namen[n - 1];
    }
    void SchreibenNamensfeld(int, const std::string&) override {}
};

// The free row worth most for the dice on the table (the first of equals).
int BesteFreieZeile() {
    const TAnzahl anzahl = ZaehlenAugen(Wuerfel);
    int beste = 0;
    std::int32_t besterWert = -1;
    for (int s = 1; s <= SlotZahl; ++s) {
        if (!IstBuchbar(s) || Spielblock[AktuellerSpieler][s].Belegt)
            continue;
        const std::int32_t wert = PunkteSlot(anzahl, s);
        if (wert > besterWert) {
            beste = s;
            besterWert = wert;
        }
    }
    return beste;
}

// One turn: after each throw the best free row is chosen provisionally; the
// dice that do not show the most frequent face are thrown again while throws
// are left; then the last choice is booked.
void SpielenZug() {
    for (;;) {
        WaehlenZeile(BesteFreieZeile());
        if (!Steuerung.InvertierenAktiv)
            break; // third throw made
        const TAnzahl anzahl = ZaehlenAugen(Wuerfel);
        int haeufigste = 6;
        for (int f = 5; f >= 1; --f)
            if (anzahl[f] > anzahl[haeufigste])
                haeufigste = f;
        bool gedrueckt = false;
        for (int i = 1; i <= WuerfelZahl; ++i) {
            if (Wuerfel[i] != haeufigste) {
                Steuerung.WuerfelGedrueckt[i] = true;
                wClick();
                gedrueckt = true;
            }
        }
        if (!gedrueckt)
            break; // six equal dice
        wuerfelnClick();
    }
    NaechsterClick();
}

std::int64_t SpielenPartie() {
    NeuesSpiel();
    while (DurchgangZahl <= 20)
        SpielenZug();
    std::int64_t summe = 0;
    for (int p = 1; p <= SpielerZahl; ++p)
        summe += Spielblock[p][Slot::Gesamt].Wert;
    return summe;
}

void Vorbereiten(TStillesFenster& fenster) {
    ZuruecksetzenSpielstand();
    Steuerung = TSteuerung{};
    SetzenSpielfenster(&fenster);
    SetzenStartwert(std::nullopt); // seeded from the clock at every game
    SetzenDatumsquelle([] { return std::string("14.12.26"); });
}

void Melden(benchmark::State& state, std::int64_t punkte) {
    state.counters["Spiele/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Punkte/Spieler"] =
        static_cast<double>(punkte) / (4.0 * static_cast<double>(state.iterations()));
}

// Nobody enters the list: the offers only sort it, no file is written.
void BM_PartieOhneEintrag(benchmark::State& state) {
    TStillesFenster fenster;
    Vorbereiten(fenster);
    for (THighscoreEintrag& e : Highscoreliste)
        e = {HoechstePunktzahl, 1, "Niemand", "01.01.24"};
    std::int64_t punkte = 0;
    for (auto _ : state)
        punkte += SpielenPartie();
    Melden(state, punkte);
    SetzenSpielfenster(nullptr);
}
BENCHMARK(BM_PartieOhneEintrag);

// All four enter an emptied list: "Hi_Score.dat" is saved four times a game.
void BM_PartieVierEintraege(benchmark::State& state) {
    TStillesFenster fenster;
    Vorbereiten(fenster);
    std::int64_t punkte = 0;
    for (auto _ : state) {
        Highscoreliste.fill(THighscoreEintrag{});
        punkte += SpielenPartie();
    }
    Melden(state, punkte);
    SetzenSpielfenster(nullptr);
}
BENCHMARK(BM_PartieVierEintraege);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    namespace fs = std::filesystem;
    std::string muster = (fs::temp_directory_path() / "knobix-bench.XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) {
        std::cerr << "no temporary directory\n";
        return 1;
    }
    const fs::path verzeichnis = muster;
    const fs::path vorher = fs::current_path();
    fs::current_path(verzeichnis);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(vorher);
    fs::remove_all(verzeichnis);
    return 0;
}
