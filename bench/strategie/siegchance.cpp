// Measurements of the chance to win and of the computer "Sieger", outside
// the test suite (bench/strategie/siegchance.sh runs them in a Release build):
//   siegchance streuung WERTE ORDNER
//       computes the table of spreads and reports its time
//   siegchance genauigkeit WERTE ORDNER [STELLUNGEN [SPIELE]]
//       the chance shown against brute simulation from varied positions
//   siegchance kalibrierung WERTE ORDNER [SPIELE]
//       predicted against observed over whole simulated games; Brier score
//   siegchance zeit WERTE ORDNER
//       one update of the chances and one decision of Sieger
//   siegchance wettkampf WERTE ORDNER SPIELE SPIELER [SAAT]
//       Sieger against SPIELER - 1 Stark, all cores, who starts alternating:
//       its rate of wins and the mean final totals of Sieger and of Stark
#include "Siegchance.h"
#include "Berater.h"
#include "Computer.h"
#include "Parallel.h"
#include "Sieger.h"
#include "Streuung.h"
#include "Tabelle.h"
#include "Wettkampf.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

using namespace strategie;

namespace {

using TUhr = std::chrono::steady_clock;

// Elapsed wall time since `seit`, in seconds. It is read from the steady clock, so changes to the
// system clock do not distort the measurements.
double Sekunden(TUhr::time_point seit) {
    return std::chrono::duration<double>(TUhr::now() - seit).count();
}

// Maps the value table, solves the spreads from its root on all cores, writes each part into
// `ordner`, and prints the sizes and the spread at the start. Returns 0.
int Streuung(const std::string& werte, const std::string& ordner) {
    const TWertTabelle w = Abbilden(werte);
    const auto anfang = TUhr::now();
    // Starting at -1 makes the first callback print. After that, a line appears each time the
    // share has grown by at least 5 points since the last printed one, and once at 100 %. Example:
    // after a report at 0.10, the next is printed at 0.15 or later.
    double gemeldet = -1;
    const TStreuung s = LoesenStreuung(w.Wurzel(), 0, [&](double anteil) {
        if (anteil - gemeldet >= 0.05 || anteil == 1.0) {
            std::fprintf(stderr, "%5.1f %% nach %.1f s\n", 100 * anteil, Sekunden(anfang));
            gemeldet = anteil;
        }
    });
    // Taken before saving, so the printed time covers the solve alone and not the writing of the
    // files.
    const double zeit = Sekunden(anfang);
    // `main` reads the parts back under the same `StreuungsDateiname(k)` names, so both places
    // must build the file names identically.
    for (int k = 0; k < StreuungsTeile; ++k)
        Speichern(s.Teile[k], ordner + "/" + StreuungsDateiname(k));
    const TRest r = s.Rest(w.Wurzel().Zustand);
    // The MB figure is parts × values of the first part × 4 bytes / 1e6. Example: 4 parts of
    // 1,000,000 values print 16.0 MB.
    std::printf("Streuung: %d Tabellen je %zu Werte (%.1f MB zusammen), %.1f s; am Anfang: "
                "ganz %.3f +- %.3f\n",
                StreuungsTeile, s.Teile[0].Daten().size(),
                StreuungsTeile * s.Teile[0].Daten().size() * 4 / 1e6, zeit, r.Gesamtmittel(),
                r.Gesamtabweichung());
    // One line per index j below `Spruenge`, showing P, Mittel and Abweichung of the rest at the
    // root.
    for (int j = 0; j < Spruenge; ++j)
        std::printf("  %d Spruenge: %.4f, %.3f +- %.3f\n", j, r.P[j], r.Mittel[j], r.Abweichung[j]);
    return 0;
}

// A player's history: `zuege` turns from the empty pad, played by Stark or
// (for wider gaps and lost bonuses) greedily; optionally stopped after
// throw 1 or 2 of the next turn.
TSpielerPosition Vorgeschichte(const TWertTabelle& werte, int zuege, bool gierig, int stopp,
                               TWuerfelZufall& zufall) {
    // Turns before the stop are played whole from an empty pad. On the stopped turn the position
    // is returned before any booking, so the result is either inside a turn or between turns.
    TSpielerPosition p;
    TZugTabelle zug;
    const TWuerfelmengen& m = Mengen();
    // Walks the `Kinder` tree. Every index at or above `WurfZahl6` is replaced by its child for
    // one die from `zufall`, until the index falls below `WurfZahl6`. That index is what
    // `BesteOption` receives as the throw.
    auto werfen = [&](int k) {
        while (k >= WurfZahl6)
            k = m.Kinder[k - WurfZahl6][zufall.Wuerfel()];
        return k;
    };
    // Runs zuege + 1 times: turns 0 to zuege - 1 complete, and turn `zuege` is cut off by the
    // stop. If the pad ends first, the loop exits and the position is returned between turns.
    for (int n = 0; n <= zuege && !p.Zustand.Ende(); ++n) {
        // The turn's table depends on the current state, so it is rebuilt every turn.
        if (gierig)
            ZugGierig(p.Zustand, zug);
        else
            ZugAusTabelle(werte, p.Zustand, zug);
        int t = werfen(LeereMenge);
        for (int wurf = 1;; ++wurf) {
            // Only the stopped turn records its throw. With stopp 2, throws 1 and 2 are recorded,
            // and the return at throw 3 keeps Wurf 2 with the dice of throw 2, not the rethrown
            // ones. Dice for this turn are drawn even when stopp is 0, so the shared generator
            // still advances.
            if (n == zuege) {
                if (wurf > stopp)
                    return p;
                p.Wurf = wurf;
                p.Menge = t;
            }
            const TOption o = BesteOption(zug, p.Zustand, wurf, t);
            if (o.Buchen) {
                // The player would book here, so the turn is reported as not yet started: the
                // state and points from before the turn, with Wurf 0 and Menge -1.
                if (n == zuege) // booked before the stop: between turns after all
                    return {p.Zustand, p.Punkte, 0, -1};
                p.Punkte += o.Punkte;
                // The row's points go into `Punkte` here, while `NachBuchung` only advances the
                // pad's state.
                p.Zustand = NachBuchung(p.Zustand, o.Zeile, o.Punkte);
                break;
            }
            // Keeps the dice in `o.Behalten` and throws the rest.
            t = werfen(o.Behalten);
        }
    }
    // Reached only when the pad ended before turn `zuege`.
    p.Wurf = 0;
    p.Menge = -1;
    return p;
}

// A position of a game: the player on turn first (he has booked `runde`
// rows and may be within his turn), the others after him in the order of
// turns (booked runde + 1 rows when they came before him in the round).
std::vector<TSpielerPosition> Stellung(const TWertTabelle& werte, std::uint64_t saat) {
    // Every choice comes from the seed, so a seed always yields the same position. One seed value
    // in four gives four players, the others give two. `runde` is below `Durchgaenge`, and `stopp`
    // is 0 to 2. Example: 4 players, platz 2, runde 5 give seats 2, 3, 0, 1 with 5, 5, 6, 6 turns
    // played.
    TWuerfelZufall zufall(saat);
    const int spieler = zufall.Naechste() % 4 == 0 ? 4 : 2;
    const int runde = static_cast<int>(zufall.Naechste() % Durchgaenge);
    const int platz = static_cast<int>(zufall.Naechste() % spieler); // seat on turn
    const int stopp = static_cast<int>(zufall.Naechste() % 3);       // 0: before his turn
    std::vector<TSpielerPosition> s;
    for (int i = 0; i < spieler; ++i) {
        const int sitz = (platz + i) % spieler;
        const int zuege = runde + (sitz < platz ? 1 : 0);
        // Drawn per player, so about one player in five plays greedily.
        const bool gierig = zufall.Naechste() % 5 == 0;
        // All players share one generator, so their order fixes every history. Only the player on
        // turn gets a stop inside his turn.
        s.push_back(Vorgeschichte(werte, zuege, gierig, i == 0 ? stopp : 0, zufall));
    }
    return s;
}

TVerteilung Empirisch(const TWertTabelle& werte, const TSpielerPosition& p, int spiele,
                      std::uint64_t saat) {
    TVerteilung v{};
    TWuerfelZufall zufall(saat);
    for (int g = 0; g < spiele; ++g)
        v[std::min(HoechstePunktzahl, WeiterspielenStark(werte, p, zufall))] += 1.0 / spiele;
    return v;
}

// Accumulators for one method. The errors are in percentage points and the times in seconds.
// `Anzahl` counts the compared chances of single players, and `Aufrufe` counts the calls.
struct TMessung {
    double SummeFehler = 0, HoechsterFehler = 0, Zeit = 0, HoechsteZeit = 0;
    int Anzahl = 0, Aufrufe = 0;
    int FreiBeimHoechsten = 0, WurfBeimHoechsten = 0; // the player with the largest error
};

// For each position, with seed 1000 + i, reference chances come from simulated final
// distributions. Each of the six methods, given as (GenauAb, Zuege), is then timed and compared
// against that reference, player by player.
int Genauigkeit(const TSiegTabellen& t, int stellungen, int spiele) {
    const std::vector<TVerfahren> verfahren = {{0, 0}, {0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    std::vector<TMessung> messung(verfahren.size());
    std::mutex sperre;
    std::atomic<int> fertig{0};
    const auto anfang = TUhr::now();
    Parallel(
        static_cast<std::size_t>(stellungen), 1, 0, [] { return 0; },
        [&](int&, std::size_t a, std::size_t e) {
            for (std::size_t i = a; i < e; ++i) {
                // `Faelle` uses the same seeds 1000 + i and 77 * i + k, so both commands examine
                // identical positions and references.
                const auto s = Stellung(t.Werte, 1000 + i);
                std::vector<TVerteilung> empirisch;
                for (std::size_t k = 0; k < s.size(); ++k)
                    empirisch.push_back(Empirisch(t.Werte, s[k], spiele, 77 * i + k));
                const auto referenz = Siegchancen(empirisch);
                for (std::size_t v = 0; v < verfahren.size(); ++v) {
                    // The time is taken before the lock is acquired, so waiting for other workers
                    // is not counted.
                    const auto t0 = TUhr::now();
                    const auto chancen = Siegchancen(t, s, verfahren[v]);
                    const double zeit = Sekunden(t0);
                    // `messung` is shared by all workers. Each update of a method's sums happens
                    // under this lock.
                    const std::lock_guard<std::mutex> l(sperre);
                    TMessung& m = messung[v];
                    m.Zeit += zeit;
                    m.HoechsteZeit = std::max(m.HoechsteZeit, zeit);
                    ++m.Aufrufe;
                    for (std::size_t k = 0; k < s.size(); ++k) {
                        // Absolute difference in percentage points. Example: 0.42 against a
                        // reference of 0.45 gives 3.0.
                        const double f = std::fabs(chancen[k].Chance - referenz[k].Chance) * 100;
                        m.SummeFehler += f;
                        if (f > m.HoechsterFehler) {
                            m.HoechsterFehler = f;
                            m.FreiBeimHoechsten = ZeilenZahl - s[k].Zustand.Gebucht();
                            m.WurfBeimHoechsten = s[k].Wurf;
                        }
                        ++m.Anzahl;
                    }
                }
                // `fertig` counts finished positions across all workers and prints a progress line
                // every 20.
                if (++fertig % 20 == 0)
                    std::fprintf(stderr, "%d Stellungen, %.0f s\n", fertig.load(),
                                 Sekunden(anfang));
            }
        });
    std::printf("%d Stellungen, je Spieler %d simulierte Spiele als Referenz (%.0f s)\n",
                stellungen, spiele, Sekunden(anfang));
    std::printf("genau ab | Zuege | mittlerer Fehler | groesster (freie Zeilen, Wurf) | Zeit je "
                "Aufruf mittel / max\n");
    for (std::size_t v = 0; v < verfahren.size(); ++v) {
        const TMessung& m = messung[v];
        std::printf("%8d | %5d | %12.2f pp | %6.2f pp (%d, %d) | %.2f ms / %.2f ms\n",
                    verfahren[v].GenauAb, verfahren[v].Zuege, m.SummeFehler / m.Anzahl,
                    m.HoechsterFehler, m.FreiBeimHoechsten, m.WurfBeimHoechsten,
                    1e3 * m.Zeit / m.Aufrufe, 1e3 * m.HoechsteZeit);
    }
    return 0;
}

} // namespace

// Declared here because `main` calls them before their definitions further down.
int Kalibrierung(const TSiegTabellen& t, int spiele);
int Zeit(const TSiegTabellen& t);
int Faelle(const TSiegTabellen& t, int stellungen, int spiele);
int Wettkampf(const TSiegTabellen& t, long spiele, int spieler, std::uint64_t saat);

// "streuung" needs exactly the table and the directory. The other commands map the value table and
// every spread part once and pass them together. Any other call prints the usage and returns 2.
int main(int argc, char** argv) {
    const std::string befehl = argc > 1 ? argv[1] : "";
    if (befehl == "streuung" && argc == 4)
        return Streuung(argv[2], argv[3]);
    if (argc >= 4) {
        const TWertTabelle werte = Abbilden(argv[2]);
        TStreuung streuung;
        for (int k = 0; k < StreuungsTeile; ++k)
            streuung.Teile.push_back(Abbilden(std::string(argv[3]) + "/" + StreuungsDateiname(k)));
        const TSiegTabellen t{werte, streuung};
        // Argument i as a number, or `vorgabe` if it is absent. `atol` yields 0 for text that is
        // not a number.
        auto zahl = [&](int i, long vorgabe) { return argc > i ? std::atol(argv[i]) : vorgabe; };
        if (befehl == "genauigkeit")
            return Genauigkeit(t, static_cast<int>(zahl(4, 200)), static_cast<int>(zahl(5, 10000)));
        if (befehl == "kalibrierung")
            return Kalibrierung(t, static_cast<int>(zahl(4, 20000)));
        if (befehl == "zeit")
            return Zeit(t);
        if (befehl == "faelle")
            return Faelle(t, static_cast<int>(zahl(4, 200)), static_cast<int>(zahl(5, 4000)));
        // SPIELE and SPIELER must be given. SAAT defaults to 1.
        if (befehl == "wettkampf" && argc >= 6)
            return Wettkampf(t, zahl(4, 0), static_cast<int>(zahl(5, 2)),
                             static_cast<std::uint64_t>(zahl(6, 1)));
    }
    std::fprintf(stderr, "Aufruf: siegchance streuung WERTE ORDNER | genauigkeit WERTE ORDNER "
                         "[STELLUNGEN [SPIELE]] | kalibrierung WERTE ORDNER [SPIELE] | zeit "
                         "WERTE ORDNER | wettkampf WERTE ORDNER SPIELE SPIELER [SAAT]\n");
    return 2;
}

namespace {

// One turn of Stark from between turns.
void ZugStark(const TWertTabelle& werte, TSpielerPosition& p, TWuerfelZufall& zufall) {
    // Plays one whole turn like `Vorgeschichte`, but with no stop. It returns as soon as
    // `BesteOption` chooses to book.
    TZugTabelle zug;
    ZugAusTabelle(werte, p.Zustand, zug);
    const TWuerfelmengen& m = Mengen();
    auto werfen = [&](int k) {
        while (k >= WurfZahl6)
            k = m.Kinder[k - WurfZahl6][zufall.Wuerfel()];
        return k;
    };
    int t = werfen(LeereMenge);
    for (int wurf = 1;; ++wurf) {
        const TOption o = BesteOption(zug, p.Zustand, wurf, t);
        if (o.Buchen) {
            p.Punkte += o.Punkte;
            p.Zustand = NachBuchung(p.Zustand, o.Zeile, o.Punkte);
            return;
        }
        t = werfen(o.Behalten);
    }
}

// Final total: the points plus `BonusPunkte` once the upper sum has reached `ObenGrenze`.
double Endstand(const TSpielerPosition& p) {
    return p.Punkte + (p.Zustand.Summe >= ObenGrenze ? BonusPunkte : 0);
}

} // namespace

// Simulates two Stark players. Before roughly one turn in eight, the mover's predicted chance is
// stored. After the game, each prediction is scored against the result, binned into tenths by its
// chance, and summed into a Brier score beside a constant prediction of 50 %.
int Kalibrierung(const TSiegTabellen& t, int spiele) {
    constexpr int Klassen = 10;
    struct TKlasse {
        double Vorhersage = 0, Ergebnis = 0;
        long Anzahl = 0;
    };
    std::vector<TKlasse> klassen(Klassen);
    double brier = 0, brierNaiv = 0;
    long vorhersagen = 0;
    std::mutex sperre;
    const auto anfang = TUhr::now();
    Parallel(
        static_cast<std::size_t>(spiele), 16, 0, [] { return 0; },
        [&](int&, std::size_t a, std::size_t e) {
            for (std::size_t g = a; g < e; ++g) {
                // Each game is seeded from a fixed base plus its index, so results do not depend
                // on which worker plays it.
                TWuerfelZufall zufall(0x5EED0000 + g);
                std::vector<TSpielerPosition> p(2);
                std::vector<std::pair<int, double>> vorhersage; // (player on turn, chance)
                for (int runde = 0; runde < Durchgaenge; ++runde)
                    for (int i = 0; i < 2; ++i) {
                        if (zufall.Naechste() % 8 == 0) {
                            // The mover is passed first, so `c[0]` is his chance.
                            const auto c = Siegchancen(t, {p[i], p[1 - i]});
                            vorhersage.push_back({i, c[0].Chance});
                        }
                        ZugStark(t.Werte, p[i], zufall);
                    }
                const double e0 = Endstand(p[0]), e1 = Endstand(p[1]);
                // A tie counts as half a win for each player.
                const double anteil0 = e0 > e1 ? 1.0 : e0 < e1 ? 0.0 : 0.5;
                const std::lock_guard<std::mutex> l(sperre);
                for (const auto& [i, c] : vorhersage) {
                    const double ergebnis = i == 0 ? anteil0 : 1 - anteil0;
                    // Example: c = 0.37 goes to bin 3. The min keeps c = 1.0 in bin 9 rather than
                    // past the end.
                    TKlasse& k = klassen[std::min(Klassen - 1, static_cast<int>(c * Klassen))];
                    k.Vorhersage += c;
                    k.Ergebnis += ergebnis;
                    ++k.Anzahl;
                    brier += (c - ergebnis) * (c - ergebnis);
                    // The baseline costs 0.25 for a win or a loss and 0 for a tie.
                    brierNaiv += (0.5 - ergebnis) * (0.5 - ergebnis);
                    ++vorhersagen;
                }
            }
        });
    std::printf("%d Spiele zu zweit (Stark gegen Stark), %ld Vorhersagen zwischen zwei Zuegen "
                "(%.0f s)\n",
                spiele, vorhersagen, Sekunden(anfang));
    std::printf("Klasse     | Anzahl | vorhergesagt | beobachtet | Abstand | 2 Standardfehler\n");
    for (int k = 0; k < Klassen; ++k) {
        const TKlasse& x = klassen[k];
        if (x.Anzahl == 0)
            continue;
        const double v = x.Vorhersage / x.Anzahl, b = x.Ergebnis / x.Anzahl;
        std::printf("%3d-%3d %% | %6ld | %10.2f %% | %8.2f %% | %5.2f pp | %5.2f pp\n", 10 * k,
                    10 * k + 10, x.Anzahl, 100 * v, 100 * b, 100 * (b - v),
                    200 * std::sqrt(std::max(v * (1 - v), 1e-4) / x.Anzahl));
    }
    std::printf("Brier-Wert %.4f (immer 50 %%: %.4f)\n", brier / vorhersagen,
                brierNaiv / vorhersagen);
    return 0;
}

// Mean, 99th percentile and maximum of times in ms.
void Zeiten(const char* was, std::vector<double> z) {
    // `z` is a copy, so sorting it leaves the caller's vector untouched. After sorting, index size
    // * 99 / 100 is the 99th percentile, for example 990 of 1000, and `back()` is the maximum.
    std::sort(z.begin(), z.end());
    double summe = 0;
    for (double x : z)
        summe += x;
    std::printf("  %s: %.3f ms im Mittel, %.3f ms (99 %%), %.3f ms hoechstens\n", was,
                1e3 * summe / z.size(), 1e3 * z[z.size() * 99 / 100], 1e3 * z.back());
}

// For 2 and then 4 players, collects 1000 unfinished positions of that size from seeds 5000
// upward. It then times one full update of the chances and one decision of Sieger after the first
// throw.
int Zeit(const TSiegTabellen& t) {
    for (const int spieler : {2, 4}) {
        std::vector<std::vector<TSpielerPosition>> stellungen;
        for (std::uint64_t i = 0; stellungen.size() < 1000; ++i) {
            auto s = Stellung(t.Werte, 5000 + i);
            if (static_cast<int>(s.size()) == spieler && !s[0].Zustand.Ende())
                stellungen.push_back(s);
        }
        std::vector<double> chancen, sieger;
        std::string langsamste; // free rows / throw of each player at the slowest update
        // Allocated once and reused by every decision in the loop.
        auto zug = std::make_unique<TSiegerZug>();
        for (int durchgang = 0; durchgang < 2; ++durchgang) // the first touches the tables
            for (const auto& s : stellungen) {
                auto t0 = TUhr::now();
                const auto c = Siegchancen(t, s);
                const double zeitChancen = Sekunden(t0);
                // one decision of Sieger after the first throw: the others'
                // distributions, the turn's tables and the choice
                t0 = TUhr::now();
                const std::vector<TSpielerPosition> andere(s.begin() + 1, s.end());
                BerechnenSiegerZug(t, s[0].Zustand, s[0].Punkte, AndereVerteilungen(t, andere),
                                   *zug);
                const TOption o = WaehlenSieger(*zug, 1, 0);
                const double zeitSieger = Sekunden(t0);
                // Only the second pass counts, and only calls that returned a chance per player
                // and an option with a non-negative value.
                if (durchgang == 1 && c.size() == s.size() && o.Wert >= 0) {
                    chancen.push_back(zeitChancen);
                    sieger.push_back(zeitSieger);
                    // The new time is already in `chancen`, so `>=` holds exactly when it is the
                    // slowest so far.
                    if (zeitChancen >= *std::max_element(chancen.begin(), chancen.end())) {
                        langsamste.clear();
                        for (const TSpielerPosition& p : s)
                            langsamste += std::to_string(ZeilenZahl - p.Zustand.Gebucht()) + "/" +
                                          std::to_string(p.Wurf) + " ";
                    }
                }
            }
        std::printf("%d Spieler, %zu Stellungen (jede Runde, auch mitten im Zug):\n", spieler,
                    stellungen.size());
        Zeiten("Siegchancen aller Spieler", chancen);
        std::printf("  (die langsamste: freie Zeilen / Wurf je Spieler %s)\n", langsamste.c_str());
        Zeiten("eine Entscheidung von Sieger", sieger);
    }
    return 0;
}

// Sieger sits in seat g % spieler, so its seat rotates from game to game. A shared first place
// earns it 1 / ties. The mean and standard error of these shares give the rate and its 99 %
// interval, using the normal quantile 2.5758.
int Wettkampf(const TSiegTabellen& t, long spiele, int spieler, std::uint64_t saat) {
    double summe = 0, quadrate = 0;
    // the final totals of Sieger and of the Stark players, summed and squared
    double punkte = 0, punkteQ = 0, starkPunkte = 0, starkQ = 0;
    long allein = 0, geteilt = 0, gespielt = 0;
    std::mutex sperre;
    const auto anfang = TUhr::now();
    auto bericht = [&](FILE* aus) {
        const double n = static_cast<double>(gespielt);
        const double rate = summe / n;
        // Standard error as sqrt((mean of squares - rate²) / n). Example: wins and losses only at
        // rate 0.5 with 10000 games give 0.005, an interval of ±1.29 pp.
        const double fehler = std::sqrt(std::max(0.0, quadrate / n - rate * rate) / n);
        std::fprintf(aus,
                     "%ld Spiele, Sieger gegen %d x Stark: Siegrate %.3f %% (99 %%: %.3f .. %.3f "
                     "%%), allein %ld, geteilt %ld, %.0f s\n",
                     gespielt, spieler - 1, 100 * rate, 100 * (rate - 2.5758 * fehler),
                     100 * (rate + 2.5758 * fehler), allein, geteilt, Sekunden(anfang));
        // Every Stark seat counts on its own, so there are n × (spieler - 1) Stark totals.
        const double starkN = n * (spieler - 1);
        const double mittel = punkte / n, starkMittel = starkPunkte / starkN;
        std::fprintf(
            aus, "  Endstand im Mittel: Sieger %.2f (Fehler %.2f), Stark %.2f (Fehler %.2f)\n",
            mittel, std::sqrt(std::max(0.0, punkteQ / n - mittel * mittel) / n), starkMittel,
            std::sqrt(std::max(0.0, starkQ / starkN - starkMittel * starkMittel) / starkN));
        std::fflush(aus);
    };
    // Read and reset only while the lock is held. Whichever worker finishes a game after 60 s
    // prints the interim report to stderr.
    auto gemeldet = TUhr::now();
    Parallel(
        static_cast<std::size_t>(spiele), 8, 0, [] { return 0; },
        [&](int&, std::size_t a, std::size_t e) {
            for (std::size_t g = a; g < e; ++g) {
                std::vector<TSpielerArt> arten(spieler, TSpielerArt::Stark);
                const std::size_t platz = g % static_cast<std::size_t>(spieler);
                arten[platz] = TSpielerArt::Sieger;
                // Mixes `saat` with the game index, so every game gets its own stream for a given
                // `saat`. `SpielenWettkampf` receives one number drawn from it.
                TWuerfelZufall z(saat * 0x9E3779B97F4A7C15ull + g);
                const auto stand = SpielenWettkampf(t, arten, z.Naechste());
                const int beste = *std::max_element(stand.begin(), stand.end());
                const long gleich = std::count(stand.begin(), stand.end(), beste);
                // Example: totals 250, 250, 230 with Sieger in seat 0 give gleich 2 and a share of
                // 0.5. That game is counted under `geteilt`.
                const double anteil = stand[platz] == beste ? 1.0 / gleich : 0.0;
                const std::lock_guard<std::mutex> l(sperre);
                summe += anteil;
                quadrate += anteil * anteil;
                for (std::size_t k = 0; k < stand.size(); ++k) {
                    const auto p = static_cast<double>(stand[k]);
                    (k == platz ? punkte : starkPunkte) += p;
                    (k == platz ? punkteQ : starkQ) += p * p;
                }
                allein += stand[platz] == beste && gleich == 1;
                geteilt += stand[platz] == beste && gleich > 1;
                ++gespielt;
                if (Sekunden(gemeldet) > 60) {
                    gemeldet = TUhr::now();
                    bericht(stderr);
                }
            }
        });
    // The final report goes to stdout, after all workers are done.
    bericht(stdout);
    return 0;
}

// Positions whose chance differs most from the reference, with details.
int Faelle(const TSiegTabellen& t, int stellungen, int spiele) {
    // Uses the same positions and reference seeds as `Genauigkeit`, and adds the model's
    // distributions from `Endverteilung`. A position is printed only if some player's chance
    // differs from the reference by 5 pp or more.
    for (int i = 0; i < stellungen; ++i) {
        const auto s = Stellung(t.Werte, 1000 + i);
        std::vector<TVerteilung> empirisch, modell;
        for (std::size_t k = 0; k < s.size(); ++k) {
            empirisch.push_back(Empirisch(t.Werte, s[k], spiele, 77 * i + k));
            modell.push_back(Endverteilung(t, s[k]));
        }
        const auto r = Siegchancen(empirisch), c = Siegchancen(modell);
        double f = 0;
        for (std::size_t k = 0; k < s.size(); ++k)
            f = std::max(f, std::fabs(r[k].Chance - c[k].Chance));
        if (f < 0.05)
            continue;
        std::printf("Stellung %d: Fehler %.1f pp\n", i, 100 * f);
        for (std::size_t k = 0; k < s.size(); ++k) {
            // Mean and standard deviation of a distribution over the totals 0 to
            // `HoechstePunktzahl`.
            auto mom = [](const TVerteilung& v) {
                double m = 0, q = 0;
                for (int x = 0; x <= HoechstePunktzahl; ++x)
                    m += x * v[x];
                for (int x = 0; x <= HoechstePunktzahl; ++x)
                    q += (x - m) * (x - m) * v[x];
                return std::pair{m, std::sqrt(q)};
            };
            const auto [me, se] = mom(empirisch[k]);
            const auto [mm, sm] = mom(modell[k]);
            // For each player: the pad's masks, the reference and model chances with their
            // moments, and the table's expectation (points plus the table value of the state) with
            // the spread's overall deviation.
            std::printf("  frei %2d unten %04x oben %02x summe %2d punkte %3d wurf %d: "
                        "Referenz %.1f %% (%.1f +- %.1f), Modell %.1f %% (%.1f +- %.1f), Tabelle "
                        "%.1f +- %.1f\n",
                        ZeilenZahl - s[k].Zustand.Gebucht(), s[k].Zustand.Unten, s[k].Zustand.Oben,
                        s[k].Zustand.Summe, s[k].Punkte, s[k].Wurf, 100 * r[k].Chance, me, se,
                        100 * c[k].Chance, mm, sm, s[k].Punkte + t.Werte.Wert(s[k].Zustand),
                        t.Streuung.Rest(s[k].Zustand).Gesamtabweichung());
        }
    }
    return 0;
}
