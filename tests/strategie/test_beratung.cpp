// The coach: in every position of simulated games its best keep and its best
// row are the engine's best move (BesteOption), its lists are complete and
// in order, and the costs of the player's own marking and row add up.
#include "Beratung.h"
#include "Loeser.h"
#include "Partien.h"

#include <gtest/gtest.h>

#include <random>

using namespace strategie;

namespace {

const TWertTabelle& Endspiel() {
    static const TWertTabelle tabelle = Loesen(WurzelNach(Vorab()), 2);
    return tabelle;
}

// The positions of a record, one after each throw, with random marks and
// sometimes a row chosen.
std::vector<TStellung> Stellungen(const TPartie& p, std::mt19937& zufall) {
    std::vector<TStellung> ergebnis;
    std::array<TStellung, 5> vor{}; // each seat's position between turns
    for (const TPartieZug& zug : p.Zuege) {
        TStellung& s = vor[static_cast<std::size_t>(zug.Platz)];
        s.ImZug = true;
        s.Spieler = zug.Platz;
        s.Durchgang = zug.Durchgang;
        for (std::size_t w = 0; w < zug.Wuerfe.size(); ++w) {
            TStellung x = s;
            x.Wurf = static_cast<int>(w) + 1;
            for (int i = 1; i <= WuerfelZahl; ++i) {
                x.Augen[i] = zug.Wuerfe[w].Nachher[static_cast<std::size_t>(i - 1)];
                x.Markiert[i] = x.Wurf < 3 && zufall() % 2 == 0;
            }
            for (int slot = 1; slot <= 22 && x.Zeile == 0; ++slot)
                if (IstBuchbar(slot) && ((x.Gebucht >> slot) & 1) == 0 && zufall() % 4 == 0)
                    x.Zeile = slot;
            ergebnis.push_back(x);
        }
        s.Gebucht |= 1u << zug.Slot;
        s.Punkte += zug.Punkte;
        if (IstOben(zug.Slot))
            s.ObenSumme += zug.Punkte;
    }
    return ergebnis;
}

TEST(Beratung, WuerfelUndMarken) {
    const TWuerfelmengen& m = Mengen();
    const TWuerfelAugen augen = {5, 2, 5, 6, 2, 5};
    const int t = WurfIndex(augen);
    ASSERT_EQ(t, m.Index({0, 2, 0, 0, 3, 1}));
    // every choice of dice to keep: marks that keep it, and back
    for (int i = m.TeileAnfang[static_cast<std::size_t>(t)];
         i < m.TeileAnfang[static_cast<std::size_t>(t) + 1]; ++i) {
        const int k = m.Teile[static_cast<std::size_t>(i)];
        EXPECT_EQ(BehalteneMenge(augen, MarkenFuer(augen, k)), k);
    }
    // of equal faces the first dice stay
    EXPECT_EQ(MarkenFuer(augen, m.Index({0, 1, 0, 0, 2, 0})),
              (TWuerfelMarken{false, false, false, true, true, true}));
    EXPECT_EQ(BehalteneMenge(augen, {true, true, true, true, true, true}), LeereMenge);
    EXPECT_EQ(WurfIndex({1, 2, 3, 4, 5, 0}), -1);
    EXPECT_EQ(WurfIndex({1, 2, 3, 4, 5, 7}), -1);
}

TEST(Beratung, BesterZugIstDerDerMaschine) {
    const TWertTabelle& tab = Endspiel();
    const std::vector<TVorab> vorab = Vorab();
    TPartieSpieler spieler(&tab, 23);
    std::mt19937 zufall(4);
    int stellungen = 0, buchen = 0, markiert = 0, gewaehlt = 0;
    for (int g = 0; g < 40; ++g) {
        const TPartie p = spieler.Spielen({TSpielweise::Zufall, TSpielweise::Optimal}, vorab);
        for (const TStellung& s : Stellungen(p, zufall)) {
            const TZustand z = ZustandAus(s);
            const TBeratung b = Beraten(tab, s);
            ASSERT_EQ(b.Gueltig, tab.Enthaelt(z));
            if (!b.Gueltig)
                continue;
            ++stellungen;
            TZugTabelle zug;
            ZugAusTabelle(tab, z, zug);
            const int t = WurfAus(s);
            const TOption beste = BesteOption(zug, z, s.Wurf, t);
            EXPECT_EQ(b.Wurf, s.Wurf);
            EXPECT_EQ(b.Jetzt, s.Punkte + beste.Wert);
            EXPECT_EQ(b.BuchenBesser, beste.Buchen);
            if (beste.Buchen) {
                ++buchen;
                ASSERT_FALSE(b.Zeilen.empty());
                EXPECT_EQ(b.Zeilen.front().Slot, SlotVonZeile(beste.Zeile));
                EXPECT_EQ(b.Zeilen.front().Erwartet, b.Jetzt);
            } else {
                ASSERT_FALSE(b.Behalten.empty());
                EXPECT_EQ(b.Behalten.front().Menge, beste.Behalten);
                EXPECT_EQ(BehaltenAus(s, b.Behalten.front().Werfen), beste.Behalten);
                EXPECT_EQ(b.Behalten.front().Erwartet, b.Jetzt);
            }
            // the lists: every free row, the keeps only before the third throw, best first
            EXPECT_EQ(b.Zeilen.size(), static_cast<std::size_t>(ZeilenZahl - z.Gebucht()));
            const std::size_t teile =
                static_cast<std::size_t>(Mengen().TeileAnfang[static_cast<std::size_t>(t) + 1] -
                                         Mengen().TeileAnfang[static_cast<std::size_t>(t)]);
            EXPECT_EQ(b.Behalten.size(), s.Wurf < 3 ? std::min(teile, BeratungBehalten) : 0u);
            for (std::size_t i = 1; i < b.Zeilen.size(); ++i)
                EXPECT_GE(b.Zeilen[i - 1].Erwartet, b.Zeilen[i].Erwartet);
            for (std::size_t i = 1; i < b.Behalten.size(); ++i)
                EXPECT_GE(b.Behalten[i - 1].Erwartet, b.Behalten[i].Erwartet);
            for (const TZeilenWahl& w : b.Zeilen)
                EXPECT_EQ(w.Punkte, PunkteSlot(ZaehlenAugen(s.Augen), w.Slot));
            // the player's own marking and row
            const bool marken = BehaltenAus(s) != t;
            EXPECT_EQ(b.MarkierungGueltig, marken);
            if (marken) {
                ++markiert;
                EXPECT_GE(b.MarkierungKosten, 0.0);
                EXPECT_NEAR(b.Jetzt - b.MarkierungKosten, b.Markierung, 1e-9);
            }
            EXPECT_EQ(b.GewaehlteZeile, s.Zeile);
            if (s.Zeile != 0) {
                ++gewaehlt;
                const auto w =
                    std::find_if(b.Zeilen.begin(), b.Zeilen.end(),
                                 [&](const TZeilenWahl& x) { return x.Slot == s.Zeile; });
                ASSERT_NE(w, b.Zeilen.end());
                EXPECT_GE(b.ZeilenKosten, 0.0);
                EXPECT_NEAR(b.Jetzt - b.ZeilenKosten, w->Erwartet, 1e-9);
            }
        }
    }
    EXPECT_GT(stellungen, 300);
    EXPECT_GT(buchen, 50);
    EXPECT_GT(markiert, 50);
    EXPECT_GT(gewaehlt, 20);
}

TEST(Beratung, OhneZugOderAusserhalbDerTabelle) {
    const TWertTabelle& tab = Endspiel();
    TStellung s;
    EXPECT_FALSE(Beraten(tab, s).Gueltig); // no game
    s.ImZug = true;
    s.Wurf = 1;
    s.Augen = {{1, 2, 3, 4, 5, 6}};
    EXPECT_FALSE(Beraten(tab, s).Gueltig); // the empty pad lies before the endgame
    // the endgame's root before its first throw: the table's start value
    const TWurzel& w = tab.Wurzel();
    s.Wurf = 0;
    s.Punkte = w.Punkte;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (!w.Zustand.Frei(j))
            s.Gebucht |= 1u << SlotVonZeile(j);
    s.ObenSumme = 64;
    const TBeratung b = Beraten(tab, s);
    ASSERT_TRUE(b.Gueltig);
    EXPECT_NEAR(b.Jetzt, tab.StartWert(), 1e-4);
    EXPECT_TRUE(b.Zeilen.empty() && b.Behalten.empty());
}

} // namespace
