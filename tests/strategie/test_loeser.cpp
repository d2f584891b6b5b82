// The engine against the independent reference on endgames with one, two
// and three free rows, with and without the bonus in reach, and against the
// mean of simulated games.
#include "Berater.h"
#include "Loeser.h"
#include "Referenz.h"
#include "Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

using namespace strategie;

namespace {

// Engine rows: 0..5 upper faces 1..6; 6 Ein Paar, 7 Zwei Paar, 8 Drei Paar,
// 9 Drilling, 10 Vierling, 11 Fuenfling, 12..14 straights, 15 Huette,
// 16 Haus, 17 Schloss, 18 Chance, 19 Super - Knobix.
struct TEndspiel {
    std::vector<int> frei;
    int obenSumme; // true sum of the booked upper rows
};

std::string Name(const TEndspiel& e) {
    std::string s;
    for (int j : e.frei)
        s += std::string(ZeilenSchluessel(j)) + " ";
    return s + "Summe " + std::to_string(e.obenSumme);
}

std::uint32_t Gebucht(const TEndspiel& e) {
    std::uint32_t g = TReferenz::Alle;
    for (int j : e.frei)
        g &= ~(1u << j);
    return g;
}

TWurzel Wurzel(const TEndspiel& e) {
    const std::uint32_t g = Gebucht(e);
    TWurzel w;
    w.Zustand.Oben = static_cast<std::uint8_t>(g & AlleOben);
    w.Zustand.Unten = static_cast<std::uint16_t>(g >> ObenZahl);
    w.Zustand.Summe = static_cast<std::uint8_t>(std::min(e.obenSumme, ObenGrenze));
    return w;
}

TZustand Zustand(std::uint32_t gebucht, int obenSumme) {
    TZustand z;
    z.Oben = static_cast<std::uint8_t>(gebucht & AlleOben);
    z.Unten = static_cast<std::uint16_t>(gebucht >> ObenZahl);
    z.Summe = static_cast<std::uint8_t>(std::min(obenSumme, ObenGrenze));
    return z;
}

constexpr double Genau = 2e-3; // float table against double reference

class Endspiel : public ::testing::TestWithParam<TEndspiel> {};

TEST_P(Endspiel, StimmtMitReferenzUeberein) {
    const TEndspiel& e = GetParam();
    SCOPED_TRACE(Name(e));
    const TWertTabelle tab = Loesen(Wurzel(e), 2);
    TReferenz ref;
    const double wert = ref.Wert(Gebucht(e), e.obenSumme);
    EXPECT_NEAR(tab.StartWert(), wert, Genau);
    // solved in double precision: the start value to the last digits
    EXPECT_NEAR(tab.StartWert(), wert, 1e-9);

    // every state the reference met on the way; each entry is its value
    // rounded to float once (within half a float step)
    for (const auto& [schluessel, v] : ref.Bekannt()) {
        const TZustand z = Zustand(schluessel.first, schluessel.second);
        ASSERT_TRUE(tab.Enthaelt(z));
        EXPECT_NEAR(tab.Wert(z), v, Genau)
            << "gebucht " << schluessel.first << " Summe " << schluessel.second;
        const float f = tab.Wert(z);
        EXPECT_LE(std::fabs(f - v), (std::nextafter(f, 1e9f) - f) / 2 + 1e-9)
            << "gebucht " << schluessel.first << " Summe " << schluessel.second;
    }

    // the first turn, throw by throw: the value after each of the three
    // throws, and the best move is worth what the reference says
    const TZustand start = Wurzel(e).Zustand;
    TZugTabelle zug;
    ZugAusTabelle(tab, start, zug);
    EXPECT_NEAR(zug.Wert, wert, Genau);
    const TWuerfelmengen& m = Mengen();
    for (int t = 0; t < WurfZahl6; ++t) {
        TReferenz::TWurf w{};
        int i = 0;
        for (int f = 0; f < 6; ++f)
            for (int c = 0; c < m.Anzahl[t][f]; ++c)
                w[static_cast<std::size_t>(i++)] = f + 1;
        for (int wurf = 1; wurf <= 3; ++wurf) {
            const TOption o = BesteOption(zug, start, wurf, t);
            const double r = ref.WertNachWurf(Gebucht(e), e.obenSumme, wurf, w);
            ASSERT_NEAR(o.Wert, r, Genau) << "Wurf " << wurf << " Wuerfel-Index " << t;
            if (o.Buchen) {
                EXPECT_EQ(o.Punkte, TReferenz::Punkte(w, o.Zeile));
                EXPECT_NEAR(ref.WertBuchung(Gebucht(e), e.obenSumme, o.Zeile, w), r, Genau);
            }
            const std::vector<TOption> alle = Optionen(zug, start, wurf, t);
            ASSERT_FALSE(alle.empty());
            EXPECT_EQ(alle.front().Wert, o.Wert);
            EXPECT_TRUE(
                std::is_sorted(alle.begin(), alle.end(),
                               [](const TOption& a, const TOption& b) { return a.Wert > b.Wert; }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EineZeile, Endspiel,
    ::testing::Values(TEndspiel{{0}, 0}, TEndspiel{{5}, 0}, TEndspiel{{6}, 0}, TEndspiel{{7}, 0},
                      TEndspiel{{8}, 0}, TEndspiel{{9}, 0}, TEndspiel{{10}, 0}, TEndspiel{{11}, 0},
                      TEndspiel{{12}, 0}, TEndspiel{{13}, 0}, TEndspiel{{14}, 0},
                      TEndspiel{{15}, 0}, TEndspiel{{16}, 0}, TEndspiel{{17}, 0},
                      TEndspiel{{18}, 0}, TEndspiel{{19}, 0},
                      // the bonus in reach: four sixes, one single one, six fives
                      TEndspiel{{5}, 60}, TEndspiel{{0}, 83}, TEndspiel{{4}, 56},
                      // the bonus already won
                      TEndspiel{{18}, 84}, TEndspiel{{2}, 84}));

INSTANTIATE_TEST_SUITE_P(ZweiZeilen, Endspiel,
                         ::testing::Values(TEndspiel{{4, 5}, 40}, TEndspiel{{7, 16}, 0},
                                           TEndspiel{{18, 19}, 84}, TEndspiel{{0, 14}, 80},
                                           TEndspiel{{8, 17}, 0}, TEndspiel{{3, 9}, 0}));

INSTANTIATE_TEST_SUITE_P(DreiZeilen, Endspiel,
                         ::testing::Values(TEndspiel{{3, 17, 18}, 70}, TEndspiel{{5, 11, 19}, 50},
                                           TEndspiel{{8, 12, 13}, 0}, TEndspiel{{2, 3, 4}, 40}));

TEST(Loeser, GleichesErgebnisMitEinemUndZweiFaeden) {
    const TWurzel w = Wurzel({{1, 4, 5, 18}, 30});
    const TWertTabelle a = Loesen(w, 1);
    const TWertTabelle b = Loesen(w, 2);
    EXPECT_EQ(a.Daten(), b.Daten());
}

TEST(Loeser, MeldetFortschrittBisZumEnde) {
    std::vector<double> meldungen;
    Loesen(Wurzel({{4, 5, 18}, 40}), 2, [&](double a) { meldungen.push_back(a); });
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen.front(), 0.0);
    EXPECT_EQ(meldungen.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(meldungen.begin(), meldungen.end()));
}

TEST(Loeser, VolleTabelleHatAlleErreichbarenZustaende) {
    // 3,510 combinations of booked upper rows and upper sum, times 2^14
    int oben = 0;
    for (int m = 0; m < ObenMengen; ++m)
        oben += ObenStaende().Anzahl(m);
    EXPECT_EQ(oben, 3510);
    EXPECT_FALSE(ObenStaende().Erreichbar(0b000001, 7));
    EXPECT_TRUE(ObenStaende().Erreichbar(0b100000, 36));
    EXPECT_TRUE(ObenStaende().Erreichbar(0b111110, 84)); // 36 + 30 + 24 capped
}

TEST(Wuerfelmengen, WahrscheinlichkeitenUndPunkteAusDemSpiel) {
    const TWuerfelmengen& m = Mengen();
    const double summe =
        std::accumulate(m.Wahrscheinlichkeit.begin(), m.Wahrscheinlichkeit.end(), 0.0);
    EXPECT_NEAR(summe, 1.0, 1e-12);
    // 1 2 3 4 5 6: 720 of 46656 orders
    const int strasse = m.Index({1, 1, 1, 1, 1, 1});
    ASSERT_GE(strasse, 0);
    EXPECT_NEAR(m.Wahrscheinlichkeit[static_cast<std::size_t>(strasse)], 720.0 / 46656, 1e-15);
    EXPECT_EQ(m.Punkte[static_cast<std::size_t>(strasse)][14], 21);
    EXPECT_EQ(m.Index({0, 0, 0, 0, 0, 0}), LeereMenge);
    EXPECT_EQ(m.Index({7, 0, 0, 0, 0, 0}), -1);
    EXPECT_EQ(m.Index({2, 2, 2, 1, 0, 0}), -1);
}

// --------------------------------------------------------- simulation

TEST(Simulation, MittelwertTrifftDenErwartungswert) {
    const TWertTabelle tab = Loesen(Wurzel({{3, 4, 5, 16, 18}, 36}), 2);
    constexpr int Spiele = 20000;
    const TStatistik s = Auswerten(Simulieren(tab, TStrategie::Optimal, Spiele, 7, 2));
    const double fehler = s.Standardabweichung / std::sqrt(Spiele);
    EXPECT_NEAR(s.Mittelwert, tab.StartWert(), 4 * fehler);
    EXPECT_GT(s.AnteilBonus, 0.0);

    // the greedy strategy cannot beat the optimum on average
    const TStatistik g = Auswerten(Simulieren(tab, TStrategie::Gierig, Spiele, 7, 2));
    EXPECT_LT(g.Mittelwert, tab.StartWert() + 4 * g.Standardabweichung / std::sqrt(Spiele));
}

TEST(Simulation, HaengtNichtVonDenFaedenAb) {
    const TWertTabelle tab = Loesen(Wurzel({{0, 19}, 10}), 1);
    const auto a = Simulieren(tab, TStrategie::Optimal, 300, 42, 1);
    const auto b = Simulieren(tab, TStrategie::Optimal, 300, 42, 2);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Endstand, b[i].Endstand);
        EXPECT_EQ(a[i].SuperKnobix, b[i].SuperKnobix);
    }
    const auto c = Simulieren(tab, TStrategie::Optimal, 300, 43, 2);
    int gleich = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        gleich += a[i].Endstand == c[i].Endstand;
    EXPECT_LT(gleich, 300);
}

TEST(Simulation, StatistikAusBekanntenErgebnissen) {
    std::vector<TSpielErgebnis> e;
    for (int i = 1; i <= 100; ++i)
        e.push_back({i, i > 90, i == 50});
    const TStatistik s = Auswerten(e);
    EXPECT_EQ(s.Spiele, 100);
    EXPECT_DOUBLE_EQ(s.Mittelwert, 50.5);
    EXPECT_NEAR(s.Standardabweichung, std::sqrt(841.6666666666666), 1e-9);
    EXPECT_EQ(s.Minimum, 1);
    EXPECT_EQ(s.Maximum, 100);
    EXPECT_EQ(s.Perzentil[0], 1);  // 1 %
    EXPECT_EQ(s.Perzentil[4], 50); // median
    EXPECT_EQ(s.Perzentil[8], 99); // 99 %
    EXPECT_DOUBLE_EQ(s.AnteilBonus, 0.10);
    EXPECT_DOUBLE_EQ(s.AnteilSuperKnobix, 0.01);
    EXPECT_EQ(Auswerten({}).Spiele, 0);
}

TEST(Simulation, GierigBuchtDieMeistenPunkte) {
    // the greedy one-turn strategy books the row with the most points now
    TZustand z = Wurzel({{5, 18}, 0}).Zustand;
    TZugTabelle zug;
    ZugGierig(z, zug);
    const int t = Mengen().Index({0, 0, 0, 0, 1, 5}); // five sixes and a five
    const TOption o = BesteOption(zug, z, 3, t);
    ASSERT_TRUE(o.Buchen);
    EXPECT_EQ(o.Zeile, 18); // Chance 35 beats Sechsen 30
    EXPECT_EQ(o.Punkte, 35);
}

} // namespace

// --------------------------------------------------------- advice

TEST(Berater, ZeilenNachNameUndNummer) {
    EXPECT_EQ(ZeileVonText("einsen"), 0);
    EXPECT_EQ(ZeileVonText("6"), 5);
    EXPECT_EQ(ZeileVonText("9"), 6);
    EXPECT_EQ(ZeileVonText("22"), 19);
    EXPECT_EQ(ZeileVonText("superknobix"), 19);
    for (const char* falsch : {"", "7", "8", "23", "0", "-1", "Einsen", "einsen ", "1x", "x"})
        EXPECT_EQ(ZeileVonText(falsch), -1) << falsch;
    for (int j = 0; j < ZeilenZahl; ++j) {
        EXPECT_EQ(ZeileVonText(ZeilenSchluessel(j)), j);
        EXPECT_EQ(ZeileVonText(std::to_string(SlotVonZeile(j))), j);
    }
    EXPECT_STREQ(ZeilenName(17), "Schlo\xDF (2 + 4)");
}

TEST(Berater, MoeglichePunkte) {
    struct {
        int zeile, punkte;
        bool moeglich;
    } const faelle[] = {{5, 36, true},   {5, 7, false},  {18, 6, true},   {18, 5, false},
                        {18, 0, false},  {16, 9, true},  {16, 6, false},  {19, 100, true},
                        {19, 50, false}, {14, 21, true}, {14, 20, false}, {17, 0, true}};
    for (const auto& f : faelle)
        EXPECT_EQ(MoeglichePunkte(f.zeile, f.punkte), f.moeglich) << f.zeile << " " << f.punkte;
}

TEST(Berater, OptionenJeWurf) {
    const TWertTabelle tab = Loesen(Wurzel({{0, 9, 18}, 30}), 2);
    const TZustand z = tab.Wurzel().Zustand;
    TZugTabelle zug;
    ZugAusTabelle(tab, z, zug);
    const int strasse = Mengen().Index({1, 1, 1, 1, 1, 1});
    const int sechs = Mengen().Index({0, 0, 0, 0, 0, 6});
    // the last throw: one booking per free row
    EXPECT_EQ(Optionen(zug, z, 3, strasse).size(), 3u);
    // before it: also every proper part of the throw to keep (63 or 6 of them)
    EXPECT_EQ(Optionen(zug, z, 2, strasse).size(), 3u + 63u);
    EXPECT_EQ(Optionen(zug, z, 1, sechs).size(), 3u + 6u);
    for (int wurf = 1; wurf <= 3; ++wurf)
        for (const TOption& o : Optionen(zug, z, wurf, strasse)) {
            if (!o.Buchen) {
                EXPECT_LT(Mengen().Groesse[static_cast<std::size_t>(o.Behalten)], WuerfelZahl);
            }
        }
}
