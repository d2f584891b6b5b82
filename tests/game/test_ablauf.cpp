// The course of a game, driven through the operations with a window that
// only records what it is asked to do.
#include "Dateigrenze.h"
#include "ablauf.h"
#include "spielbild.h"
#include "spielstand.h"

#include "HiScore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The literal is split after the hex escape because 'c' is a hex digit: written as one literal,
// the escape would go on into the following letters. This is the expected NaechsterText on every
// turn except the very last one.
const std::string Naechster = "N\xE4"
                              "chster";
// Expected NaechsterText for the last player's turn in round 20, and still shown after the game
// has ended.
const std::string Fertig = "Fertig";

// Pads a number from 0 to 9 with one leading space, as the window shows round and point counts,
// e.g. 7 gives " 7" and 12 gives "12"; negative numbers and numbers of 10 or more are not padded.
std::string Breite2(int zahl) {
    return (zahl >= 0 && zahl < 10 ? " " : "") + std::to_string(zahl);
}

// Stands in for the main window and writes down every request.
class TAufzeichner : public TSpielfenster {
public:
    // One column drawing; the player is not passed by the game but read from AktuellerSpieler at
    // the moment of the call.
    struct TZeichnung {
        int spieler;
        THintergrund hintergrund;
        friend bool operator==(const TZeichnung&, const TZeichnung&) = default;
    };
    // One die shown: its index 1..6 and the face it shows.
    struct TBild {
        int wuerfel, augen;
        friend bool operator==(const TBild&, const TBild&) = default;
    };

    // The name fields the game reads at NeuesSpiel; tests fill them through Neu, and
    // SchreibenNamensfeld writes back into them.
    Feld<std::string, SpielerZahl> Namensfelder;
    std::vector<std::pair<int, std::string>> Geschrieben;
    std::vector<TZeichnung> Zeichnungen;
    std::vector<TBild> Bilder;
    std::vector<std::string> Glueckwuensche;
    std::vector<TSteuerung> BeimGlueckwunsch; // what the window showed then
    TSteuerung Gezeigt;                       // what the window shows now
    // Number of SteuerungGeaendert calls since the last Vergessen; the tests expect exactly one
    // per operation that changes the controls.
    int Meldungen = 0;
    int Veraltet = 0; // requests made while the window showed an old state
    // Set to false only by Gratulieren and otherwise kept until the whole recorder is replaced, so
    // it tells whether any congratulation happened.
    bool FensterAktiv = true;

    // Every drawing request first checks that the window was already told the controls the model
    // holds now.
    void ZeichnenSpalte(THintergrund hintergrund) override {
        Pruefen();
        Zeichnungen.push_back({AktuellerSpieler, hintergrund});
    }
    void ZeigenWuerfel(int i, int augen) override {
        Pruefen();
        Bilder.push_back({i, augen});
    }
    // Takes a snapshot of Gezeigt so that a test can check what the buttons showed at the moment
    // of each congratulation.
    void Gratulieren(const std::string& text) override {
        Pruefen();
        FensterAktiv = false;
        Glueckwuensche.push_back(text);
        BeimGlueckwunsch.push_back(Gezeigt);
    }
    // This is the refresh itself, so it does no staleness check. It copies the model's global
    // Steuerung into Gezeigt.
    void SteuerungGeaendert() override {
        Gezeigt = Steuerung;
        ++Meldungen;
    }
    // Reading a name field is not counted as a request and is not checked for staleness.
    std::string LesenNamensfeld(int n) override { return Namensfelder[n]; }
    void SchreibenNamensfeld(int n, const std::string& text) override {
        Pruefen();
        Namensfelder[n] = text;
        Geschrieben.emplace_back(n, text);
    }

    // Clears the logs and Meldungen but keeps Gezeigt, Namensfelder, Veraltet and FensterAktiv, so
    // staleness is still counted across the whole test.
    void Vergessen() {
        Geschrieben.clear();
        Zeichnungen.clear();
        Bilder.clear();
        Glueckwuensche.clear();
        BeimGlueckwunsch.clear();
        Meldungen = 0;
    }
    // Counts writes, drawings, dice shown and congratulations; control refreshes are not counted
    // here but in Meldungen. A value of 0 proves that an input asked the window for nothing.
    int Anfragen() const {
        return static_cast<int>(Geschrieben.size() + Zeichnungen.size() + Bilder.size() +
                                Glueckwuensche.size());
    }

private:
    // A request made while Gezeigt differs from Steuerung means the model changed its controls and
    // asked for output before reporting the change. TearDown requires this count to stay 0.
    void Pruefen() {
        if (!(Gezeigt == Steuerung))
            ++Veraltet;
    }
};

// Scans slots 1..SlotZahl for the current player and returns the first bookable slot not yet
// occupied. It returns 0 when every row is taken, and Zug turns that into an exception.
int ErsteFreieZeile() {
    for (int s = 1; s <= SlotZahl; ++s)
        if (IstBuchbar(s) && !Spielblock[AktuellerSpieler][s].Belegt)
            return s;
    return 0;
}

// Copies a 0-based array into the 1-based global Wuerfel. It writes the model directly, so the
// window records no Bilder for these faces.
void SetzeWuerfel(const std::array<int, 6>& w) {
    for (int i = 1; i <= WuerfelZahl; ++i)
        Wuerfel[i] = w[static_cast<std::size_t>(i - 1)];
}

// Fixture that resets the global game state around each test and installs the recorder as the
// game's window.
class Ablauf : public ::testing::Test {
protected:
    TAufzeichner fenster;

    // Also called again inside the table-driven tests, once per case, to start each case from the
    // same state.
    void SetUp() override {
        ZuruecksetzenSpielstand();
        Steuerung = TSteuerung{};
        Highscoreliste.fill(THighscoreEintrag{});
        TagesMaximum = 0;
        GesamtMaximum = 0;
        // A fixed date source, so that high score entries do not depend on the clock.
        SetzenDatumsquelle([] { return std::string("14.12.26"); });
        std::filesystem::remove(HighscoreDatei); // left by an earlier test in this directory
        // A fixed seed: the automatic throws, and so each fixed-seed test, come out the same on
        // every run.
        SetzenStartwert(20241214u);
        SetzenSpielfenster(&fenster);
    }
    // The game's hooks are removed before the check, so a failing expectation leaves no hook
    // behind for the next test.
    void TearDown() override {
        SetzenSpielfenster(nullptr);
        SetzenStartwert(std::nullopt);
        SetzenDatumsquelle({});
        // the window must always have been shown the model's state
        EXPECT_EQ(fenster.Veraltet, 0);
    }

    // Names are passed 0-based and land in fields 1..4; an empty string leaves that seat out of
    // the game.
    void Neu(const std::array<std::string, 4>& namen) {
        for (int n = 1; n <= SpielerZahl; ++n)
            fenster.Namensfelder[n] = namen[static_cast<std::size_t>(n - 1)];
        NeuesSpiel();
        EXPECT_EQ(fenster.Gezeigt, Steuerung);
    }

    // Books the first free row after the automatic throw. Throws when the
    // turn cannot be ended, so that no loop over turns can run forever.
    void Zug() {
        // Zug always books the first free row, so repeated calls fill the pad from the top down.
        const int slot = ErsteFreieZeile();
        if (slot == 0)
            throw std::runtime_error("no free row left");
        // Player and round are remembered so that a NaechsterClick that changes neither is caught
        // instead of looping.
        const int spieler = AktuellerSpieler, durchgang = DurchgangZahl;
        WaehlenZeile(slot);
        NaechsterClick();
        if (spieler == AktuellerSpieler && durchgang == DurchgangZahl)
            throw std::runtime_error("the turn did not pass");
        // The display is only compared while the recorder is installed, because some tests play
        // with no window at all.
        if (Spielfenster() == &fenster) {
            EXPECT_EQ(fenster.Gezeigt, Steuerung);
        }
    }

    // Round 21 means the game is over; every Zug either passes the turn or throws, so this loop
    // ends.
    void ZuEnde() {
        while (DurchgangZahl <= 20)
            Zug();
    }

    // Fills every list entry with the given score, so that a full list at HoechstePunktzahl leaves
    // no place for any new score. GesamtMaximum follows the list, and TagesMaximum starts at 0.
    void ListeVoll(std::int32_t punkte) {
        for (THighscoreEintrag& e : Highscoreliste)
            e = {punkte, 1, "Vorgaenger", "01.01.24"};
        TagesMaximum = 0;
        GesamtMaximum = punkte;
    }
};

// ------------------------------------------------------------------ games

struct TBesetzung {
    // Seats 1..4 at indices 0..3; an empty name means that seat sits out.
    std::array<std::string, 4> namen;
    std::vector<int> reihenfolge; // the active players in one round
};

class GanzesSpiel : public Ablauf, public ::testing::WithParamInterface<TBesetzung> {};

// Plays a full game for one seating and checks the window before every turn and after the end.
TEST_P(GanzesSpiel, ZwanzigRundenJederSpielerZwanzigZuege) {
    const TBesetzung& b = GetParam();
    // The last seat of the round order is the one whose round-20 turn shows "Fertig".
    const int letzter = b.reihenfolge.back();
    Neu(b.namen);

    for (int runde = 1; runde <= 20; ++runde) {
        for (int p : b.reihenfolge) {
            SCOPED_TRACE("Runde " + std::to_string(runde) + ", Spieler " + std::to_string(p));
            // A reference to the recorder's member, so it always reflects the latest refresh, also
            // after Zug.
            const TSteuerung& s = fenster.Gezeigt;
            // whose turn, which round
            ASSERT_EQ(AktuellerSpieler, p);
            ASSERT_EQ(DurchgangZahl, runde);
            // The seat number with one leading space; for seats 1..4 this matches Breite2.
            EXPECT_EQ(s.Sp1, " " + std::to_string(p));
            EXPECT_EQ(s.Sp2, b.namen[static_cast<std::size_t>(p - 1)]);
            EXPECT_EQ(s.Du1, Breite2(runde));
            EXPECT_EQ(s.NaechsterText, runde == 20 && p == letzter ? Fertig : Naechster);
            // the automatic first throw: all six dice thrown and shown
            ASSERT_GE(fenster.Bilder.size(), 6u);
            std::int32_t summe = 0;
            for (int i = 1; i <= 6; ++i) {
                EXPECT_GE(Wuerfel[i], 1);
                EXPECT_LE(Wuerfel[i], 6);
                EXPECT_EQ(
                    fenster.Bilder[fenster.Bilder.size() - 6 + static_cast<std::size_t>(i - 1)],
                    (TAufzeichner::TBild{i, Wuerfel[i]}));
                summe += Wuerfel[i];
            }
            EXPECT_EQ(WurfZahl, 1);
            EXPECT_EQ(s.Wu1, "1");
            EXPECT_EQ(s.Pu1, Breite2(summe));
            for (int i = 1; i <= 6; ++i) {
                EXPECT_FALSE(s.WuerfelGedrueckt[i]);
                EXPECT_TRUE(s.WuerfelAktiv[i]);
            }
            EXPECT_TRUE(s.InvertierenAktiv);
            EXPECT_FALSE(s.WuerfelnAktiv);
            EXPECT_FALSE(s.NaechsterAktiv);
            // the turn ends with the column grey and the next one white
            fenster.Zeichnungen.clear();
            // Zeichnungen was cleared just before, so what follows are only the drawings caused by
            // this booking and turn change.
            Zug();
            // The booking first redraws the player's column white, then the end of the turn greys
            // it.
            ASSERT_GE(fenster.Zeichnungen.size(), 2u);
            EXPECT_EQ(fenster.Zeichnungen[0], (TAufzeichner::TZeichnung{p, THintergrund::Weiss}));
            EXPECT_EQ(fenster.Zeichnungen[1], (TAufzeichner::TZeichnung{p, THintergrund::Grau}));
            // then the next player's first throw, unless the game is over
            EXPECT_EQ(fenster.Zeichnungen.size(), DurchgangZahl <= 20 ? 3u : 2u);
        }
    }

    // game over
    const TSteuerung& s = fenster.Gezeigt;
    // After the game ends, the round counter stands at 21 and AktuellerSpieler wraps to the first
    // seat, while Sp1 still shows the last player.
    EXPECT_EQ(DurchgangZahl, 21);
    EXPECT_EQ(s.Du1, "21");
    EXPECT_EQ(AktuellerSpieler, b.reihenfolge.front());
    EXPECT_EQ(s.Sp1, " " + std::to_string(letzter));
    EXPECT_EQ(s.NaechsterText, Fertig);
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(s.WuerfelAktiv[i]);
    EXPECT_FALSE(s.InvertierenAktiv);
    EXPECT_FALSE(s.WuerfelnAktiv);
    EXPECT_FALSE(s.NaechsterAktiv);
    // Seats with a name are active and have every bookable slot occupied; the column of a seat
    // that sat out stays all zero.
    for (int p = 1; p <= 4; ++p) {
        const bool aktiv = b.namen[static_cast<std::size_t>(p - 1)] != "";
        EXPECT_EQ(SpielerAktiv[p], aktiv);
        for (int slot = 1; slot <= SlotZahl; ++slot) {
            EXPECT_EQ(Spielblock[p][slot].Belegt, aktiv && IstBuchbar(slot)) << p << "/" << slot;
            if (!aktiv) {
                EXPECT_EQ(Spielblock[p][slot].Wert, 0);
            }
        }
    }
    // every active player was offered in player order and entered the empty list
    std::vector<std::string> erwartet;
    // The list was emptied in SetUp, so every active player is congratulated, in seat order.
    for (int p : b.reihenfolge)
        erwartet.push_back("Gratuliere " + b.namen[static_cast<std::size_t>(p - 1)] + " !");
    EXPECT_EQ(fenster.Glueckwuensche, erwartet);
    // further clicks change nothing
    const TSpiel vorher = Spiel; // the whole game
    // These clicks after the end must leave the whole game value unchanged.
    WaehlenZeile(Slot::Chance);
    NaechsterClick();
    wuerfelnClick();
    InvertierenClick();
    EXPECT_EQ(Spiel, vorher);
}

// One player alone, two seats with gaps in two layouts, and the full table of four.
INSTANTIATE_TEST_SUITE_P(Besetzungen, GanzesSpiel,
                         ::testing::Values(TBesetzung{{"Anna", "", "", ""}, {1}},
                                           TBesetzung{{"", "Bert", "", "Dora"}, {2, 4}},
                                           TBesetzung{{"Anna", "", "Carl", ""}, {1, 3}},
                                           TBesetzung{{"Anna", "Bert", "Carl", "Dora"},
                                                      {1, 2, 3, 4}}));

// Starts a new game over an old filled pad, with seats 1 and 3 empty.
TEST_F(Ablauf, NeuesSpielLeertAlleSpaltenUndBeginntMitDemErstenAktiven) {
    // the pad of an earlier game in every column, also that of a player who sits out
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= SlotZahl; ++s)
            Spielblock[p][s] = {7, IstBuchbar(s)};
    // The recorder reads AktuellerSpieler at each call: the current player steps through 1..4
    // while each column is greyed, seat 4 is greyed once more, and seat 2, the first active one,
    // is drawn white.
    Neu({"", "Bert", "", "Dora"});
    EXPECT_EQ(fenster.Zeichnungen, (std::vector<TAufzeichner::TZeichnung>{
                                       {1, THintergrund::Grau},
                                       {2, THintergrund::Grau},
                                       {3, THintergrund::Grau},
                                       {4, THintergrund::Grau},
                                       {4, THintergrund::Grau},
                                       {2, THintergrund::Weiss},
                                   }));
    // Every column is cleared, also those of the seats that sit out.
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= SlotZahl; ++s)
            EXPECT_EQ(Spielblock[p][s], TBlockFeld{}) << p << "/" << s;
    // The highest active seat.
    EXPECT_EQ(LetzterSpieler, 4);
    // Both best scores start at "0" because SetUp zeroed the maxima.
    EXPECT_EQ(fenster.Gezeigt.Th1, "0");
    EXPECT_EQ(fenster.Gezeigt.Ah1, "0");
    // Both names were given, so nothing is written back into the name fields.
    EXPECT_TRUE(fenster.Geschrieben.empty());
}

// With every name empty, seat 1 plays alone and its field is filled with "Spieler Eins".
TEST_F(Ablauf, OhneNamenSpieltSpielerEinsAllein) {
    Neu({"", "", "", ""});
    EXPECT_EQ(fenster.Geschrieben, (std::vector<std::pair<int, std::string>>{{1, "Spieler Eins"}}));
    EXPECT_EQ(fenster.Namensfelder[1], "Spieler Eins");
    EXPECT_EQ(fenster.Gezeigt.Sp2, "Spieler Eins");
    EXPECT_EQ(SpielerAnzahl, 1);
    EXPECT_EQ(LetzterSpieler, 1);

    // without any window the game runs all the same
    SetzenSpielfenster(nullptr);
    // The second game reads the name written back by the first one.
    NeuesSpiel();
    EXPECT_EQ(SpielerNamen[1], "Spieler Eins");
    // Zug skips its display check while no recorder is installed, so the game plays to its end
    // without a window.
    ZuEnde();
    EXPECT_EQ(DurchgangZahl, 21);
    EXPECT_EQ(Steuerung.Du1, "21");
}

// --------------------------------------------------------------- one turn

TEST_F(Ablauf, WuerfeHaltenInvertierenUndDritterWurf) {
    // Two players, so that the Naechster click at the end hands the turn to Bert.
    Neu({"Anna", "Bert", "", ""});
    // Copy of the first throw, used to prove that dice not pressed keep their faces.
    const auto ersterWurf = Wuerfel;

    // press dice 2 and 5
    for (int i : {2, 5}) {
        // The pressed flag is set in Steuerung and wClick is called, as a window does when its
        // button toggles; wClick derives WuerfelnAktiv from all the flags.
        Steuerung.WuerfelGedrueckt[i] = true;
        wClick();
        EXPECT_TRUE(fenster.Gezeigt.WuerfelnAktiv);
        EXPECT_TRUE(fenster.Gezeigt.WuerfelGedrueckt[i]);
    }
    // releasing one of them keeps "Neuer Wurf" as long as one is pressed
    Steuerung.WuerfelGedrueckt[5] = false;
    wClick();
    EXPECT_TRUE(fenster.Gezeigt.WuerfelnAktiv);
    Steuerung.WuerfelGedrueckt[2] = false;
    wClick();
    EXPECT_FALSE(fenster.Gezeigt.WuerfelnAktiv);
    // Both flags are set before a single wClick, so wClick must look at every die, not only the
    // one last changed.
    Steuerung.WuerfelGedrueckt[2] = true;
    Steuerung.WuerfelGedrueckt[5] = true;
    wClick();

    // Clears the logs so that only the throw's own requests remain.
    fenster.Vergessen();
    wuerfelnClick();
    // Only the pressed dice 2 and 5 are thrown and shown, in die order.
    ASSERT_EQ(fenster.Bilder.size(), 2u);
    EXPECT_EQ(fenster.Bilder[0], (TAufzeichner::TBild{2, Wuerfel[2]}));
    EXPECT_EQ(fenster.Bilder[1], (TAufzeichner::TBild{5, Wuerfel[5]}));
    for (int i : {1, 3, 4, 6})
        EXPECT_EQ(Wuerfel[i], ersterWurf[i]);
    // The throw redraws player 1's column white exactly once.
    EXPECT_EQ(fenster.Zeichnungen,
              (std::vector<TAufzeichner::TZeichnung>{{1, THintergrund::Weiss}}));
    {
        const TSteuerung& s = fenster.Gezeigt;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_FALSE(s.WuerfelGedrueckt[i]);
            EXPECT_TRUE(s.WuerfelAktiv[i]);
        }
        EXPECT_FALSE(s.WuerfelnAktiv);
        EXPECT_TRUE(s.InvertierenAktiv);
        EXPECT_FALSE(s.NaechsterAktiv);
        // Wu1 shows the throw count; Pu1 shows the sum of all six dice.
        EXPECT_EQ(s.Wu1, "2");
        std::int32_t summe = 0;
        for (std::int32_t w : Wuerfel)
            summe += w;
        EXPECT_EQ(s.Pu1, Breite2(summe));
    }

    // Invertieren presses all six, again releases all six
    InvertierenClick();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(fenster.Gezeigt.WuerfelGedrueckt[i]);
    EXPECT_TRUE(fenster.Gezeigt.WuerfelnAktiv);
    InvertierenClick();
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(fenster.Gezeigt.WuerfelGedrueckt[i]);
    EXPECT_FALSE(fenster.Gezeigt.WuerfelnAktiv);

    // Invertieren with dice 1 and 6 pressed throws the other four
    Steuerung.WuerfelGedrueckt[1] = true;
    Steuerung.WuerfelGedrueckt[6] = true;
    wClick();
    InvertierenClick();
    fenster.Vergessen();
    wuerfelnClick();
    ASSERT_EQ(fenster.Bilder.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(fenster.Bilder[k].wuerfel, static_cast<int>(k) + 2);

    // after the third throw only a row and then Naechster are left
    const TSteuerung& s = fenster.Gezeigt;
    // After the third throw every die, Invertieren and Neuer Wurf are disabled; Naechster stays
    // disabled until a row is chosen.
    EXPECT_EQ(WurfZahl, 3);
    EXPECT_EQ(s.Wu1, "3");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(s.WuerfelAktiv[i]);
        EXPECT_FALSE(s.WuerfelGedrueckt[i]);
    }
    EXPECT_FALSE(s.InvertierenAktiv);
    EXPECT_FALSE(s.WuerfelnAktiv);
    EXPECT_FALSE(s.NaechsterAktiv);
    EXPECT_EQ(s.NaechsterText, Naechster);
    WaehlenZeile(Slot::Chance);
    EXPECT_TRUE(fenster.Gezeigt.NaechsterAktiv);
    NaechsterClick();
    EXPECT_EQ(AktuellerSpieler, 2);
    EXPECT_EQ(fenster.Gezeigt.Sp2, "Bert");
}

TEST_F(Ablauf, ZeileWaehlenUmwaehlenUndNeuWerfen) {
    Neu({"Anna", "", "", ""});
    // With faces 1,1,3,4,5,6, Einsen is worth 2 (two ones) and Chance 20 (the sum of the faces).
    SetzeWuerfel({1, 1, 3, 4, 5, 6});
    const TSpalte& spalte = Spielblock[1];

    fenster.Vergessen();
    WaehlenZeile(Slot::Einsen);
    EXPECT_EQ(GewaehlteZeile, Slot::Einsen);
    EXPECT_EQ(spalte[Slot::Einsen].Wert, 2);
    EXPECT_EQ(spalte[Slot::ObenSumme].Wert, 2);
    EXPECT_EQ(spalte[Slot::Gesamt].Wert, 2);
    EXPECT_TRUE(fenster.Gezeigt.NaechsterAktiv);

    // Choosing another row drops the first value, so the upper sum falls back to 0 and the total
    // is 20.
    WaehlenZeile(Slot::Chance);
    EXPECT_EQ(GewaehlteZeile, Slot::Chance);
    EXPECT_EQ(spalte[Slot::Einsen].Wert, 0);
    EXPECT_EQ(spalte[Slot::Chance].Wert, 20);
    EXPECT_EQ(spalte[Slot::ObenSumme].Wert, 0);
    EXPECT_EQ(spalte[Slot::Zwischenstand].Wert, 0);
    EXPECT_EQ(spalte[Slot::Gesamt].Wert, 20);
    // Each choice redraws player 1's column white once.
    EXPECT_EQ(fenster.Zeichnungen, (std::vector<TAufzeichner::TZeichnung>{
                                       {1, THintergrund::Weiss}, {1, THintergrund::Weiss}}));

    // another throw drops the choice
    Steuerung.WuerfelGedrueckt[3] = true;
    // Pressing die 3 and throwing drops the provisional row, its value and the total, and disables
    // Naechster again.
    wClick();
    wuerfelnClick();
    EXPECT_EQ(GewaehlteZeile, 0);
    EXPECT_EQ(spalte[Slot::Chance].Wert, 0);
    EXPECT_EQ(spalte[Slot::Gesamt].Wert, 0);
    EXPECT_FALSE(fenster.Gezeigt.NaechsterAktiv);
}

// Tries seeds until the automatic first throw sums to less than 10, and then checks that Pu1 is
// padded with one space.
TEST_F(Ablauf, PunkteEinstelligMitLeerzeichen) {
    // a seed whose first throw sums to less than 10
    bool gefunden = false;
    for (std::uint32_t startwert = 0; startwert < 100000 && !gefunden; ++startwert) {
        SetzenStartwert(startwert);
        NeuesSpiel();
        std::int32_t summe = 0;
        for (std::int32_t w : Wuerfel)
            summe += w;
        if (summe < 10) {
            gefunden = true;
            EXPECT_EQ(fenster.Gezeigt.Pu1, " " + std::to_string(summe));
        }
    }
    // Fails if none of the 100000 seeds gives such a throw.
    EXPECT_TRUE(gefunden);
}

// Faces 1..6 contain no three of a kind: the row can still be chosen and is then booked as 0
// points.
TEST_F(Ablauf, UnerfuellteZeileWirdMitNullGebucht) {
    Neu({"Anna", "Bert", "", ""});
    SetzeWuerfel({1, 2, 3, 4, 5, 6});
    WaehlenZeile(Slot::Drilling);
    EXPECT_EQ(Spielblock[1][Slot::Drilling].Wert, 0);
    EXPECT_TRUE(fenster.Gezeigt.NaechsterAktiv);
    NaechsterClick();
    EXPECT_EQ(Spielblock[1][Slot::Drilling], (TBlockFeld{0, true}));
    EXPECT_EQ(AktuellerSpieler, 2);
}

TEST_F(Ablauf, GebuchteZeileBleibtUnberuehrt) {
    Neu({"Anna", "", "", ""});
    // Six sixes booked in SuperKnobix; the expectation below pins that value at 100.
    SetzeWuerfel({6, 6, 6, 6, 6, 6});
    WaehlenZeile(Slot::SuperKnobix);
    NaechsterClick();
    ASSERT_EQ(Spielblock[1][Slot::SuperKnobix], (TBlockFeld{100, true}));

    // a fixed row clicked with and without a provisional choice standing
    for (int vorlaeufig : {0, int{Slot::Sechsen}}) {
        // The second pass first leaves Sechsen chosen provisionally; clicking the booked row must
        // keep that choice too.
        if (vorlaeufig != 0)
            WaehlenZeile(vorlaeufig);
        const TSpiel vorher = Spiel; // the whole game
        fenster.Vergessen();
        WaehlenZeile(Slot::SuperKnobix);
        EXPECT_EQ(Spiel, vorher);
        EXPECT_EQ(fenster.Anfragen(), 0);
    }
}

// Inputs that do not fit the state change nothing and ask nothing of the window.
TEST_F(Ablauf, UnpassendeEingabenAendernNichts) {
    // Function pointers are enough here, because these lambdas capture nothing and so convert to
    // them.
    struct TFall {
        const char* name;
        void (*vorbereiten)();
        void (*eingabe)();
    };
    const std::vector<TFall> faelle = {
        {"before the first game: Neuer Wurf", [] {}, [] { wuerfelnClick(); }},
        {"before the first game: Naechster", [] {}, [] { NaechsterClick(); }},
        {"before the first game: Invertieren", [] {}, [] { InvertierenClick(); }},
        {"before the first game: a row", [] {}, [] { WaehlenZeile(Slot::Einsen); }},
        {"before the first game: reset", [] {}, [] { RuecksetzenAusgabe(THintergrund::Weiss); }},
        {"Naechster without a row", [] { NeuesSpiel(); }, [] { NaechsterClick(); }},
        {"Neuer Wurf with no die pressed", [] { NeuesSpiel(); }, [] { wuerfelnClick(); }},
        {"a total slot", [] { NeuesSpiel(); }, [] { WaehlenZeile(Slot::ObenSumme); }},
        {"the grand total", [] { NeuesSpiel(); }, [] { WaehlenZeile(Slot::Gesamt); }},
        {"slot 0", [] { NeuesSpiel(); }, [] { WaehlenZeile(0); }},
        {"slot 24", [] { NeuesSpiel(); }, [] { WaehlenZeile(24); }},
        {"die 7", [] { NeuesSpiel(); }, [] { Setzen(7); }},
        {"a fourth throw",
         [] {
             // The automatic throw plus these two invert-and-throw steps make three throws.
             NeuesSpiel();
             for (int k = 0; k < 2; ++k) {
                 InvertierenClick();
                 wuerfelnClick();
             }
             Steuerung.WuerfelGedrueckt[1] = true; // a window that ignores the disabled die
             wClick();
         },
         [] { wuerfelnClick(); }},
        {"Invertieren after the third throw",
         [] {
             NeuesSpiel();
             for (int k = 0; k < 2; ++k) {
                 InvertierenClick();
                 wuerfelnClick();
             }
         },
         [] { InvertierenClick(); }},
    };
    // Each case resets the globals and replaces the recorder, so no case sees what an earlier one
    // left behind.
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SetUp();
        fenster = TAufzeichner{};
        fall.vorbereiten();
        // The window starts the input showing the current controls, so any request the input makes
        // is judged against them.
        fenster.Gezeigt = Steuerung;
        fenster.Vergessen();
        const TSpiel vorher = Spiel; // the whole game
        fall.eingabe();
        EXPECT_EQ(Spiel, vorher);
        EXPECT_EQ(fenster.Anfragen(), 0);
    }
}

// The default TSteuerung is what the window shows before any game: every control enabled, no die
// pressed.
TEST_F(Ablauf, VorDemErstenSpielGiltDerEntwurf) {
    const TSteuerung entwurf;
    // Split after the hex escape for the same reason as the constant Naechster.
    EXPECT_EQ(entwurf.NaechsterText, "N\xE4"
                                     "chster Zug");
    EXPECT_TRUE(entwurf.NaechsterAktiv);
    EXPECT_TRUE(entwurf.WuerfelnAktiv);
    EXPECT_TRUE(entwurf.InvertierenAktiv);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(entwurf.WuerfelAktiv[i]);
        EXPECT_FALSE(entwurf.WuerfelGedrueckt[i]);
    }
}

// A click on a die asks the game: it toggles the pressed state and "Neuer
// Wurf" follows; a disabled die, a die that does not exist and any die
// before the first game change nothing.
TEST_F(Ablauf, WuerfelUmschaltenEntscheidetDasSpiel) {
    // Before the first game a die click changes no control and sends no refresh.
    UmschaltenWuerfel(1);
    EXPECT_EQ(Steuerung, TSteuerung{});
    EXPECT_EQ(fenster.Meldungen, 0);

    Neu({"Anna", "", "", ""});
    UmschaltenWuerfel(4);
    EXPECT_TRUE(fenster.Gezeigt.WuerfelGedrueckt[4]);
    EXPECT_TRUE(fenster.Gezeigt.WuerfelnAktiv);
    UmschaltenWuerfel(4);
    EXPECT_FALSE(fenster.Gezeigt.WuerfelGedrueckt[4]);
    EXPECT_FALSE(fenster.Gezeigt.WuerfelnAktiv);

    // Three throws in all, so every die is disabled; index 0, the disabled die 3 and index 7 are
    // then tried.
    for (int k = 0; k < 2; ++k) {
        InvertierenClick();
        wuerfelnClick();
    }
    for (int i : {0, 3, 7}) {
        SCOPED_TRACE(i);
        const TSpiel vorher = Spiel; // the whole game
        fenster.Vergessen();
        UmschaltenWuerfel(i);
        EXPECT_EQ(Spiel, vorher);
        EXPECT_EQ(fenster.Meldungen, 0);
        EXPECT_EQ(fenster.Anfragen(), 0);
    }
}

// However many steps a click takes (six dice thrown, a turn passed, four
// columns cleared), the window's controls are refreshed once, at its end.
// The end of a game shows its controls before the congratulations as well.
TEST_F(Ablauf, JedeOperationMeldetEinmal) {
    // std::function is used because some of these cases capture the fixture.
    struct TFall {
        const char* name;
        std::function<void()> vorbereiten, eingabe;
        int meldungen;
    };
    // Shorthand preparation: a fresh two-player game.
    const auto zwei = [this] { Neu({"Anna", "Bert", "", ""}); };
    // Plays until player 2 is on turn in round 20 and chooses a row, so the next NaechsterClick
    // ends the game.
    const auto letzterZug = [this] {
        Neu({"Anna", "Bert", "", ""});
        while (DurchgangZahl < 20 || AktuellerSpieler != 2)
            Zug();
        WaehlenZeile(ErsteFreieZeile());
    };
    // Choosing another row leaves the controls as they were, so that case expects no refresh. With
    // two congratulations the controls are reported before them and again once the best scores are
    // updated.
    const std::vector<TFall> faelle = {
        {"Neues Spiel", [] {}, [] { NeuesSpiel(); }, 1},
        {"Neues Spiel mittendrin",
         [this, zwei] {
             zwei();
             Zug();
         },
         [] { NeuesSpiel(); }, 1},
        {"a die", zwei, [] { UmschaltenWuerfel(2); }, 1},
        {"a die pressed by the caller", zwei,
         [] {
             Steuerung.WuerfelGedrueckt[2] = true;
             wClick();
         },
         1},
        {"Invertieren", zwei, [] { InvertierenClick(); }, 1},
        {"a throw of five dice",
         [zwei] {
             zwei();
             for (int i = 1; i <= 5; ++i)
                 UmschaltenWuerfel(i);
         },
         [] { wuerfelnClick(); }, 1},
        {"the third throw",
         [zwei] {
             zwei();
             InvertierenClick();
             wuerfelnClick();
             InvertierenClick();
         },
         [] { wuerfelnClick(); }, 1},
        {"a row", zwei, [] { WaehlenZeile(Slot::Chance); }, 1},
        {"another row",
         [zwei] {
             zwei();
             WaehlenZeile(Slot::Chance);
         },
         [] { WaehlenZeile(Slot::Einsen); }, 0},
        {"Naechster Zug",
         [zwei] {
             zwei();
             WaehlenZeile(Slot::Chance);
         },
         [] { NaechsterClick(); }, 1},
        {"the end, nobody enters the list",
         [this, letzterZug] {
             ListeVoll(HoechstePunktzahl);
             letzterZug();
         },
         [] { NaechsterClick(); }, 1},
        {"the end, two congratulations", letzterZug, [] { NaechsterClick(); }, 2},
    };
    // Vergessen runs after the preparation, so only the input's own refreshes are counted.
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SetUp();
        fenster = TAufzeichner{};
        fall.vorbereiten();
        fenster.Vergessen();
        fall.eingabe();
        EXPECT_EQ(fenster.Meldungen, fall.meldungen);
        EXPECT_EQ(fenster.Gezeigt, Steuerung);
    }
}

// ------------------------------------------------------- end of the game

TEST_F(Ablauf, ZweiSpielerKommenInDieListe) {
    Neu({"Anna", "Bert", "", ""});
    ZuEnde();
    EXPECT_EQ(fenster.Glueckwuensche,
              (std::vector<std::string>{"Gratuliere Anna !", "Gratuliere Bert !"}));
    // Gratulieren was called, and the recorder marks the window inactive.
    EXPECT_FALSE(fenster.FensterAktiv);
    // when congratulating, the buttons were already shown disabled and the
    // best scores not yet updated
    for (const TSteuerung& s : fenster.BeimGlueckwunsch) {
        EXPECT_FALSE(s.NaechsterAktiv);
        EXPECT_FALSE(s.WuerfelnAktiv);
        EXPECT_FALSE(s.InvertierenAktiv);
        // At the congratulations the day's best still shows "0": the maxima are updated after
        // them.
        EXPECT_EQ(s.Th1, "0");
    }
    const std::int32_t anna = Spielblock[1][Slot::Gesamt].Wert;
    const std::int32_t bert = Spielblock[2][Slot::Gesamt].Wert;
    // The list was empty, so the higher of the two totals becomes both the day's best and the
    // overall best.
    const std::string best = std::to_string(std::max(anna, bert));
    EXPECT_EQ(fenster.Gezeigt.Th1, best);
    EXPECT_EQ(fenster.Gezeigt.Ah1, best);
    // Collects the non-empty entries by name, so the order of the list does not matter.
    std::map<std::string, std::int32_t> liste;
    for (const THighscoreEintrag& e : Highscoreliste)
        if (!e.Name.empty())
            liste[e.Name] = e.Punkte;
    EXPECT_EQ(liste, (std::map<std::string, std::int32_t>{{"Anna", anna}, {"Bert", bert}}));
    // The high score file was written.
    EXPECT_TRUE(std::filesystem::exists(HighscoreDatei));
}

// No new score can enter a list full at HoechstePunktzahl, so there is no congratulation and no
// file. The day's best still becomes Carl's total, because TagesMaximum started at 0.
TEST_F(Ablauf, OhnePlatzInDerListeKeinGlueckwunsch) {
    ListeVoll(HoechstePunktzahl);
    Neu({"Carl", "", "", ""});
    EXPECT_EQ(fenster.Gezeigt.Ah1, std::to_string(HoechstePunktzahl));
    ZuEnde();
    EXPECT_TRUE(fenster.Glueckwuensche.empty());
    EXPECT_TRUE(fenster.FensterAktiv);
    EXPECT_EQ(fenster.Gezeigt.Th1, std::to_string(Spielblock[1][Slot::Gesamt].Wert));
    EXPECT_EQ(fenster.Gezeigt.Ah1, std::to_string(HoechstePunktzahl));
    EXPECT_FALSE(std::filesystem::exists(HighscoreDatei));
}

// Two players with a gap at seat 2; play goes on until Carl's last turn.
TEST_F(Ablauf, SchreibfehlerKostetDieAnderenSpielerNichtIhrAngebot) {
    Neu({"Anna", "", "Carl", ""});
    while (DurchgangZahl < 20 || AktuellerSpieler != 3)
        Zug();
    WaehlenZeile(ErsteFreieZeile());
    bool fehler = false;
    {
        const TDateigrenze klein(16); // writing "Hi_Score.dat" fails after it was opened
        // The inner block bounds the TDateigrenze's lifetime to this single click.
        try {
            NaechsterClick();
        } catch (const EAusgabeFehler&) {
            fehler = true;
        }
    }
    EXPECT_TRUE(fehler); // still reported to the caller
    EXPECT_EQ(DurchgangZahl, 21);
    // Both players are still congratulated although writing the file failed.
    EXPECT_EQ(fenster.Glueckwuensche,
              (std::vector<std::string>{"Gratuliere Anna !", "Gratuliere Carl !"}));
    std::map<std::string, std::int32_t> liste;
    for (const THighscoreEintrag& e : Highscoreliste)
        if (!e.Name.empty())
            liste[e.Name] = e.Punkte;
    // The in-memory list holds both entries even though the file was not written.
    EXPECT_EQ(liste,
              (std::map<std::string, std::int32_t>{{"Anna", Spielblock[1][Slot::Gesamt].Wert},
                                                   {"Carl", Spielblock[3][Slot::Gesamt].Wert}}));
    // the window shows the end of the game and the best scores as they stand
    EXPECT_EQ(fenster.Gezeigt, Steuerung);
    EXPECT_FALSE(fenster.Gezeigt.NaechsterAktiv);
    EXPECT_EQ(fenster.Gezeigt.Th1, std::to_string(TagesMaximum));
    EXPECT_EQ(fenster.Gezeigt.Ah1, std::to_string(GesamtMaximum));
    EXPECT_FALSE(std::filesystem::exists(HighscoreDatei));

    // the failure left no operation open: the next game is shown again
    Neu({"Anna", "", "Carl", ""});
    EXPECT_EQ(fenster.Gezeigt.Du1, " 1");
    EXPECT_EQ(fenster.Gezeigt.Sp1, " 1");
    EXPECT_EQ(fenster.Gezeigt.NaechsterText, Naechster);
    EXPECT_FALSE(fenster.Gezeigt.WuerfelnAktiv); // after the first throw
    // Seat 2 is empty, so the turn passes from seat 1 to seat 3.
    Zug();
    EXPECT_EQ(fenster.Gezeigt.Sp1, " 3");
}

// "Gratuliere " has 11 characters, the name 60 and " !" 2, giving 73.
TEST_F(Ablauf, SechzigZeichenNameGibtDreiundsiebzigZeichen) {
    const std::string name(60, 'x');
    Neu({name, "", "", ""});
    ZuEnde();
    ASSERT_EQ(fenster.Glueckwuensche.size(), 1u);
    EXPECT_EQ(fenster.Glueckwuensche[0], "Gratuliere " + name + " !");
    EXPECT_EQ(fenster.Glueckwuensche[0].size(), 73u);
}

// An empty name leaves two spaces, and a name with a byte above 127 passes unchanged; a
// 61-character name is cut to 60, and a 90-character one still gives 73 characters.
TEST(Glueckwunschtext, GrenzenVon71Und73Zeichen) {
    EXPECT_EQ(Glueckwunsch(""), "Gratuliere  !");
    EXPECT_EQ(Glueckwunsch("B\xE4r"), "Gratuliere B\xE4r !");
    EXPECT_EQ(Glueckwunsch(std::string(61, 'y')), "Gratuliere " + std::string(60, 'y') + " !");
    EXPECT_EQ(Glueckwunsch(std::string(90, 'y')).size(), 73u);
}

// A new game in the middle of one (round 7) and in the last turn ("Fertig").
class NeuesSpielMittendrin : public Ablauf, public ::testing::WithParamInterface<int> {};

// Round 7 is the middle of a game; round 20 with Bert on turn is the last turn, which shows
// "Fertig".
TEST_P(NeuesSpielMittendrin, LeertDenBlockUndBietetNichtsAn) {
    const int runde = GetParam();
    Neu({"Anna", "Bert", "", ""});
    // Plays until round runde with player 2 on turn.
    while (DurchgangZahl < runde || AktuellerSpieler != 2)
        Zug();
    WaehlenZeile(ErsteFreieZeile()); // a provisional choice stands
    EXPECT_EQ(fenster.Gezeigt.NaechsterText, runde == 20 ? Fertig : Naechster);
    fenster.Vergessen();

    // A new game started in the middle clears every pad, returns to round 1 and seat 1,
    // congratulates nobody, leaves TagesMaximum at 0 and writes no file.
    NeuesSpiel();
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= SlotZahl; ++s)
            EXPECT_EQ(Spielblock[p][s], TBlockFeld{}) << p << "/" << s;
    EXPECT_EQ(fenster.Gezeigt.NaechsterText, Naechster);
    EXPECT_EQ(DurchgangZahl, 1);
    EXPECT_EQ(fenster.Gezeigt.Du1, " 1");
    EXPECT_EQ(AktuellerSpieler, 1);
    EXPECT_EQ(GewaehlteZeile, 0);
    EXPECT_TRUE(fenster.Glueckwuensche.empty());
    EXPECT_EQ(TagesMaximum, 0);
    EXPECT_FALSE(std::filesystem::exists(HighscoreDatei));
    // The same count of column drawings as a new game started from scratch.
    EXPECT_EQ(fenster.Zeichnungen.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Runden, NeuesSpielMittendrin, ::testing::Values(7, 20));

// ------------------------------------------------------------------- dice

// Critical values of the chi-square distribution at the 5 % level. The seed
// is fixed, so the outcome is the same on every run; 5 % is the strictest of
// the usual levels.
constexpr double Chi2Grenze5 = 11.070;  // 5 degrees of freedom
// 36 cells for ordered pairs of faces give 35 degrees of freedom.
constexpr double Chi2Grenze35 = 49.802; // 35 degrees of freedom

// Pearson's statistic against a uniform expectation gesamt/N; for example, six counts of 100000
// out of 600000 give 0.
template <std::size_t N> double Chi2(const std::array<long, N>& anzahl, long gesamt) {
    const double erwartet = static_cast<double>(gesamt) / N;
    double chi2 = 0;
    for (long a : anzahl)
        chi2 += (a - erwartet) * (a - erwartet) / erwartet;
    return chi2;
}

TEST(Wuerfel, AugenGleichverteiltUndPaarweiseUnabhaengig) {
    // Three seeds, each checked on its own.
    for (std::uint32_t startwert : {1u, 4711u, 20241214u}) {
        SCOPED_TRACE(startwert);
        SetzenStartwert(startwert);
        constexpr long N = 600000;
        std::array<long, 6> einzeln{};
        std::array<long, 36> paare{};
        // The first draw only primes vorige, so each of the N counted draws forms a pair with the
        // draw before it; for example, a 3 followed by a 5 counts in cell (3-1)*6+5-1 = 16.
        int vorige = ZufallsAugen();
        for (long k = 0; k < N; ++k) {
            const int augen = ZufallsAugen();
            ASSERT_GE(augen, 1);
            ASSERT_LE(augen, 6);
            ++einzeln[static_cast<std::size_t>(augen - 1)];
            ++paare[static_cast<std::size_t>((vorige - 1) * 6 + augen - 1)];
            vorige = augen;
        }
        EXPECT_LT(Chi2(einzeln, N), Chi2Grenze5);
        EXPECT_LT(Chi2(paare, N), Chi2Grenze35);
    }
    // Back to clock seeding, so later tests get their own seed.
    SetzenStartwert(std::nullopt);
}

TEST_F(Ablauf, GeworfeneWuerfelGleichverteilt) {
    // every die thrown in whole games (all six dice thrown three times a turn)
    ListeVoll(HoechstePunktzahl);
    std::array<long, 6> anzahl{};
    long gesamt = 0;
    // Each game has its own seed, so the 300 games throw differently.
    for (std::uint32_t spiel = 0; spiel < 300; ++spiel) {
        SetzenStartwert(spiel);
        Neu({"Anna", "", "", ""});
        while (DurchgangZahl <= 20) {
            // The automatic throw plus two inverted throws make three throws of all six dice each
            // turn.
            for (int k = 0; k < 2; ++k) {
                InvertierenClick();
                wuerfelnClick();
            }
            Zug();
        }
        // Bilder holds the game's dice shown; Vergessen after each game keeps them from being
        // counted twice.
        for (const TAufzeichner::TBild& b : fenster.Bilder) {
            ++anzahl[static_cast<std::size_t>(b.augen - 1)];
            ++gesamt;
        }
        fenster.Vergessen();
    }
    // 300 games, 20 turns, 3 throws and 6 dice give 360000 faces.
    EXPECT_EQ(gesamt, 300L * 20 * 3 * 6);
    EXPECT_LT(Chi2(anzahl, gesamt), Chi2Grenze5);
}

TEST_F(Ablauf, JedesNeueSpielWirdNeuGesaet) {
    // a fixed seed: every new game throws the same
    Neu({"Anna", "", "", ""});
    // SetUp fixed the seed, and NeuesSpiel seeds again from it, so the second game throws exactly
    // the same.
    const auto mitStartwert = Wuerfel;
    Neu({"Anna", "", "", ""});
    EXPECT_EQ(Wuerfel, mitStartwert);

    // from the clock: the first throws of a few games are not all the same
    SetzenStartwert(std::nullopt);
    // Seeded from the clock, four games are expected not to all start with the same throw.
    std::vector<Feld<std::int32_t, WuerfelZahl>> erste;
    for (int k = 0; k < 4; ++k) {
        Neu({"Anna", "", "", ""});
        erste.push_back(Wuerfel);
    }
    // Only all four equal fails; some equal throws are allowed.
    bool verschieden = false;
    for (const auto& w : erste)
        verschieden = verschieden || !(w == erste.front());
    EXPECT_TRUE(verschieden);
}

// ------------------------------------------------------- position and seams

// Writes down what the game tells its observer.
class TProtokoll : public TSpielbeobachter {
public:
    // One entry per decision the observer was told.
    std::vector<std::string> Ereignisse;
    // Parallel to Ereignisse, except that SpielBeendet adds no position, so the indices match up
    // to the last entry.
    std::vector<TStellung> Stellungen;
    void SpielBegonnen(const TStellung& s) override { Merken("begonnen", s); }
    void WurfBeginnt(const TStellung& s) override { Merken("wurf", s); }
    void WurfGemacht(const TStellung& s) override { Merken("geworfen", s); }
    void ZeileGebucht(const TStellung& s, int slot, int punkte) override {
        Merken("gebucht " + std::to_string(slot) + " " + std::to_string(punkte), s);
    }
    void SpielBeendet() override { Ereignisse.push_back("beendet"); }
    // how many decisions had been told when each operation ended
    std::vector<std::size_t> Enden;
    // Records how many decisions had been told when each operation ended.
    void VorgangBeendet() override { Enden.push_back(Ereignisse.size()); }

private:
    void Merken(std::string e, const TStellung& s) {
        Ereignisse.push_back(std::move(e));
        Stellungen.push_back(s);
    }
};

// Fixture that also installs TProtokoll as the game's observer.
class Stellung : public Ablauf {
protected:
    TProtokoll protokoll;
    void SetUp() override {
        Ablauf::SetUp();
        SetzenBeobachter(&protokoll);
    }
    // The observer and the high score question are removed before the base TearDown checks the
    // window.
    void TearDown() override {
        SetzenBeobachter(nullptr);
        SetzenBestenlistenFrage({});
        Ablauf::TearDown();
    }
};

TEST_F(Stellung, BeschreibtDenZugInDenBegriffenDerStrategie) {
    // Before any game no one is on turn.
    EXPECT_FALSE(AktuelleStellung().ImZug);
    // The game counter goes up by one with each new game.
    const std::uint64_t vorher = AktuelleStellung().Partie;
    Neu({"Anna", "Bert", "", ""});

    TStellung s = AktuelleStellung();
    EXPECT_TRUE(s.ImZug);
    EXPECT_EQ(s.Partie, vorher + 1);
    EXPECT_EQ(s.Spieler, 1);
    EXPECT_EQ(s.Durchgang, 1);
    EXPECT_EQ(s.Wurf, 1);
    EXPECT_EQ(s.Augen, Wuerfel);
    EXPECT_EQ(s.Gebucht, 0u);
    EXPECT_FALSE(s.WerfenMoeglich); // nothing marked after the throw
    EXPECT_FALSE(s.NaechsterMoeglich);

    UmschaltenWuerfel(2);
    UmschaltenWuerfel(5);
    s = AktuelleStellung();
    EXPECT_TRUE(s.Markiert[2] && s.Markiert[5] && !s.Markiert[1]);
    EXPECT_TRUE(s.WerfenMoeglich);

    // Anna books the sixes with 12 points, then Bert books the chance
    SetzeWuerfel({6, 6, 1, 2, 3, 4});
    // With faces 6,6,1,2,3,4 the sixes are worth 12.
    WaehlenZeile(Slot::Sechsen);
    EXPECT_EQ(AktuelleStellung().Zeile, Slot::Sechsen);
    EXPECT_TRUE(AktuelleStellung().NaechsterMoeglich);
    NaechsterClick();
    WaehlenZeile(Slot::Chance);
    NaechsterClick();

    // After Bert's booking Anna is on turn again in round 2; Gebucht, ObenSumme and Punkte
    // describe her column.
    s = AktuelleStellung();
    EXPECT_EQ(s.Spieler, 1);
    EXPECT_EQ(s.Durchgang, 2);
    EXPECT_EQ(s.Gebucht, 1u << Slot::Sechsen);
    EXPECT_EQ(s.ObenSumme, 12);
    EXPECT_EQ(s.Punkte, 12);

    ZuEnde();
    EXPECT_FALSE(AktuelleStellung().ImZug);
}

TEST_F(Stellung, DerBeobachterErfaehrtJedeEntscheidung) {
    Neu({"Anna", "", "Carl", ""});
    // Marks die 3 and throws it alone, so the events show a second throw with only die 3 marked.
    UmschaltenWuerfel(3);
    wuerfelnClick();
    ZuEnde();

    // Expected order: begonnen; wurf with all six marked at Wurf 0; geworfen at Wurf 1; wurf with
    // die 3 marked; then the second throw at Wurf 2.
    const auto& e = protokoll.Ereignisse;
    const auto& st = protokoll.Stellungen;
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e.front(), "begonnen");
    EXPECT_EQ(e.back(), "beendet");
    // Anna's first turn: every die thrown, then die 3 alone
    EXPECT_EQ(e[1], "wurf");
    EXPECT_EQ(st[1].Wurf, 0);
    EXPECT_EQ(st[1].Markiert, (Feld<bool, WuerfelZahl>{true, true, true, true, true, true}));
    EXPECT_EQ(e[2], "geworfen");
    EXPECT_EQ(st[2].Wurf, 1);
    EXPECT_EQ(e[3], "wurf");
    EXPECT_EQ(st[3].Markiert, (Feld<bool, WuerfelZahl>{false, false, true, false, false, false}));
    EXPECT_EQ(st[4].Wurf, 2);

    // 40 bookings, each with the points the pad shows, each before the row is fixed
    int buchungen = 0;
    Feld<int, SpielerZahl> summe{};
    // For each booking, the slot and points are parsed from the event text; its position was taken
    // before the row was fixed, and the points equal the pad's final value.
    for (std::size_t k = 0; k < e.size(); ++k) {
        if (e[k].rfind("gebucht", 0) != 0)
            continue;
        ++buchungen;
        int slot = 0, punkte = 0;
        ASSERT_EQ(std::sscanf(e[k].c_str(), "gebucht %d %d", &slot, &punkte), 2);
        EXPECT_EQ(st[k].Gebucht & (1u << slot), 0u);
        EXPECT_EQ(Spielblock[st[k].Spieler][slot].Wert, punkte);
        summe[st[k].Spieler] += punkte;
    }
    // Two players times 20 rounds give 40 bookings.
    EXPECT_EQ(buchungen, 40);
    for (int p : {1, 3}) {
        // The bonus is added only when the upper sum is above BonusSchwelle.
        const int bonus = Spielblock[p][Slot::ObenSumme].Wert > BonusSchwelle ? BonusPunkte : 0;
        EXPECT_EQ(summe[p] + bonus, Spielblock[p][Slot::Gesamt].Wert);
    }
}

// One report at the end of every operation a click starts, after all its
// decisions; none for the operations it calls.
TEST_F(Stellung, JederVorgangEndetMitEinerMeldung) {
    // Starting the game is one operation with three decisions: begun, then the first throw before
    // and after.
    Neu({"Anna", "Bert", "", ""});
    const auto& enden = protokoll.Enden;
    ASSERT_EQ(enden.size(), 1u);
    EXPECT_EQ(enden.back(), 3u); // begun, the first throw before and after
    struct TFall {
        const char* was;
        std::function<void()> klick;
        std::size_t entscheidungen;
    };
    // After a throw no die is pressed, so the second throw click is refused: no decision, but
    // still one report.
    const TFall faelle[] = {
        {"Würfel markiert", [] { UmschaltenWuerfel(2); }, 0},
        {"gewürfelt", [] { wuerfelnClick(); }, 2},
        {"gesperrt gewürfelt", [] { wuerfelnClick(); }, 0},
        {"Zeile gewählt", [] { WaehlenZeile(Slot::Chance); }, 0},
        {"keine buchbare Zeile", [] { WaehlenZeile(Slot::Gesamt); }, 0},
        // booked, Bert's first throw
        {"weiter", [] { NaechsterClick(); }, 3},
    };
    // Every click ends with exactly one report, and it comes after all the decisions told so far.
    for (const TFall& f : faelle) {
        const std::size_t vorher = protokoll.Ereignisse.size();
        const std::size_t meldungen = enden.size();
        f.klick();
        ASSERT_EQ(enden.size(), meldungen + 1) << f.was;
        EXPECT_EQ(enden.back(), protokoll.Ereignisse.size()) << f.was;
        EXPECT_EQ(protokoll.Ereignisse.size() - vorher, f.entscheidungen) << f.was;
    }
}

// Carl's chosen Chance, 21 with faces 1..6, counts in his total but is neither in Gebucht nor in
// Punkte.
TEST_F(Stellung, AlleSpielerMitIhrenSpalten) {
    Neu({"Anna", "", "Carl", ""});
    SetzeWuerfel({6, 6, 1, 2, 3, 4});
    WaehlenZeile(Slot::Sechsen);
    NaechsterClick();
    SetzeWuerfel({1, 2, 3, 4, 5, 6});
    WaehlenZeile(Slot::Chance);
    const auto alle = AlleSpieler();
    EXPECT_TRUE(alle[1].Aktiv && !alle[2].Aktiv && alle[3].Aktiv && !alle[4].Aktiv);
    EXPECT_EQ(alle[1].Name, "Anna");
    EXPECT_EQ(alle[3].Name, "Carl");
    EXPECT_EQ(alle[1].Gebucht, 1u << Slot::Sechsen);
    EXPECT_EQ(alle[1].ObenSumme, 12);
    EXPECT_EQ(alle[1].Punkte, 12);
    EXPECT_EQ(alle[1].Gesamt, 12);
    // Carl's chosen row is not booked yet, but the pad shows it
    EXPECT_EQ(alle[3].Gebucht, 0u);
    EXPECT_EQ(alle[3].Punkte, 0);
    EXPECT_EQ(alle[3].Gesamt, 21);
}

// The question is asked for both players; answering false for player 2 keeps him off the list.
TEST_F(Stellung, NurBefragteSpielerKommenInDieBestenliste) {
    std::vector<int> gefragt;
    SetzenBestenlistenFrage([&](int p) {
        gefragt.push_back(p);
        return p != 2;
    });
    Neu({"Anna", "Computer stark", "", ""});
    ZuEnde();
    EXPECT_EQ(gefragt, (std::vector<int>{1, 2}));
    int eintraege = 0;
    for (const THighscoreEintrag& h : Highscoreliste) {
        // Empty entries left from SetUp are skipped.
        if (h.Punkte == 0 && h.Name.empty())
            continue;
        ++eintraege;
        EXPECT_EQ(h.Name, "Anna");
    }
    EXPECT_EQ(eintraege, 1);
}

// The running game is one value: a game played aside, also one that fails
// inside an operation, leaves it exactly as it was, and the dice's
// generator goes on where it stood (the next throw is the one it would have
// been).
TEST_F(Ablauf, AbseitsGespieltBleibtDasSpielWieEsWar) {
    // SetUp's fixed seed is still in force, so each call replays the same game up to the same
    // state.
    const auto beginnen = [this] {
        fenster.Namensfelder = {{"Anna", "Bert", "", ""}};
        NeuesSpiel(); // the same seed: the same game
        UmschaltenWuerfel(1);
        WaehlenZeile(Slot::Chance);
    };
    // Reference run: the throw that follows when no game is played aside.
    beginnen();
    wuerfelnClick();
    const Feld<std::int32_t, WuerfelZahl> ohne = Wuerfel;
    // Played aside once with success and once failing midway.
    for (const bool scheitern : {false, true}) {
        beginnen();
        const TSpiel vorher = Spiel;
        const TSpielstand stand = SichernSpielstand();
        TAufzeichner beiseite;
        int wuerfe = 0;
        // Replacement dice that always show 6. In the failing run the seventh call throws, so the
        // automatic throw of NeuesSpiel succeeds and the failure comes inside a later operation.
        const auto wuerfel = [&](int) {
            if (scheitern && ++wuerfe > WuerfelZahl)
                throw std::runtime_error("mitten im Wurf");
            return 6;
        };
        const auto lauf = [] {
            NeuesSpiel();
            WaehlenZeile(Slot::Sechsen);
            NaechsterClick();
        };
        if (scheitern)
            EXPECT_THROW(AbseitsSpielen(beiseite, wuerfel, lauf), std::runtime_error);
        else
            AbseitsSpielen(beiseite, wuerfel, lauf);
        // The game played aside saw only the recorder beiseite, whose empty name fields gave
        // "Spieler Eins".
        EXPECT_EQ(beiseite.Namensfelder[1], "Spieler Eins") << scheitern; // played aside
        // The running game value is exactly as before.
        EXPECT_EQ(Spiel, vorher) << scheitern;
        // The next throw equals the reference, so playing aside did not advance the running game's
        // dice.
        wuerfelnClick();
        EXPECT_EQ(Wuerfel, ohne) << scheitern;
        // The state saved before the aside play can still be restored.
        EXPECT_TRUE(WiederherstellenSpielstand(stand)) << scheitern; // still the same game
    }
}

} // namespace
