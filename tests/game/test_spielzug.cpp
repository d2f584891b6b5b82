// The rules of a turn as pure moves: what each move may do, why it is
// refused, and the order of turns.
#include "spiel.h"
#include "spielzug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Faces handed out in order, one per die thrown; the dice asked are noted.
struct TFolgeQuelle {
    std::vector<int> augen;
    // This holds the index of each die asked for, in the order asked.
    std::vector<int> gefragt;
    TWuerfelQuelle Quelle() {
        // The lambda holds this, so the TFolgeQuelle must outlive every source it returns; Nach
        // and the tests keep it on their stack while the moves run.
        return [this](int w) {
            gefragt.push_back(w);
            // The n-th request gets augen[n - 1]; at() throws std::out_of_range when more dice are
            // thrown than faces were given.
            return augen.at(gefragt.size() - 1);
        };
    }
};

// Nach applies the moves in order with one shared source, so later throws take the next faces.
// Each move is expected to be allowed, and a refused one is reported with its reason.
TSpielerLage Nach(TSpielerLage lage, const std::vector<TZug>& zuege,
                  const std::vector<int>& augen = {}) {
    TFolgeQuelle q{augen, {}};
    for (const TZug& z : zuege) {
        const TZugFolge f = Anwenden(lage, z, q.Quelle());
        EXPECT_TRUE(f.Erlaubt()) << f.Grund;
        lage = f.Lage;
    }
    return lage;
}

TSpielerLage NachErstemWurf(const std::vector<int>& augen) {
    return Nach(TSpielerLage{}, {TZug::Werfen()}, augen);
}

// Every bookable row except frei is marked as booked, one bit per slot number, so a single throw
// and the booking of frei end the game.
TSpielerLage AllesGebuchtBisAuf(int frei) {
    TSpielerLage lage;
    for (int s = 1; s <= SlotZahl; ++s)
        if (IstBuchbar(s) && s != frei)
            lage.Gebucht |= 1u << s;
    return lage;
}

TEST(Spielzug, EinZugWirftGeworfeneWuerfelWaehltUndBucht) {
    TFolgeQuelle q{{6, 6, 1, 2, 3, 4, 6, 5}, {}};
    TSpielerLage lage;
    TZugFolge f = Anwenden(lage, TZug::Werfen(), q.Quelle());
    ASSERT_TRUE(f.Erlaubt()) << f.Grund;
    EXPECT_EQ(f.Lage.Augen, (TWuerfelAugen{6, 6, 1, 2, 3, 4}));
    EXPECT_EQ(f.Lage.Markiert, TWuerfelMarken{});
    EXPECT_EQ(f.Lage.Wurf, 1);

    // dice 2 and 5 (numbered from 0) thrown again, in the order of the dice
    lage = Nach(f.Lage, {TZug::Markieren(5), TZug::Markieren(2), TZug::Waehlen(Slot::Chance)});
    EXPECT_EQ(lage.Zeile, Slot::Chance);
    f = Anwenden(lage, TZug::Werfen(), q.Quelle());
    ASSERT_TRUE(f.Erlaubt()) << f.Grund;
    EXPECT_EQ(q.gefragt, (std::vector<int>{0, 1, 2, 3, 4, 5, 2, 5}));
    // Die 2 gets the seventh face, 6, and die 5 gets the eighth, 5.
    EXPECT_EQ(f.Lage.Augen, (TWuerfelAugen{6, 6, 6, 2, 3, 5}));
    EXPECT_EQ(f.Lage.Zeile, 0) << "a throw drops the row chosen";

    lage = Nach(f.Lage, {TZug::Waehlen(Slot::Sechsen)});
    EXPECT_EQ(Vorlaeufig(lage), 18);
    lage = Nach(lage, {TZug::Waehlen(Slot::Drilling)}); // another choice replaces it
    lage = Nach(lage, {TZug::Buchen()});
    EXPECT_TRUE(lage.IstGebucht(Slot::Drilling));
    EXPECT_FALSE(lage.IstGebucht(Slot::Sechsen));
    // Drilling books 6 + 6 + 6 = 18 into Summe. It is a lower row, so ObenSumme stays 0 and
    // Endstand has no bonus.
    EXPECT_EQ(lage.Summe, 18);
    EXPECT_EQ(lage.ObenSumme, 0);
    EXPECT_EQ(lage.Wurf, 0);
    EXPECT_EQ(lage.Zeile, 0);
    EXPECT_EQ(lage.Markiert, AlleMarkiert()) << "the next turn throws all six";
    EXPECT_EQ(Endstand(lage), 18);
}

// Every refused move leaves the position as it was and says why.
TEST(Spielzug, VerboteneZuegeNennenIhrenGrund) {
    // In gebucht, Chance is booked and the next turn's first throw is done, which leaves no die
    // marked for another throw.
    TSpielerLage gebucht = NachErstemWurf({1, 2, 3, 4, 5, 6});
    gebucht = Nach(gebucht, {TZug::Waehlen(Slot::Chance), TZug::Buchen(), TZug::Werfen()},
                   {1, 1, 1, 1, 1, 1});
    // Die 0 is thrown again twice, with faces 2 and 3, which makes this the third throw of the
    // turn.
    const TSpielerLage dritter =
        Nach(NachErstemWurf({1, 2, 3, 4, 5, 6}),
             {TZug::Markieren(0), TZug::Werfen(), TZug::Markieren(0), TZug::Werfen()}, {2, 3});
    ASSERT_EQ(dritter.Wurf, 3);
    const TSpielerLage ende =
        Nach(AllesGebuchtBisAuf(Slot::Chance), {TZug::Werfen()}, {1, 2, 3, 4, 5, 6});
    const TSpielerLage vorbei = Nach(ende, {TZug::Waehlen(Slot::Chance), TZug::Buchen()});

    struct TFall {
        const char* name;
        TSpielerLage lage;
        TZug zug;
        std::vector<int> augen;
        std::string grund;
    };
    // Moves number dice from 0 but reasons number them from 1: Markieren(6) is refused as die 7,
    // and the face 7 given to the third die is reported for die 3. The face-0 case supplies a
    // single face, so the throw must be refused at the first die, before at() runs out.
    const std::vector<TFall> faelle = {
        {"unmark before the first throw",
         TSpielerLage{},
         TZug::Markieren(3),
         {},
         "der erste Wurf eines Zuges wirft alle sechs Würfel."},
        {"mark after the third throw",
         dritter,
         TZug::Markieren(3),
         {},
         "nach 3 Würfen liegen die Würfel fest."},
        {"a fourth throw", dritter, TZug::Werfen(), {}, "ein Zug hat höchstens 3 Würfe."},
        {"a die that does not exist",
         gebucht,
         TZug::Markieren(6),
         {},
         "Würfel 7 gibt es nicht (1 bis 6)."},
        {"a throw of no die", gebucht, TZug::Werfen(), {}, "kein Würfel geworfen."},
        {"a face of 7",
         TSpielerLage{},
         TZug::Werfen(),
         {1, 2, 7, 4, 5, 6},
         "Würfel 3 zeigt 7 statt 1 bis 6 Augen."},
        {"a face of 0",
         TSpielerLage{},
         TZug::Werfen(),
         {0},
         "Würfel 1 zeigt 0 statt 1 bis 6 Augen."},
        {"a row before the first throw",
         TSpielerLage{},
         TZug::Waehlen(Slot::Chance),
         {},
         "vor dem ersten Wurf wird keine Zeile gewählt."},
        {"the upper sum",
         gebucht,
         TZug::Waehlen(Slot::ObenSumme),
         {},
         "7 ist keine Zeile, die man buchen kann (1 - 6, 9 - 22)."},
        {"the grand total",
         gebucht,
         TZug::Waehlen(Slot::Gesamt),
         {},
         "23 ist keine Zeile, die man buchen kann (1 - 6, 9 - 22)."},
        {"slot 0",
         gebucht,
         TZug::Waehlen(0),
         {},
         "0 ist keine Zeile, die man buchen kann (1 - 6, 9 - 22)."},
        {"a booked row",
         gebucht,
         TZug::Waehlen(Slot::Chance),
         {},
         "die Zeile 21 ist schon gebucht."},
        {"booking without a row", gebucht, TZug::Buchen(), {}, "es ist keine Zeile gewählt."},
        {"a throw after the last booking",
         vorbei,
         TZug::Werfen(),
         {1, 1, 1, 1, 1, 1},
         "alle Zeilen sind gebucht; das Spiel ist zu Ende."},
    };
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TFolgeQuelle q{fall.augen, {}};
        const TZugFolge f = Anwenden(fall.lage, fall.zug, q.Quelle());
        EXPECT_EQ(f.Grund, fall.grund);
        EXPECT_EQ(f.Lage, fall.lage);
        // Verbot takes no dice, so it is compared only where the reason does not come from thrown
        // faces: for moves that are not throws, or for throws given no faces.
        if (fall.zug.Art != TZug::TArt::Werfen || fall.augen.empty()) {
            EXPECT_EQ(Verbot(fall.lage, fall.zug), fall.grund);
        }
    }
}

TEST(Spielzug, BonusAbVierundachtzigPunktenOben) {
    struct TFall {
        std::vector<int> anzahl; // dice of face 1..6 when that upper row is booked
        int oben, endstand;
    };
    // Three of each face give 3 × 21 = 63. 3 + 4 × 20 = 83 stays just under the bonus, and 84
    // earns 100 on top.
    const std::vector<TFall> faelle = {
        {{3, 3, 3, 3, 3, 3}, 63, 63},
        {{3, 4, 4, 4, 4, 4}, 83, 83},
        {{4, 4, 4, 4, 4, 4}, 84, 184},
        {{5, 5, 5, 5, 5, 5}, 105, 205},
    };
    for (const TFall& f : faelle) {
        TSpielerLage lage;
        for (int augen = 1; augen <= AugenZahl; ++augen) {
            // Every die first shows the next face (6 wraps to 1), then the first anzahl dice show
            // the face itself; face 2 with count 4 gives 2,2,2,2,3,3.
            std::vector<int> wurf(WuerfelZahl, augen % AugenZahl + 1);
            std::fill_n(wurf.begin(), f.anzahl[static_cast<std::size_t>(augen - 1)], augen);
            lage = Nach(lage, {TZug::Werfen(), TZug::Waehlen(augen), TZug::Buchen()}, wurf);
        }
        EXPECT_EQ(lage.ObenSumme, f.oben);
        EXPECT_EQ(Endstand(lage), f.endstand) << f.oben;
    }
}

TEST(Reihum, JederTeilnehmendePlatzInJederRunde) {
    struct TFall {
        std::vector<int> plaetze;
        std::vector<TAmZug> folge; // from before the game on
    };
    // TAmZug pairs seat and round. Seats go round in ascending order and skip seats not taking
    // part; with no seat taking part, seat 1 is still handed each round.
    const std::vector<TFall> faelle = {
        {{1, 2, 3, 4}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}}},
        {{2, 4}, {{2, 1}, {4, 1}, {2, 2}, {4, 2}}},
        {{3}, {{3, 1}, {3, 2}, {3, 3}}},
        {{}, {{1, 1}, {1, 2}}},
    };
    for (const TFall& f : faelle) {
        Feld<bool, SpielerZahl> aktiv{};
        for (int p : f.plaetze)
            aktiv[p] = true;
        TAmZug am = VorDemSpiel;
        for (const TAmZug& erwartet : f.folge) {
            am = NaechsterAmZug(aktiv, am);
            EXPECT_EQ(am, erwartet) << f.plaetze.size();
        }
    }
    // the game ends after the last seat of the last round
    Feld<bool, SpielerZahl> aktiv{};
    aktiv[1] = aktiv[3] = true;
    const TAmZug letzter{3, Durchgaenge};
    // LetzterZug holds only for the given last seat in round Durchgaenge; an earlier seat or an
    // earlier round is not the last turn.
    EXPECT_TRUE(LetzterZug(letzter, 3));
    EXPECT_FALSE(LetzterZug({1, Durchgaenge}, 3));
    EXPECT_FALSE(LetzterZug({3, Durchgaenge - 1}, 3));
    // The last turn itself is not the end; only the position after it is.
    EXPECT_FALSE(SpielVorbei(letzter));
    EXPECT_TRUE(SpielVorbei(NaechsterAmZug(aktiv, letzter)));
}

} // namespace
