// The computer players: Stark plays the adviser's best move, Leicht the
// greedy one, every level's decision is a legal move, Mittel's mistakes are
// reproducible and never costly; and the position in the engine's terms.
#include "Computer.h"
#include "Endspiel.h"
#include "Loeser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace strategie;

namespace {

// The last rounds of a game: seven rows free at the root, upper sum 40.
const TEndspiel Ende{{0, 4, 5, 9, 16, 18, 19}, 40};

// The endgame is solved once, on the first call, and every test in this file shares the same
// table.
const TWertTabelle& Tabelle() {
    static const TWertTabelle t = Loesen(Wurzel(Ende), 2);
    return t;
}

// A random position of the table: some more of its free rows booked (at
// least one stays free), a throw 1..3, dice and marks.
TStellung ZufallsStellung(std::mt19937_64& r) {
    TStellung s;
    s.ImZug = true;
    s.Gebucht = 0;
    // Every row's slot is set first. The loop below clears only the rows that stay free, so any
    // row outside Ende.frei stays booked, as it is at the root.
    for (int j = 0; j < ZeilenZahl; ++j)
        s.Gebucht |= 1u << SlotVonZeile(j);
    s.ObenSumme = Ende.obenSumme;
    std::vector<int> frei = Ende.frei;
    std::shuffle(frei.begin(), frei.end(), r);
    // bleiben runs from 1 to frei.size(), so at least one row stays free. For example, with 7 free
    // rows and r() % 7 == 2, the first 3 shuffled rows stay free.
    const auto bleiben = 1 + r() % frei.size();
    for (std::size_t i = 0; i < frei.size(); ++i) {
        if (i < bleiben) {
            s.Gebucht &= ~(1u << SlotVonZeile(frei[i]));
        } else if (frei[i] < ObenZahl) {
            s.ObenSumme += (frei[i] + 1) * static_cast<int>(r() % 7);
        }
    }
    s.Wurf = 1 + static_cast<int>(r() % 3);
    for (int i = 1; i <= WuerfelZahl; ++i) {
        s.Augen[i] = 1 + static_cast<int>(r() % 6);
        s.Markiert[i] = r() % 2 == 0;
    }
    return s;
}

// The move a decision makes, as the adviser's option it corresponds to.
TOption AlsOption(const TStellung& s, const TComputerZug& c) {
    // Only the kind of move and its row or keep are filled in and Wert stays unset, so compare
    // results with GleicherZug.
    TOption o;
    o.Buchen = c.Buchen;
    if (c.Buchen)
        o.Zeile = ZeileVonSlot(c.Slot);
    else
        o.Behalten = BehaltenAus(s, c.Werfen);
    return o;
}

// Compares only the field the move's kind uses and ignores Wert.
bool GleicherZug(const TOption& a, const TOption& b) {
    return a.Buchen == b.Buchen && (a.Buchen ? a.Zeile == b.Zeile : a.Behalten == b.Behalten);
}

TEST(Computer, StarkUndLeichtSpielenWieDerBerater) {
    std::mt19937_64 r(11);
    for (int n = 0; n < 400; ++n) {
        const TStellung s = ZufallsStellung(r);
        const TZustand z = ZustandAus(s);
        const int t = WurfAus(s);
        ASSERT_TRUE(Tabelle().Enthaelt(z));
        TZugTabelle optimal, gierig;
        ZugAusTabelle(Tabelle(), z, optimal);
        ZugGierig(z, gierig);
        // Each position gets a generator with the same seed, so a decision does not depend on how
        // many numbers earlier positions drew.
        std::mt19937_64 zufall(1);
        EXPECT_TRUE(GleicherZug(
            AlsOption(s, EntscheidenComputer(TSpielerArt::Stark, &Tabelle(), s, zufall)),
            BesteOption(optimal, z, s.Wurf, t)))
            << n;
        EXPECT_TRUE(
            GleicherZug(AlsOption(s, EntscheidenComputer(TSpielerArt::Leicht, nullptr, s, zufall)),
                        BesteOption(gierig, z, s.Wurf, t)))
            << n;
    }
}

// Checks every level's decision for legality: a booking must name a free row, and a keep must be
// allowed by the throw count and the dice.
TEST(Computer, JedeEntscheidungIstErlaubt) {
    std::mt19937_64 r(12);
    std::mt19937_64 zufall(3);
    int fehler = 0;
    for (int n = 0; n < 300; ++n) {
        const TStellung s = ZufallsStellung(r);
        const TZustand z = ZustandAus(s);
        TZugTabelle zug;
        ZugAusTabelle(Tabelle(), z, zug);
        const std::vector<TOption> optionen = Optionen(zug, z, s.Wurf, WurfAus(s));
        for (TSpielerArt stufe : {TSpielerArt::Leicht, TSpielerArt::Mittel, TSpielerArt::Stark}) {
            const TComputerZug c = EntscheidenComputer(stufe, &Tabelle(), s, zufall);
            if (c.Buchen) {
                const int j = ZeileVonSlot(c.Slot);
                ASSERT_GE(j, 0) << n;
                EXPECT_TRUE(z.Frei(j)) << n;
            } else {
                // Keeping is allowed only before the turn's last throw.
                EXPECT_LT(s.Wurf, WuerfeJeZug) << n;
                const int k = BehaltenAus(s, c.Werfen);
                EXPECT_LT(Mengen().Groesse[static_cast<std::size_t>(k)], WuerfelZahl) << n;
                // The throw marks built for a keep must give back that same keep.
                EXPECT_EQ(BehaltenAus(s, WerfenFuer(s, k)), k) << n;
            }
            if (stufe != TSpielerArt::Mittel)
                continue;
            // Mittel's move lies at most MittelGrenze below the best one
            const TOption gewaehlt = AlsOption(s, c);
            for (const TOption& o : optionen)
                if (GleicherZug(o, gewaehlt)) {
                    EXPECT_LE(optionen.front().Wert - o.Wert, MittelGrenze) << n;
                    // Counts the Mittel moves that are not the best one. More than 10 over 300
                    // positions are required, so the bound above is really tested on imperfect
                    // moves.
                    fehler += !GleicherZug(o, optionen.front());
                }
        }
    }
    EXPECT_GT(fehler, 10);
}

TEST(Computer, MittelIstMitDemselbenGeneratorReproduzierbar) {
    std::mt19937_64 r(13);
    std::vector<TStellung> stellungen;
    for (int n = 0; n < 100; ++n)
        stellungen.push_back(ZufallsStellung(r));
    // Replays the same 100 positions with a fresh generator of the given seed. The same seed must
    // repeat every move, and another seed must differ at least once.
    auto spielen = [&](std::uint64_t saat) {
        std::mt19937_64 zufall(saat);
        std::vector<TOption> zuege;
        for (const TStellung& s : stellungen)
            zuege.push_back(
                AlsOption(s, EntscheidenComputer(TSpielerArt::Mittel, &Tabelle(), s, zufall)));
        return zuege;
    };
    const auto a = spielen(5), b = spielen(5), c = spielen(6);
    int gleich = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(GleicherZug(a[i], b[i])) << i;
        gleich += GleicherZug(a[i], c[i]);
    }
    EXPECT_LT(gleich, 100);
}

TEST(Computer, StellungInDerSpracheDerMaschine) {
    TStellung s;
    // Slots 1 and 6 are upper rows 0 and 5, giving Oben 0b100001. Slots 9 and 22 are rows 6 and
    // 19, which are lower bits 0 and 13.
    s.Gebucht = 1u << 6 | 1u << 1 | 1u << 9 | 1u << 22;
    s.ObenSumme = 90;
    s.Wurf = 2;
    const int augen[] = {5, 5, 3, 5, 1, 6};
    const bool markiert[] = {true, false, false, false, true, false};
    for (int i = 1; i <= WuerfelZahl; ++i) {
        s.Augen[i] = augen[i - 1];
        s.Markiert[i] = markiert[i - 1];
    }
    const TZustand z = ZustandAus(s);
    EXPECT_EQ(z.Oben, 0b100001);
    EXPECT_EQ(z.Unten, 1u << 0 | 1u << 13);
    // The upper sum is capped at ObenGrenze.
    EXPECT_EQ(z.Summe, ObenGrenze); // 90 counts as 84
    // The faces 5,5,3,5,1,6 count as one 1, one 3, three 5s and one 6. The marked dice (the first
    // and the fifth) are the ones thrown again, so the unmarked 5,3,5,6 are kept.
    EXPECT_EQ(WurfAus(s), Mengen().Index({1, 0, 1, 0, 3, 1}));
    EXPECT_EQ(BehaltenAus(s), Mengen().Index({0, 0, 1, 0, 2, 1}));

    // fives kept: the unmarked ones first, then by number
    struct {
        TAugen behalten;
        std::array<bool, 6> werfen;
    } const faelle[] = {
        {{0, 0, 0, 0, 2, 0}, {true, false, true, false, true, true}},
        {{0, 0, 0, 0, 3, 0}, {false, false, true, false, true, true}},
        {{1, 0, 0, 0, 1, 1}, {true, false, true, true, false, false}},
        {{0, 0, 0, 0, 0, 0}, {true, true, true, true, true, true}},
    };
    // In the third case, the five kept is die 2 rather than die 4 or the marked die 1. Together
    // with the 1 and the 6, that gives werfen {true,false,true,true,false,false}.
    for (const auto& f : faelle) {
        const int k = Mengen().Index(f.behalten);
        EXPECT_EQ(WerfenFuer(s, k), f.werfen) << k;
        EXPECT_EQ(BehaltenAus(s, f.werfen), k);
    }

    // before the first throw of a turn: all six dice
    s.Wurf = 0;
    std::mt19937_64 zufall(1);
    // With no throw made yet, the decision is a throw of all six dice, even when no table is
    // passed.
    const TComputerZug c = EntscheidenComputer(TSpielerArt::Stark, nullptr, s, zufall);
    EXPECT_FALSE(c.Buchen);
    EXPECT_EQ(c.Werfen, (std::array<bool, 6>{true, true, true, true, true, true}));
}

} // namespace
