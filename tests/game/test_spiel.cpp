// The rules of the game: scoring of every row, the totals and the names.
#include "AlleWuerfe.h"
#include "spiel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Wurf = std::array<int, 6>;

// Die numbers in Wuerfel run from 1, so w[0] becomes Wuerfel[1] and w[5] becomes Wuerfel[6].
void Setze(const Wurf& w) {
    for (int i = 1; i <= 6; ++i)
        Wuerfel[i] = w[static_cast<std::size_t>(i - 1)];
}

// Scores every bookable row of player 2 for the throw, the way the turn does.
std::map<int, int> AlleZeilen(const Wurf& w) {
    // The state is reset before each throw, so a case sees none of the values the previous case
    // wrote into the block.
    ZuruecksetzenSpielstand();
    Setze(w);
    std::map<int, int> ergebnis;
    // Rows that are not bookable, such as the sums, never enter the map, so the table test checks
    // nothing for them.
    for (int s = 1; s <= SlotZahl; ++s) {
        if (!IstBuchbar(s))
            continue;
        // BewertenAugen scores the upper rows and BewertenZeile the other bookable rows. Both
        // write the value into Spielblock, which is read back below.
        if (IstOben(s))
            BewertenAugen(2, s);
        else
            BewertenZeile(2, s);
        ergebnis[s] = Spielblock[2][s].Wert;
    }
    return ergebnis;
}

struct Fall {
    Wurf wurf;
    std::map<int, int> punkte; // every row not named here must score 0
};

using namespace Slot;

// In the fourth case, 6,6,6,5,5,5, Paar2 is 6+6+5+5 = 22, Huette is 6+6+6+5+5 = 28, and Haus takes
// all six dice, 33. In the fifth case, Schloss takes all six dice, 24.
const std::vector<Fall> Faelle = {
    {{1, 1, 1, 1, 1, 1},
     {{Einsen, 6},
      {Paar1, 2},
      {Drilling, 3},
      {Vierling, 4},
      {Fuenfling, 5},
      {Chance, 6},
      {SuperKnobix, 100}}},
    {{6, 6, 6, 6, 6, 6},
     {{Sechsen, 36},
      {Paar1, 12},
      {Drilling, 18},
      {Vierling, 24},
      {Fuenfling, 30},
      {Chance, 36},
      {SuperKnobix, 100}}},
    {{1, 2, 3, 4, 5, 6},
     {{Einsen, 1},
      {Zweien, 2},
      {Dreien, 3},
      {Vieren, 4},
      {Fuenfen, 5},
      {Sechsen, 6},
      {Strasse1, 15},
      {Strasse2, 20},
      {Strasse3, 21},
      {Chance, 21}}},
    {{6, 6, 6, 5, 5, 5},
     {{Fuenfen, 15},
      {Sechsen, 18},
      {Paar1, 12},
      {Paar2, 22},
      {Drilling, 18},
      {Huette, 28},
      {Haus, 33},
      {Chance, 33}}},
    {{5, 5, 5, 5, 2, 2},
     {{Zweien, 4},
      {Fuenfen, 20},
      {Paar1, 10},
      {Paar2, 14},
      {Drilling, 15},
      {Vierling, 20},
      {Huette, 19},
      {Schloss, 24},
      {Chance, 24}}},
    {{5, 5, 5, 5, 1, 3},
     {{Einsen, 1},
      {Dreien, 3},
      {Fuenfen, 20},
      {Paar1, 10},
      {Drilling, 15},
      {Vierling, 20},
      {Chance, 24}}},
    {{4, 4, 5, 5, 6, 6},
     {{Vieren, 8},
      {Fuenfen, 10},
      {Sechsen, 12},
      {Paar1, 12},
      {Paar2, 22},
      {Paar3, 30},
      {Chance, 30}}},
    {{3, 3, 3, 5, 5, 1},
     {{Einsen, 1},
      {Dreien, 9},
      {Fuenfen, 10},
      {Paar1, 10},
      {Paar2, 16},
      {Drilling, 9},
      {Huette, 19},
      {Chance, 20}}},
    {{1, 1, 1, 2, 2, 2},
     {{Einsen, 3},
      {Zweien, 6},
      {Paar1, 4},
      {Paar2, 6},
      {Drilling, 6},
      {Huette, 8},
      {Haus, 9},
      {Chance, 9}}},
    {{6, 6, 6, 6, 6, 2},
     {{Zweien, 2},
      {Sechsen, 30},
      {Paar1, 12},
      {Drilling, 18},
      {Vierling, 24},
      {Fuenfling, 30},
      {Chance, 32}}},
    {{2, 2, 3, 4, 5, 6},
     {{Zweien, 4},
      {Dreien, 3},
      {Vieren, 4},
      {Fuenfen, 5},
      {Sechsen, 6},
      {Paar1, 4},
      {Strasse2, 20},
      {Chance, 22}}},
    {{1, 1, 2, 3, 4, 5},
     {{Einsen, 2},
      {Zweien, 2},
      {Dreien, 3},
      {Vieren, 4},
      {Fuenfen, 5},
      {Paar1, 2},
      {Strasse1, 15},
      {Chance, 16}}},
    {{2, 4, 2, 4, 1, 3},
     {{Einsen, 1}, {Zweien, 4}, {Dreien, 3}, {Vieren, 8}, {Paar1, 8}, {Paar2, 12}, {Chance, 16}}},
    {{3, 1, 4, 1, 5, 6},
     {{Einsen, 2}, {Dreien, 3}, {Vieren, 4}, {Fuenfen, 5}, {Sechsen, 6}, {Paar1, 2}, {Chance, 20}}},
    // groups must show different faces; six equal dice make no Schloss/Haus/Drei Paar
    {{4, 4, 4, 4, 4, 4},
     {{Vieren, 24},
      {Paar1, 8},
      {Drilling, 12},
      {Vierling, 16},
      {Fuenfling, 20},
      {Chance, 24},
      {SuperKnobix, 100}}},
    {{6, 6, 6, 6, 3, 3},
     {{Dreien, 6},
      {Sechsen, 24},
      {Paar1, 12},
      {Paar2, 18},
      {Drilling, 18},
      {Vierling, 24},
      {Huette, 24},
      {Schloss, 30},
      {Chance, 30}}},
};

// Only rows that AlleZeilen returned are checked. A bookable row missing from the case must score
// 0, and a listed slot that is not bookable is never looked at.
TEST(Wertung, JedeZeileJedesWurfsDerTabelle) {
    for (const Fall& f : Faelle) {
        std::map<int, int> ist = AlleZeilen(f.wurf);
        for (auto [slot, punkte] : ist) {
            auto it = f.punkte.find(slot);
            int soll = it == f.punkte.end() ? 0 : it->second;
            EXPECT_EQ(punkte, soll) << "slot " << slot << " for throw " << f.wurf[0] << f.wurf[1]
                                    << f.wurf[2] << f.wurf[3] << f.wurf[4] << f.wurf[5];
        }
    }
}

// Each cell gets its own value, 1000 + 100 * player + slot (player 3, slot 19 holds 1319), and
// even slots get the flag, so a write to any wrong cell fails a comparison.
TEST(Wertung, EineRoutineSchreibtNurIhreZelle) {
    ZuruecksetzenSpielstand();
    Setze({6, 6, 6, 5, 5, 5});
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= SlotZahl; ++s)
            Spielblock[p][s] = {1000 + 100 * p + s, (s % 2) == 0};
    const auto vorher = Spielblock;
    BewertenZeile(3, Slot::Haus);
    auto erwartet = vorher;
    // Only the value of this one cell changes: 33 is Haus for this throw, and the flag keeps what
    // the fill above gave it.
    erwartet[3][Slot::Haus].Wert = 33;
    EXPECT_EQ(Spielblock, erwartet);

    BewertenAugen(1, Slot::Fuenfen);
    erwartet[1][Slot::Fuenfen].Wert = 15;
    EXPECT_EQ(Spielblock, erwartet);

    BerechnenSummen(4); // writes slots 7, 8 and 23 of player 4 and nothing else
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= SlotZahl; ++s)
            if (p != 4 || (s != Slot::ObenSumme && s != Slot::Zwischenstand && s != Slot::Gesamt)) {
                EXPECT_EQ(Spielblock[p][s], erwartet[p][s]) << p << "/" << s;
            }
}

// Slot 0, upper rows 1 and 6, sums 7, 8 and 23, and slots 24 and 255 are not lower rows. Every
// cell is set to 7, so any score written for six ones, such as 6 in slot 1, would show.
TEST(Wertung, ZeileAusserhalbDerUnterenLaesstBlockUnberuehrt) {
    ZuruecksetzenSpielstand();
    Setze({1, 1, 1, 1, 1, 1});
    for (int s = 1; s <= SlotZahl; ++s)
        Spielblock[1][s].Wert = 7;
    const auto vorher = Spielblock;
    for (int s : {0, 1, 6, 7, 8, 23, 24, 255})
        BewertenZeile(1, s);
    EXPECT_EQ(Spielblock, vorher);
}

TEST(Wertung, HoechstwerteUeberAlleWuerfe) {
    // These are all distinct throws as counts per face, with order ignored; six dice with six
    // faces give C(11, 5) = 462 of them.
    const std::vector<TAnzahl> wuerfe = AlleWuerfe();
    ASSERT_EQ(wuerfe.size(), 462u);

    // Slots 7, 8 and 23 are absent because they are not bookable and score 0 on every throw.
    const std::map<int, int> maxima = {{1, 6},   {2, 12},  {3, 18},  {4, 24},  {5, 30},
                                       {6, 36},  {9, 12},  {10, 22}, {11, 30}, {12, 18},
                                       {13, 24}, {14, 30}, {15, 15}, {16, 20}, {17, 21},
                                       {18, 28}, {19, 33}, {20, 34}, {21, 36}, {22, 100}};
    std::map<int, int> hoechste;
    for (const TAnzahl& a : wuerfe) {
        // the pad routines and the count routine agree on every throw
        int i = 1;
        // The counts are laid out in ascending faces, so a count of 2 for face 1 and 4 for face 4
        // gives 1,1,4,4,4,4.
        for (int f = 1; f <= 6; ++f)
            for (int k = 0; k < a[f]; ++k)
                Wuerfel[i++] = f;
        for (int s = 1; s <= SlotZahl; ++s) {
            if (!IstBuchbar(s)) {
                EXPECT_EQ(PunkteSlot(a, s), 0);
                continue;
            }
            IstOben(s) ? BewertenAugen(1, s) : BewertenZeile(1, s);
            // ASSERT stops at the first throw where the block routines and PunkteSlot differ, so
            // the maxima below rest on both agreeing.
            ASSERT_EQ(Spielblock[1][s].Wert, PunkteSlot(a, s));
            hoechste[s] = std::max(hoechste[s], PunkteSlot(a, s));
        }
    }
    EXPECT_EQ(hoechste, maxima);

    ZuruecksetzenSpielstand();
    for (auto [slot, wert] : maxima)
        Spielblock[1][slot].Wert = wert;
    BerechnenSummen(1);
    // The upper maxima add to 6 + 12 + 18 + 24 + 30 + 36 = 126, and Zwischenstand 226 is that plus
    // the bonus of 100.
    EXPECT_EQ(Spielblock[1][Slot::ObenSumme].Wert, 126);
    EXPECT_EQ(Spielblock[1][Slot::Zwischenstand].Wert, 226);
    // The lower maxima from slot 9 to 22 add to 423, so this holds only if HoechstePunktzahl is
    // 226 + 423 = 649.
    EXPECT_EQ(Spielblock[1][Slot::Gesamt].Wert, HoechstePunktzahl);
}

// The cases sit on both sides of the threshold: 84 gets a bonus of 100, and 83 gets none.
TEST(Summen, BonusSchwelleUndVorlaeufigeWerte) {
    struct {
        std::array<int, 6> oben;
        int summe, zwischenstand;
    } faelle[] = {
        {{4, 8, 12, 16, 20, 24}, 84, 184},
        {{3, 8, 12, 16, 20, 24}, 83, 83},
        {{0, 0, 0, 0, 0, 0}, 0, 0},
        {{-100, 0, 0, 0, 0, 0}, -100, -100}, // the comparison is signed
    };
    for (const auto& f : faelle) {
        ZuruecksetzenSpielstand();
        for (int s = 1; s <= 6; ++s)
            Spielblock[3][s] = {f.oben[static_cast<std::size_t>(s - 1)], s == 2};
        BerechnenSummen(3);
        EXPECT_EQ(Spielblock[3][Slot::ObenSumme].Wert, f.summe);
        EXPECT_EQ(Spielblock[3][Slot::Zwischenstand].Wert, f.zwischenstand);
        EXPECT_EQ(Spielblock[3][Slot::Gesamt].Wert, f.zwischenstand); // lower rows all 0
    }

    // an unfixed (provisional) lower value counts like a fixed one; slot 7 does not
    ZuruecksetzenSpielstand();
    Spielblock[1][Slot::Sechsen] = {30, true};
    Spielblock[1][Slot::Chance] = {21, false};
    Spielblock[1][Slot::Paar1] = {12, true};
    BerechnenSummen(1);
    // Sechsen 30 stays under 84, so there is no bonus: 30 + Chance 21 + Paar1 12 = 63.
    EXPECT_EQ(Spielblock[1][Slot::Gesamt].Wert, 30 + 21 + 12);
}

// A seat takes part when its field holds text. Blanks count and stay, and a 61-byte name is cut to
// 60. With every field empty, only seat 1 takes part, named Spieler Eins, which is also written
// into field 1.
TEST(Namen, NeuesSpielNimmtDieFelder) {
    const std::string leer;
    const std::string lang61(61, 'x');
    struct {
        std::array<std::string, 4> felder;
        std::array<bool, 4> aktiv;
        int anzahl, letzter;
        std::array<std::string, 4> namen; // after the new game ("?" = kept from before)
        std::string feld1;
    } faelle[] = {
        {{leer, leer, leer, leer},
         {true, false, false, false},
         1,
         1,
         {"Spieler Eins", "?", "?", "?"},
         "Spieler Eins"},
        {{leer, leer, "Carla", leer},
         {false, false, true, false},
         1,
         3,
         {"?", "?", "Carla", "?"},
         ""},
        {{"Anna", leer, leer, "Dora"},
         {true, false, false, true},
         2,
         4,
         {"Anna", "?", "?", "Dora"},
         "Anna"},
        {{"   ", lang61, leer, leer},
         {true, true, false, false},
         2,
         2,
         {"   ", std::string(60, 'x'), "?", "?"},
         "   "},
    };
    for (const auto& f : faelle) {
        ZuruecksetzenSpielstand();
        for (int n = 1; n <= 4; ++n)
            SpielerNamen[n] = "alt" + std::to_string(n);
        Feld<std::string, 4> felder;
        for (int n = 1; n <= 4; ++n)
            felder[n] = f.felder[static_cast<std::size_t>(n - 1)];
        UebernehmenSpieler(felder);
        EXPECT_EQ(SpielerAnzahl, f.anzahl);
        EXPECT_EQ(LetzterSpieler, f.letzter);
        // The fields themselves are checked after the call, since the first case expects Spieler
        // Eins to be written into field 1.
        EXPECT_EQ(felder[1], f.feld1);
        for (int n = 1; n <= 4; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            EXPECT_EQ(SpielerAktiv[n], f.aktiv[i]) << n;
            const std::string soll = f.namen[i] == "?" ? "alt" + std::to_string(n) : f.namen[i];
            EXPECT_EQ(SpielerNamen[n], soll) << n;
        }
    }
}

// Names are cut by bytes, not characters: 59 + 2 = 61 bytes lose the last byte, leaving 60.
TEST(Namen, AendernNameKuerztUndLaesstTeilnahme) {
    ZuruecksetzenSpielstand();
    SpielerAktiv[1] = true;
    SpielerAnzahl = 1;
    AendernName(1, std::string(59, 'a') + "\xE4\xF6"); // 61 bytes of Windows-1252
    EXPECT_EQ(SpielerNamen[1], std::string(59, 'a') + "\xE4");
    // An empty name is stored as it is; it neither removes the seat nor changes SpielerAnzahl.
    AendernName(1, "");
    EXPECT_EQ(SpielerNamen[1], "");
    EXPECT_TRUE(SpielerAktiv[1]);
    EXPECT_EQ(SpielerAnzahl, 1);
    AendernName(2, "Bert");
    EXPECT_FALSE(SpielerAktiv[2]);
}

} // namespace
