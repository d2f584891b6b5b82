// Whole games played with random dice: the optimal strategy's mean against
// the table's expected total, the greedy strategy, the independence of every
// level from the number of threads, and the statistics.
#include "Berater.h"
#include "Endspiel.h"
#include "Loeser.h"
#include "Simulation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace strategie;

namespace {

TEST(Simulation, MittelwertTrifftDenErwartungswert) {
    const TWertTabelle tab = Loesen(Wurzel({{3, 4, 5, 16, 18}, 36}), 2);
    constexpr int Spiele = 20000;
    const TStatistik s = Auswerten(Simulieren(tab, TSpielerArt::Stark, Spiele, 7, 2));
    const double fehler = s.Standardabweichung / std::sqrt(Spiele);
    EXPECT_NEAR(s.Mittelwert, tab.StartWert(), 4 * fehler);
    EXPECT_GT(s.AnteilBonus, 0.0);

    // the greedy strategy cannot beat the optimum on average
    const TStatistik g = Auswerten(Simulieren(tab, TSpielerArt::Leicht, Spiele, 7, 2));
    EXPECT_LT(g.Mittelwert, tab.StartWert() + 4 * g.Standardabweichung / std::sqrt(Spiele));
}

TEST(Simulation, HaengtNichtVonDenFaedenAb) {
    const TWertTabelle tab = Loesen(Wurzel({{0, 5, 18, 19}, 10}), 1);
    for (TSpielerArt stufe : {TSpielerArt::Leicht, TSpielerArt::Mittel, TSpielerArt::Stark}) {
        const auto a = Simulieren(tab, stufe, 300, 42, 1);
        const auto b = Simulieren(tab, stufe, 300, 42, 2);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Endstand, b[i].Endstand);
            EXPECT_EQ(a[i].SuperKnobix, b[i].SuperKnobix);
        }
        const auto c = Simulieren(tab, stufe, 300, 43, 2);
        int gleich = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            gleich += a[i].Endstand == c[i].Endstand;
        EXPECT_LT(gleich, 300);
    }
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
