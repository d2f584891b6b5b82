// The adviser: rows by name and number, the points a row can have, and the
// moves it offers after each throw.
#include "Berater.h"
#include "Endspiel.h"
#include "Loeser.h"

#include <gtest/gtest.h>

#include <string>

using namespace strategie;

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
