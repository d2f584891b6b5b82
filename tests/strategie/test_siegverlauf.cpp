// The chance to win along a recorded game ("knobix-analyse partie
// --siegchance"), on a small endgame: the chances of every line add up to
// 100 %, a finished game ends at 100 % for its winner, equal positions start
// equal, the best move costs nothing, and without the option nothing changes.
// Beside it the chance after kept dice, which the listing needs.
#include "Aufruf.h"
#include "Berater.h"
#include "Loeser.h"
#include "Partien.h"
#include "Siegchance.h"
#include "Streuung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <regex>
#include <sstream>

using namespace strategie;

namespace {

// Pairs the value table with the spread table; both are solved from the same root, which
// `TSiegTabellen` needs to combine them into distributions of the final total.
struct TTabellen {
    TWertTabelle Werte;
    TStreuung Streuung;
};

// Built once, on the first call, as a function-local static, and shared by both tests; both tables
// start from the root reached after the `Vorab()` bookings.
const TTabellen& Endspiel() {
    static const TTabellen t{Loesen(WurzelNach(Vorab()), 2),
                             LoesenStreuung(WurzelNach(Vorab()), 2)};
    return t;
}

// `create_directory` leaves an existing folder as it is, so a second call overwrites the
// `StreuungsTeile` files in place, one per part `k`, under `StreuungsDateiname(k)`.
void SpeichernStreuung(const TStreuung& s, const std::string& ordner) {
    std::filesystem::create_directory(ordner);
    for (int k = 0; k < StreuungsTeile; ++k)
        Speichern(s.Teile[static_cast<std::size_t>(k)], ordner + "/" + StreuungsDateiname(k));
}

// After kept dice the expected final total is the table's value of the keep.
TEST(Siegverlauf, NachBehaltenenWuerfelnDerWertDerTabelle) {
    const TTabellen& t = Endspiel();
    const TSiegTabellen beide{t.Werte, t.Streuung};
    const TZustand z = t.Werte.Wurzel().Zustand;
    TZugTabelle zug;
    // Fills `zug.Vor2` and `zug.Vor3` with the table's value of each keep index, which the loop
    // below compares against.
    ZugAusTabelle(t.Werte, z, zug);
    const TWuerfelmengen& m = Mengen();
    for (int wurf : {1, 2})
        for (int k : {WurfZahl6 - 1, WurfZahl6, WurfZahl6 + 5, MengenZahl - 2, MengenZahl - 1}) {
            // The player already has 100 points, so the mean of the final total must be 100 plus
            // the keep's value: after throw 1 that is `Vor2`, after throw 2 `Vor3`; for example
            // `Vor2[k]` of 57.3 expects 157.3 within 2e-3.
            const TVerteilung v = Endverteilung(beide, {z, 100, wurf, k, true}, {ZeilenZahl, 0});
            double mittel = 0;
            for (std::size_t x = 0; x < v.size(); ++x)
                mittel += static_cast<double>(x) * v[x];
            EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0), 1.0, 1e-9);
            EXPECT_NEAR(mittel, 100 + (wurf == 1 ? zug.Vor2 : zug.Vor3)[k], 2e-3)
                << "Wurf " << wurf << ", " << m.Groesse[static_cast<std::size_t>(k)]
                << " Würfel behalten";
        }
}

TEST(Siegverlauf, AnalyseProgrammZeigtDieSiegchance) {
    // The table and folders go to the working directory, where the calls of `Aufruf` below read
    // them by these names.
    Speichern(Endspiel().Werte, "end.tab");
    SpeichernStreuung(Endspiel().Streuung, "rest");
    // One more pre-booking gives another root, so the `fremd` spread table belongs to a different
    // table and must be refused with "gehören nicht".
    std::vector<TVorab> mehr = Vorab(); // a table of another root
    mehr.push_back({7, {1, 1, 2, 3, 4, 5}});
    SpeichernStreuung(LoesenStreuung(WurzelNach(mehr), 2), "fremd");

    TPartieSpieler spieler(&Endspiel().Werte, 11);
    const struct {
        std::vector<TSpielweise> weisen;
        std::size_t zuege;
        int wuerfe; // of the turn the record ends in
    } faelle[] = {
        {{TSpielweise::Optimal, TSpielweise::Zufall}, 1000, 0},
        {{TSpielweise::Gierig, TSpielweise::Optimal, TSpielweise::Zufall}, 1000, 0},
        {{TSpielweise::Zufall, TSpielweise::Optimal}, 33, 2}, // broken off after a throw
    };
    // A move line: place 1 to 4, a number, a throw of 1 to 3, then one chance per player with one
    // decimal (group 2), then the signed cost of the move (group 3).
    const std::regex zeile("^ +([1-4]) +[0-9]+ +[1-3]((?: +[0-9]+\\.[0-9])+) +(-?[0-9]+\\.[0-9])$");
    // A player's summary line: the chance at the start (group 2) and at the end (group 3).
    const std::regex stand("^  Platz ([1-4]) \\(.*\\): ([0-9.]+) % → ([0-9.]+) %$");
    for (const auto& f : faelle) {
        const TPartie p = spieler.Spielen(f.weisen, Vorab(), f.zuege, f.wuerfe);
        SpeichernPartie(p, "partie.json");
        const TLauf schlicht = Aufruf({"partie", "end.tab", "partie.json"});
        const TLauf l = Aufruf({"partie", "end.tab", "partie.json", "--siegchance", "rest"});
        ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        EXPECT_EQ(schlicht.aus.find("Siegchance"), std::string::npos);
        // The option only appends lines, so the rest of the output after the plain listing is
        // parsed.
        ASSERT_EQ(l.aus.substr(0, schlicht.aus.size()), schlicht.aus);

        std::istringstream text(l.aus.substr(schlicht.aus.size()));
        std::string z;
        std::size_t zeilen = 0, staende = 0;
        while (std::getline(text, z)) {
            std::smatch m;
            if (std::regex_match(z, m, zeile)) {
                ++zeilen;
                std::istringstream chancen(m[2]);
                double c = 0, summe = 0;
                std::size_t n = 0;
                while (chancen >> c) {
                    summe += c;
                    ++n;
                }
                EXPECT_EQ(n, p.Spieler.size()) << z;
                // Each printed chance is rounded to 0.1, off by up to 0.05, so the tolerance grows
                // with the players: three allow 0.25.
                EXPECT_NEAR(summe, 100, 0.1 + 0.05 * static_cast<double>(n)) << z;
                // Stark's move is the best one: it costs nothing
                if (f.weisen[static_cast<std::size_t>(std::stoi(m[1]) - 1)] ==
                    TSpielweise::Optimal) {
                    EXPECT_EQ(m[3], "0.0") << z;
                }
            } else if (std::regex_match(z, m, stand)) {
                ++staende;
                const int platz = std::stoi(m[1]);
                // everyone starts from the same booked rows: equal chances
                EXPECT_NEAR(std::stod(m[2]), 100.0 / static_cast<double>(p.Spieler.size()), 0.051)
                    << z;
                // In a finished game the best total's holders share 100 %: two tied on the best
                // get 50 each, every other player 0.
                if (Beendet(p)) {
                    int beste = 0, gleich = 0;
                    for (const TTeilnehmer& s : p.Spieler)
                        beste = std::max(beste, Endstand(p, s.Platz));
                    for (const TTeilnehmer& s : p.Spieler)
                        gleich += Endstand(p, s.Platz) == beste;
                    EXPECT_NEAR(std::stod(m[3]), Endstand(p, platz) == beste ? 100.0 / gleich : 0,
                                0.051)
                        << z;
                }
            }
        }
        // One line is expected for each throw of every move after the `Vorab` passes, one fewer
        // when the move's `Slot` is 0.
        std::size_t entschieden = 0;
        for (const TPartieZug& zug : p.Zuege)
            if (zug.Durchgang > static_cast<int>(Vorab().size()))
                entschieden += zug.Wuerfe.size() - (zug.Slot == 0 ? 1 : 0);
        EXPECT_EQ(zeilen, entschieden) << l.aus;
        EXPECT_EQ(staende, p.Spieler.size()) << l.aus;
    }

    // wrong calls and folders: a German message and a non-zero result
    const struct {
        std::vector<std::string> argumente;
        int ergebnis;
        const char* meldung;
    } falsch[] = {
        {{"partie", "end.tab", "partie.json", "--siegchance"}, AnalyseAufruf, "fehlt der Ordner"},
        {{"partie", "end.tab", "partie.json", "--siegchance", "rest", "--siegchance", "rest"},
         AnalyseAufruf,
         "mehrfach"},
        {{"partie", "end.tab", "partie.json", "--siegchance", "fehlt"},
         AnalyseFehler,
         "gibt es nicht"},
        {{"partie", "end.tab", "partie.json", "--siegchance", "fremd"},
         AnalyseFehler,
         "gehören nicht"},
    };
    // A bad call must fail with its own code, name its reason in the error text, and print nothing
    // to standard output.
    for (const auto& f : falsch) {
        const TLauf x = Aufruf(f.argumente);
        EXPECT_EQ(x.ergebnis, f.ergebnis) << x.fehler;
        EXPECT_TRUE(Enthaelt(x.fehler, f.meldung)) << x.fehler;
        EXPECT_TRUE(x.aus.empty()) << x.aus;
    }
    // The help text must list the option with its folder argument.
    EXPECT_TRUE(Enthaelt(Aufruf({"--help"}).aus, "[--siegchance ORDNER]"));
}

} // namespace
