// The chance to win: the table of spreads and the distribution of a final
// total against exact enumeration of small endgames, the chances of decided
// games and of equal positions, and the computer Sieger's moves.
#include "Computer.h"
#include "Endspiel.h"
#include "Loeser.h"
#include "Siegchance.h"
#include "Sieger.h"
#include "Streuung.h"
#include "Wettkampf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

using namespace strategie;

namespace {

struct TTabellen {
    TWertTabelle Werte;
    TStreuung Streuung;
    TSiegTabellen Beide() const { return {Werte, Streuung}; }
};

TTabellen Tabellen(const TEndspiel& e) {
    return {Loesen(Wurzel(e), 2), LoesenStreuung(Wurzel(e), 2)};
}

double Mittel(const TVerteilung& v) {
    double m = 0;
    for (std::size_t x = 0; x < v.size(); ++x)
        m += static_cast<double>(x) * v[x];
    return m;
}
double Abweichung(const TVerteilung& v) {
    const double m = Mittel(v);
    double q = 0;
    for (std::size_t x = 0; x < v.size(); ++x)
        q += (static_cast<double>(x) - m) * (static_cast<double>(x) - m) * v[x];
    return std::sqrt(q);
}

// Endgames of one to three rows: a bonus still open or won, Super - Knobix
// (all or nothing), upper rows that change the sum.
const TEndspiel Endspiele[] = {
    {{19}, 0},    {{18}, 84},    {{5}, 66},        {{18, 19}, 30},
    {{0, 5}, 70}, {{9, 16}, 84}, {{3, 4, 19}, 60}, {{1, 12, 17}, 78},
};

TEST(Siegchance, VerteilungStimmtMitTabellenUeberein) {
    for (const TEndspiel& e : Endspiele) {
        const TTabellen t = Tabellen(e);
        const TZustand z = Wurzel(e).Zustand;
        // the whole rest followed exactly, from the root and after each first booking
        const TVerfahren genau{ZeilenZahl, 0};
        std::vector<TZustand> zustaende = {z};
        for (const TAusgang& a : Zugausgang(t.Werte, {z, 0, 0, -1}))
            zustaende.push_back(NachBuchung(z, a.Zeile, a.Punkte));
        for (const TZustand& n : zustaende) {
            const TVerteilung v = Endverteilung(t.Beide(), {n, 0, 0, -1}, genau);
            EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0), 1.0, 1e-9) << Name(e);
            EXPECT_NEAR(Mittel(v), t.Werte.Wert(n), 2e-3) << Name(e);
            const TRest rest = t.Streuung.Rest(n);
            EXPECT_NEAR(Abweichung(v), rest.Gesamtabweichung(), 2e-3) << Name(e);
            EXPECT_NEAR(rest.Gesamtmittel(), t.Werte.Wert(n), 2e-3) << Name(e);
            // the jumps of 100: a bonus won already is one; without
            // "Super - Knobix" free there is at most one
            if (n.Summe >= ObenGrenze) {
                EXPECT_NEAR(rest.P[0], 0, 1e-9) << Name(e);
            }
            if (!n.Frei(19)) {
                EXPECT_NEAR(rest.P[2], 0, 1e-6) << Name(e);
            }
            // with the bonus won and "Super - Knobix" booked, the one hump is the whole
            if (n.Summe >= ObenGrenze && !n.Frei(19)) {
                EXPECT_NEAR(rest.P[1], 1, 1e-6) << Name(e);
                EXPECT_NEAR(rest.Abweichung[1], Abweichung(v), 2e-3) << Name(e);
            }
        }
        // from the middle of a turn: the throw's chances add up to 1 as well
        const TVerteilung mitten = Endverteilung(t.Beide(), {z, 0, 2, 17});
        EXPECT_NEAR(std::accumulate(mitten.begin(), mitten.end(), 0.0), 1.0, 1e-9) << Name(e);
    }
}

// A decided game gives exactly 1 and 0, whether the rest of an open position
// is followed exactly or taken as normal distributions (which never reach
// below the booked points nor above the most the free rows can give).
TEST(Siegchance, EntschiedenesSpiel) {
    const TTabellen t = Tabellen({{18, 19}, 30}); // at most 136 points to come
    const TZustand ende{AlleUnten, AlleOben, 84};
    const TZustand offen = Wurzel({{18, 19}, 30}).Zustand;
    const TVerfahren genau{}, normal{0, 0};
    struct TFall {
        TSpielerPosition a, b;
        double chanceA, alleinA, geteiltA;
    };
    const TFall faelle[] = {
        {{ende, 300, 0, -1}, {ende, 299, 0, -1}, 1, 1, 0},   // both over
        {{ende, 300, 0, -1}, {ende, 300, 0, -1}, 0.5, 0, 1}, // a tie
        {{ende, 300, 0, -1}, {offen, 150, 0, -1}, 1, 1, 0},  // out of reach
        {{offen, 150, 0, -1}, {ende, 500, 0, -1}, 0, 0, 0},  // out of reach
        {{offen, 150, 3, 5}, {ende, 500, 0, -1}, 0, 0, 0},   // within a turn
        {{offen, 401, 0, -1}, {ende, 300, 0, -1}, 1, 1, 0},  // won already (400 with the bonus)
        {{offen, 401, 2, 9}, {ende, 300, 0, -1}, 1, 1, 0},   // the same within a turn
        {{offen, 263, 0, -1}, {ende, 300, 0, -1}, 0, 0, 0},  // at best a point short
    };
    for (const TVerfahren& v : {genau, normal})
        for (const TFall& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.a.Punkte << " : " << f.b.Punkte << ", exact from "
                                            << v.GenauAb << " rows");
            const auto c = Siegchancen(t.Beide(), {f.a, f.b}, v);
            EXPECT_EQ(c[0].Chance, f.chanceA);
            EXPECT_EQ(c[1].Chance, 1 - f.chanceA);
            EXPECT_NEAR(c[0].Allein, f.alleinA, 1e-12);
            EXPECT_NEAR(c[0].Geteilt, f.geteiltA, 1e-12);
        }
}

TEST(Siegchance, GleicheStellungenGleicheChancen) {
    const TEndspiel e{{3, 4, 19}, 60};
    const TTabellen t = Tabellen(e);
    const TZustand z = Wurzel(e).Zustand;
    const TSpielerPosition p{z, 200, 0, -1};
    const TSpielerPosition anders{z, 190, 1, 100};
    const std::vector<std::vector<TSpielerPosition>> tische = {
        {p, p}, {p, p, p}, {p, p, p, p}, {anders, p, p}, {p, anders, p, anders}};
    for (const auto& tisch : tische) {
        const auto c = Siegchancen(t.Beide(), tisch);
        double summe = 0;
        for (std::size_t i = 0; i < tisch.size(); ++i) {
            summe += c[i].Chance;
            // a tie of k players gives each 1/k, k = 2..4
            EXPECT_GE(c[i].Chance, c[i].Allein + c[i].Geteilt / 4 - 1e-12);
            EXPECT_LE(c[i].Chance, c[i].Allein + c[i].Geteilt / 2 + 1e-12);
            for (std::size_t j = 0; j < tisch.size(); ++j)
                if (tisch[i].Punkte == tisch[j].Punkte && tisch[i].Wurf == tisch[j].Wurf) {
                    EXPECT_NEAR(c[i].Chance, c[j].Chance, 1e-12);
                    EXPECT_NEAR(c[i].Allein, c[j].Allein, 1e-12);
                }
        }
        EXPECT_NEAR(summe, 1.0, 1e-9);
    }
}

// A position of the endgame for the player on turn, mid-turn.
TStellung Stellung(const TEndspiel& e, std::mt19937_64& r) {
    TStellung s;
    s.ImZug = true;
    s.Gebucht = 0;
    for (int j = 0; j < ZeilenZahl; ++j)
        s.Gebucht |= 1u << SlotVonZeile(j);
    for (int j : e.frei)
        s.Gebucht &= ~(1u << SlotVonZeile(j));
    s.ObenSumme = e.obenSumme;
    s.Punkte = 150 + static_cast<int>(r() % 150);
    s.Wurf = 1 + static_cast<int>(r() % 3);
    for (int i = 1; i <= WuerfelZahl; ++i) {
        s.Augen[i] = 1 + static_cast<int>(r() % 6);
        s.Markiert[i] = r() % 2 == 0;
    }
    return s;
}

TEST(Sieger, SpieltErlaubteZuegeDurchDieselbeWahlWieImWettkampf) {
    const TEndspiel e{{0, 4, 5, 9, 16, 18, 19}, 40};
    const TTabellen t = Tabellen(e);
    std::mt19937_64 r(5);
    auto zug = std::make_unique<TSiegerZug>();
    for (int n = 0; n < 100; ++n) {
        const TStellung s = Stellung(e, r);
        const TZustand z = ZustandAus(s);
        const std::vector<TSpielerPosition> andere = {
            {z, s.Punkte + static_cast<int>(r() % 80) - 40, 0, -1}};
        const TComputerZug c = EntscheidenSieger(t.Beide(), s, andere);
        BerechnenSiegerZug(t.Beide(), z, s.Punkte, AndereVerteilungen(t.Beide(), andere), *zug);
        const TOption o = WaehlenSieger(*zug, s.Wurf, WurfAus(s));
        ASSERT_EQ(c.Buchen, o.Buchen) << n;
        if (c.Buchen) {
            EXPECT_EQ(ZeileVonSlot(c.Slot), o.Zeile) << n;
            EXPECT_TRUE(z.Frei(o.Zeile)) << n;
        } else {
            EXPECT_LT(s.Wurf, WuerfeJeZug) << n;
            EXPECT_EQ(BehaltenAus(s, c.Werfen), o.Behalten) << n;
        }
    }
    // whole games through the moves of the rules, which refuse any illegal move
    for (std::uint64_t saat = 1; saat <= 6; ++saat) {
        const std::vector<TSpielerArt> sitze(2 + saat % 3, TSpielerArt::Sieger);
        const std::vector<int> stand = SpielenWettkampf(t.Beide(), sitze, saat);
        for (int x : stand)
            EXPECT_GE(x, 0);
    }
}

} // namespace
