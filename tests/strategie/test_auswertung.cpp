// The analysis of a recorded game: on many games of optimal, greedy and
// random play the final total is the start value plus the luck minus the
// cost of the decisions; optimal play costs nothing, the others do; the
// labels by cost; and "knobix-analyse partie".
#include "Analyse.h"
#include "Aufruf.h"
#include "Auswertung.h"
#include "Kodierung.h"
#include "Loeser.h"
#include "Partien.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

using namespace strategie;

namespace {

const TWertTabelle& Endspiel() {
    static const TWertTabelle tabelle = Loesen(WurzelNach(Vorab()), 2);
    return tabelle;
}

// Checks what holds for every analysis; `tabelle` is the one it was made with.
void PruefenAuswertung(const TPartie& p, const TAuswertung& a, const TWertTabelle& tabelle) {
    ASSERT_EQ(a.Spieler.size(), p.Spieler.size());
    for (const TSpielerAuswertung& s : a.Spieler) {
        ASSERT_TRUE(s.Ausgewertet);
        // the telescoping sum: every decision's value is what the next throw starts from
        EXPECT_NEAR(s.Start + s.Glueck - s.Fehler, s.Endstand, 1e-9) << s.Spieler.Name;
        if (s.Fertig) {
            EXPECT_EQ(s.Endstand, Endstand(p, s.Spieler.Platz)) << s.Spieler.Name;
        }
        double fehler = 0, glueck = 0, vorher = s.Start;
        std::array<int, 4> anzahl{};
        for (const TEntscheidung& e : s.Entscheidungen) {
            EXPECT_GE(e.Kosten, 0.0);
            EXPECT_EQ(e.Urteil, Beurteilen(e.Kosten));
            EXPECT_NEAR(vorher + e.Glueck - e.Kosten, e.Erwartet, 1e-9);
            EXPECT_GE(e.Beste.Erwartet, e.Erwartet);
            vorher = e.Erwartet;
            fehler += e.Kosten;
            glueck += e.Glueck;
            if (!e.Offen)
                ++anzahl[static_cast<std::size_t>(e.Urteil)];
        }
        EXPECT_NEAR(fehler, s.Fehler, 1e-9);
        EXPECT_NEAR(glueck, s.Glueck, 1e-9);
        EXPECT_EQ(anzahl, s.Anzahl);
        // the costliest decisions, in order, none left out, each costing more than 0.00
        double grenze = 1e9;
        for (std::size_t i : s.Teuerste) {
            EXPECT_LE(s.Entscheidungen[i].Kosten, grenze);
            EXPECT_TRUE(Sichtbar(s.Entscheidungen[i].Kosten));
            grenze = s.Entscheidungen[i].Kosten;
        }
        int mitKosten = 0;
        for (const TEntscheidung& e : s.Entscheidungen)
            mitKosten += Sichtbar(e.Kosten);
        EXPECT_EQ(s.Teuerste.size(), static_cast<std::size_t>(std::min(mitKosten, 3)));
        if (s.Uebersprungen == 0 && tabelle.Wurzel() == TWurzel{}) {
            EXPECT_DOUBLE_EQ(s.Start, tabelle.StartWert());
        }
        EXPECT_EQ(Verlauf(s).size(), s.Entscheidungen.size() + 1);
    }
}

TEST(Auswertung, EndstandIstStartPlusGlueckMinusFehler) {
    const TWertTabelle& tab = Endspiel();
    TPartieSpieler spieler(&tab, 11);
    const std::vector<TVorab> vorab = Vorab();
    std::array<double, 3> fehler{}, glueck{};
    std::array<int, 3> grobe{};
    constexpr int Spiele = 150;
    for (int g = 0; g < Spiele; ++g) {
        const TPartie p = spieler.Spielen(
            {TSpielweise::Optimal, TSpielweise::Gierig, TSpielweise::Zufall}, vorab);
        const TAuswertung a = AuswertenPartie(p, tab);
        PruefenAuswertung(p, a, tab);
        for (std::size_t s = 0; s < 3; ++s) {
            const TSpielerAuswertung& x = a.Spieler[s];
            EXPECT_TRUE(x.Fertig);
            EXPECT_EQ(x.Uebersprungen, static_cast<int>(vorab.size()));
            EXPECT_DOUBLE_EQ(x.Start, tab.StartWert()); // the root, points and all
            fehler[s] += x.Fehler;
            glueck[s] += x.Glueck;
            grobe[s] += x.Anzahl[static_cast<std::size_t>(TUrteil::Grob)];
        }
        // optimal play is the best move every time: not the least cost
        EXPECT_EQ(a.Spieler[0].Fehler, 0.0);
        EXPECT_EQ(a.Spieler[0].Anzahl[0], static_cast<int>(a.Spieler[0].Entscheidungen.size()));
        EXPECT_TRUE(a.Spieler[0].Teuerste.empty());
    }
    EXPECT_GT(fehler[1], 0.0);
    EXPECT_GT(fehler[2], fehler[1]);
    EXPECT_GT(grobe[2], 0);
    // the luck of optimal play averages out around nothing
    EXPECT_LT(std::abs(glueck[0] / Spiele), 10.0);
}

TEST(Auswertung, UnvollstaendigePartieEndetBeimErwartetenEndstand) {
    const TWertTabelle& tab = Endspiel();
    TPartieSpieler spieler(&tab, 5);
    const std::vector<TVorab> vorab = Vorab();
    // cut in the middle of the endgame: some throws of a turn, no booking
    for (int wuerfe : {1, 2, 3}) {
        const TPartie p = spieler.Spielen({TSpielweise::Zufall, TSpielweise::Optimal}, vorab,
                                          2 * vorab.size() + 5, wuerfe);
        ASSERT_NO_THROW(PruefenPartie(p));
        ASSERT_FALSE(Beendet(p));
        const TAuswertung a = AuswertenPartie(p, tab);
        PruefenAuswertung(p, a, tab);
        for (const TSpielerAuswertung& s : a.Spieler)
            EXPECT_FALSE(s.Fertig);
        if (p.Zuege.back().Slot == 0) {
            const TEntscheidung& letzte = a.Spieler[1].Entscheidungen.back();
            EXPECT_TRUE(letzte.Offen);
            EXPECT_EQ(letzte.Erwartet, letzte.Beste.Erwartet);
        }
    }
}

TEST(Auswertung, SchwellenDerUrteile) {
    struct {
        double kosten;
        TUrteil urteil;
        const char* text;
    } const faelle[] = {
        {0.0, TUrteil::Gut, ""},
        {std::nextafter(SchwelleUngenau, 0.0), TUrteil::Gut, ""},
        {SchwelleUngenau, TUrteil::Ungenau, "ungenau"},
        {std::nextafter(SchwelleFehler, 0.0), TUrteil::Ungenau, "ungenau"},
        {SchwelleFehler, TUrteil::Fehler, "Fehler"},
        {std::nextafter(SchwelleGrob, 0.0), TUrteil::Fehler, "Fehler"},
        {SchwelleGrob, TUrteil::Grob, "grober Fehler"},
        {500.0, TUrteil::Grob, "grober Fehler"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Beurteilen(f.kosten), f.urteil) << f.kosten;
        EXPECT_STREQ(UrteilText(Beurteilen(f.kosten)), f.text) << f.kosten;
    }
    EXPECT_EQ(SchwelleUngenau, 0.5);
    EXPECT_EQ(SchwelleFehler, 2.0);
    EXPECT_EQ(SchwelleGrob, 8.0);
}

TEST(Auswertung, OhneGehalteneZugeNichtAusgewertet) {
    // the endgame table holds none of the states of a game that books other rows
    TPartieSpieler spieler(nullptr, 3);
    const TPartie p = spieler.Spielen({TSpielweise::Zufall}, {}, 3);
    const TAuswertung a = AuswertenPartie(p, Endspiel());
    ASSERT_EQ(a.Spieler.size(), 1u);
    EXPECT_FALSE(a.Spieler[0].Ausgewertet);
    EXPECT_EQ(a.Spieler[0].Uebersprungen, 3);
    EXPECT_TRUE(Verlauf(a.Spieler[0]).empty());
}

// The whole game's table with its start value and zeros elsewhere: enough
// for a player without a turn, who stands at its root. Its 230 MB are zero
// pages the system gives only where they are touched.
const TWertTabelle& GanzesSpielOhneWerte() {
    static const TWertTabelle tabelle = [] {
        TWertTabelle t{TWurzel{}};
        t.SetzenStartWert(394.5575);
        return t;
    }();
    return tabelle;
}

TEST(Auswertung, SpielerOhneZugStehtAmStart) {
    TPartieSpieler spieler(nullptr, 12);
    const struct {
        std::size_t zuege; // turns in the record
        int wuerfe;        // throws of the next turn
    } faelle[] = {{0, 0}, {1, 0}, {0, 2}};
    for (const auto& f : faelle) {
        const TPartie p =
            spieler.Spielen({TSpielweise::Zufall, TSpielweise::Zufall}, {}, f.zuege, f.wuerfe);
        ASSERT_NO_THROW(PruefenPartie(p));
        const TAuswertung a = AuswertenPartie(p, GanzesSpielOhneWerte());
        ASSERT_EQ(a.Spieler.size(), 2u);
        // the second player has no turn, the first one only without throws
        for (std::size_t i = p.Zuege.empty() ? 0 : 1; i < 2; ++i) {
            const TSpielerAuswertung& s = a.Spieler[i];
            SCOPED_TRACE(testing::Message()
                         << f.zuege << " Züge, " << f.wuerfe << " Würfe, Platz " << i + 1);
            EXPECT_TRUE(s.Ausgewertet);
            EXPECT_EQ(s.Uebersprungen, 0);
            EXPECT_EQ(s.Start, 394.5575);
            EXPECT_EQ(s.Endstand, 394.5575);
            EXPECT_EQ(s.Fehler, 0.0);
            EXPECT_EQ(s.Glueck, 0.0);
            EXPECT_FALSE(s.Fertig);
            EXPECT_TRUE(s.Entscheidungen.empty());
            EXPECT_TRUE(s.Teuerste.empty());
            EXPECT_EQ(Verlauf(s), std::vector<double>{394.5575});
        }
        // an endgame table does not hold the empty pad
        for (const TSpielerAuswertung& s : AuswertenPartie(p, Endspiel()).Spieler)
            EXPECT_FALSE(s.Ausgewertet);
    }
}

TEST(Auswertung, TeuersteKostenMehrAlsNullKommaNullNull) {
    const struct {
        std::vector<double> kosten;
        std::vector<std::size_t> teuerste;
    } faelle[] = {
        {{}, {}},
        {{0.0, 0.004, 0.0049, 0.0}, {}},
        {{0.0, 0.004, 0.005, 0.0}, {2}},
        {{0.003, 2.5, 0.0, 0.01, 2.5}, {1, 4, 3}},
        {{1.0, 3.0, 0.004, 2.0, 0.5}, {1, 3, 0}},
    };
    for (const auto& f : faelle) {
        std::vector<TEntscheidung> e(f.kosten.size());
        for (std::size_t i = 0; i < e.size(); ++i)
            e[i].Kosten = f.kosten[i];
        EXPECT_EQ(Teuerste(e), f.teuerste) << testing::PrintToString(f.kosten);
    }
    EXPECT_FALSE(Sichtbar(0.0));
    EXPECT_FALSE(Sichtbar(0.0049));
    EXPECT_TRUE(Sichtbar(0.005));
    EXPECT_TRUE(Sichtbar(0.01));
}

TEST(Auswertung, GleichungGehtGedrucktAuf) {
    // start + luck - cost = final total; each rounded on its own, the first
    // two cases show 394.56 - 0.00 - 249.55 = 145.00 and 12.35 + 0.00 - 0.00 = 12.34
    const struct {
        double start, fehler, endstand;
        TGleichung gedruckt;
    } faelle[] = {
        {394.5575, 249.5535, 145.0, {39456, -1, 24955, 14500}},
        {12.3450001, 0.0, 12.3449, {1235, -1, 0, 1234}},
        {394.5575, 0.0, 394.5575, {39456, 0, 0, 39456}},
        {300.0, 12.004, 350.0, {30000, 6200, 1200, 35000}},
    };
    for (const auto& f : faelle) {
        TSpielerAuswertung s;
        s.Start = f.start;
        s.Fehler = f.fehler;
        s.Endstand = f.endstand;
        s.Glueck = f.endstand - f.start + f.fehler;
        const TGleichung g = Gleichung(s);
        EXPECT_EQ(g.Start, f.gedruckt.Start) << f.start;
        EXPECT_EQ(g.Glueck, f.gedruckt.Glueck) << f.start;
        EXPECT_EQ(g.Fehler, f.gedruckt.Fehler) << f.start;
        EXPECT_EQ(g.Endstand, f.gedruckt.Endstand) << f.start;
    }
}

TEST(Auswertung, WahlInWorten) {
    TWahl buchen;
    buchen.Buchen = true;
    buchen.Slot = Slot::Fuenfen;
    buchen.Punkte = 15;
    EXPECT_EQ(WahlText(buchen), "„Fünfen“ buchen (15 Punkte)");
    TWahl behalten;
    behalten.Menge = Mengen().Index({0, 0, 2, 0, 0, 1});
    EXPECT_EQ(WahlText(behalten), "3 3 6 behalten, 3 Würfel neu werfen");
    behalten.Menge = LeereMenge;
    EXPECT_EQ(WahlText(behalten), "alle 6 Würfel neu werfen");
}

// A few whole games on the whole game's table, when KNOBIX_TABELLE names it.
TEST(Auswertung, GanzeSpieleAufDerVollenTabelle) {
    const char* pfad = std::getenv("KNOBIX_TABELLE");
    if (!pfad)
        GTEST_SKIP() << "KNOBIX_TABELLE nennt keine Tabelle des ganzen Spiels";
    const TWertTabelle tab = Laden(pfad);
    ASSERT_EQ(tab.Wurzel(), TWurzel{});
    TPartieSpieler spieler(&tab, 2026);
    for (int g = 0; g < 3; ++g) {
        const TPartie p =
            spieler.Spielen({TSpielweise::Optimal, TSpielweise::Gierig, TSpielweise::Zufall});
        const TAuswertung a = AuswertenPartie(p, tab);
        PruefenAuswertung(p, a, tab);
        EXPECT_EQ(a.Spieler[0].Fehler, 0.0);
        EXPECT_GT(a.Spieler[1].Fehler, 0.0);
        EXPECT_GT(a.Spieler[2].Fehler, a.Spieler[1].Fehler);
        EXPECT_NEAR(a.Spieler[0].Start, 394.5575, 1e-3);
    }
    // broken off after the first player's first turn: the second one stands at the start
    SpeichernPartie(spieler.Spielen({TSpielweise::Optimal, TSpielweise::Optimal}, {}, 1),
                    "partie.json");
    const TLauf l = Aufruf({"partie", pfad, "partie.json"});
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    EXPECT_TRUE(Enthaelt(l.aus, "Platz 2: Spieler 2 (Computer (stark))\n"
                                "  Erwarteter Endstand: 394.56 (die Partie ist nicht zu Ende)\n"
                                "  Fehler: 0.00 Punkte (ungenau 0, Fehler 0, grober Fehler 0)\n"
                                "  Glück: +0.00 Punkte\n"
                                "  394.56 + 0.00 (Glück) − 0.00 (Fehler) = 394.56\n"
                                "  Keine Entscheidung hat mehr als 0.00 Punkte gekostet.\n"))
        << l.aus;
}

// ------------------------------------------------------------ knobix-analyse partie

TEST(Auswertung, AnalyseProgrammZeigtDieZahlen) {
    Speichern(Endspiel(), "end.tab");
    TPartieSpieler spieler(&Endspiel(), 8);
    TPartie p = spieler.Spielen({TSpielweise::Zufall, TSpielweise::Optimal}, Vorab());
    p.Spieler[0].Name = "Jürgen";
    SpeichernPartie(p, "partie.json");
    const TAuswertung a = AuswertenPartie(p, Endspiel());

    const TLauf l = Aufruf({"partie", "end.tab", "partie.json"});
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    EXPECT_TRUE(l.fehler.empty()) << l.fehler;
    for (const char* text :
         {"Platz 1: Jürgen (Mensch)", "Platz 2: Spieler 2 (Computer (stark))",
          "Endstand: ", "Fehler: ", "Glück: ", "ungenau", "grober Fehler",
          "Die teuersten Entscheidungen:", "Durchgang ", "besser: ", "Fehler: 0.00 Punkte",
          "  Keine Entscheidung hat mehr als 0.00 Punkte gekostet.\n"})
        EXPECT_TRUE(Enthaelt(l.aus, text)) << text << "\n" << l.aus;
    // under the name the desktop gives a record, the same
    SpeichernPartie(p, "Meine Partie.knobix.json");
    const TLauf desktop = Aufruf({"partie", "end.tab", "Meine Partie.knobix.json"});
    EXPECT_EQ(desktop.ergebnis, AnalyseOk) << desktop.fehler;
    EXPECT_TRUE(Enthaelt(desktop.aus, "Partie „Meine Partie.knobix.json“: 2 Spieler"))
        << desktop.aus;
    EXPECT_EQ(desktop.aus.substr(desktop.aus.find('\n')), l.aus.substr(l.aus.find('\n')));
    EXPECT_FALSE(Enthaelt(l.aus, "kostet 0.00")) << l.aus;
    const TSpielerAuswertung& s = a.Spieler[0];
    const TGleichung g = Gleichung(s);
    char zeile[160];
    std::snprintf(zeile, sizeof zeile, "%.2f %s %.2f (Glück) − %.2f (Fehler) = %.2f",
                  static_cast<double>(g.Start) / 100, g.Glueck < 0 ? "−" : "+",
                  static_cast<double>(std::abs(g.Glueck)) / 100,
                  static_cast<double>(g.Fehler) / 100, static_cast<double>(g.Endstand) / 100);
    EXPECT_TRUE(Enthaelt(l.aus, zeile)) << zeile << "\n" << l.aus;
    EXPECT_TRUE(Enthaelt(Aufruf({"--help"}).aus, "partie DATEI PARTIE"));

    // wrong calls and files: a German message and a non-zero result
    std::ofstream("kaputt.json") << "{\"format\": \"knobix-partie\", \"version\": 1,";
    const struct {
        std::vector<std::string> argumente;
        int ergebnis;
        const char* meldung;
    } falsch[] = {
        {{"partie", "end.tab"}, AnalyseAufruf, "Zu wenige Angaben"},
        {{"partie", "end.tab", "fehlt.json"}, AnalyseFehler, "gibt es nicht"},
        {{"partie", "end.tab", "kaputt.json"}, AnalyseFehler, "ist fehlerhaft"},
        {{"partie", "fehlt.tab", "partie.json"}, AnalyseFehler, "gibt es nicht"},
    };
    for (const auto& f : falsch) {
        const TLauf x = Aufruf(f.argumente);
        EXPECT_EQ(x.ergebnis, f.ergebnis) << x.fehler;
        EXPECT_TRUE(Enthaelt(x.fehler, f.meldung)) << x.fehler;
    }
}

// "12.34" in hundredths.
std::int64_t Hundertstel(const std::string& text) {
    const std::size_t punkt = text.find('.');
    return std::stoll(text.substr(0, punkt)) * 100 + std::stoll(text.substr(punkt + 1));
}

TEST(Auswertung, AnalyseProgrammGleichungGehtAuf) {
    // each term rounded on its own, a third of the players' lines would be
    // off by 0.01
    Speichern(Endspiel(), "end.tab");
    TPartieSpieler spieler(&Endspiel(), 21);
    const std::regex gleichung(
        "\n  Glück: (\\+|−)([0-9.]+) Punkte\n"
        "  ([0-9.]+) (\\+|−) ([0-9.]+) \\(Glück\\) − ([0-9.]+) \\(Fehler\\) = ([0-9.]+)\n");
    int zeilen = 0;
    for (int g = 0; g < 12; ++g) {
        SpeichernPartie(spieler.Spielen({TSpielweise::Zufall, TSpielweise::Gierig}, Vorab()),
                        "partie.json");
        const TLauf l = Aufruf({"partie", "end.tab", "partie.json"});
        ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        for (auto i = std::sregex_iterator(l.aus.begin(), l.aus.end(), gleichung);
             i != std::sregex_iterator(); ++i, ++zeilen) {
            const std::smatch& m = *i;
            const std::int64_t glueck = (m[4] == "−" ? -1 : 1) * Hundertstel(m[5]);
            EXPECT_EQ(m[1].str() + m[2].str(), m[4].str() + m[5].str()) << m[0];
            EXPECT_EQ(Hundertstel(m[3]) + glueck - Hundertstel(m[6]), Hundertstel(m[7])) << m[0];
        }
    }
    EXPECT_EQ(zeilen, 24);
}

// Characters (not bytes) of UTF-8 text.
std::size_t Zeichen(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// "--zuege": one line per decision; each player's listed costs add up to his
// Fehler, his labels to the summary's counts, and the mean is the Fehler per
// decision. The columns line up, and the plain output stays as it is.
// Every row booked first but the straights, Hütte and Schloss: the rows
// with the longest names are left to the listing.
std::vector<TVorab> VorabLang() {
    std::vector<TVorab> v;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (j != 12 && j != 13 && j != 14 && j != 15 && j != 17)
            v.push_back({j, {1, 1, 2, 3, 4, 5}});
    return v;
}

TEST(Auswertung, AnalyseProgrammListetJedeEntscheidung) {
    Speichern(Endspiel(), "end.tab");
    Speichern(Loesen(WurzelNach(VorabLang()), 2), "lang.tab");
    TPartieSpieler spieler(&Endspiel(), 5);
    const struct {
        std::vector<TSpielweise> weisen;
        std::size_t zuege;
        int wuerfe; // of the turn the record ends in
        bool lang;  // on the table of the long row names
    } faelle[] = {
        {{TSpielweise::Zufall, TSpielweise::Gierig}, 1000, 0, false},
        {{TSpielweise::Optimal, TSpielweise::Zufall, TSpielweise::Gierig}, 1000, 0, false},
        {{TSpielweise::Gierig, TSpielweise::Zufall}, 33, 2, false}, // broken off after a throw
        {{TSpielweise::Zufall, TSpielweise::Gierig, TSpielweise::Zufall}, 1000, 0, true},
    };
    const std::regex kopf("\nPlatz ([1-4]): .*\n(?:.*\n)*?  Fehler: ([0-9.]+) Punkte "
                          "\\(ungenau ([0-9]+), Fehler ([0-9]+), grober Fehler ([0-9]+)\\)\n");
    const std::regex zeile("^ +([1-4]) +[0-9]+ +[1-3]  [1-6]{6}  .+? +([0-9]+\\.[0-9]{2}) +"
                           "[0-9]+\\.[0-9]{2} +([0-9]+\\.[0-9]{2})(?:  (.+))?$");
    const std::regex offen("^ +([1-4]) +[0-9]+ +[1-3]  [1-6]{6}  \\(offen\\) +.+ [0-9.]+$");
    const std::regex mittel("^  Platz ([1-4]) \\(.*\\): ([0-9.]+) \\(([0-9.]+) Punkte in "
                            "([0-9]+) Entscheidung(?:en)?\\)$");
    for (const auto& f : faelle) {
        const TPartie p =
            spieler.Spielen(f.weisen, f.lang ? VorabLang() : Vorab(), f.zuege, f.wuerfe);
        SpeichernPartie(p, "partie.json");
        const std::string tab = f.lang ? "lang.tab" : "end.tab";
        const TLauf schlicht = Aufruf({"partie", tab, "partie.json"});
        const TLauf l = Aufruf({"partie", tab, "partie.json", "--zuege"});
        ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        ASSERT_EQ(l.aus.substr(0, schlicht.aus.size()), schlicht.aus);

        // the summary: Fehler and the counts per label
        std::map<int, std::array<std::int64_t, 4>> summe, liste; // Fehler, ungenau, Fehler, grob
        for (auto i = std::sregex_iterator(l.aus.begin(), l.aus.end(), kopf);
             i != std::sregex_iterator(); ++i)
            summe[std::stoi((*i)[1])] = {Hundertstel((*i)[2]), std::stoll((*i)[3]),
                                         std::stoll((*i)[4]), std::stoll((*i)[5])};
        ASSERT_EQ(summe.size(), p.Spieler.size()) << l.aus;

        std::istringstream text(l.aus.substr(schlicht.aus.size()));
        std::string z;
        std::size_t spalteKosten = 0, offene = 0;
        std::map<int, int> zeilen, mittelGeprueft;
        while (std::getline(text, z)) {
            std::smatch m;
            if (z.rfind("Platz", 0) == 0) {
                spalteKosten = Zeichen(z.substr(0, z.find("Kosten") + 6));
            } else if (std::regex_match(z, m, zeile)) {
                // the costs end in the column of their caption
                EXPECT_EQ(
                    Zeichen(z.substr(0, static_cast<std::size_t>(m.position(3) + m.length(3)))),
                    spalteKosten)
                    << z;
                const int platz = std::stoi(m[1]);
                ++zeilen[platz];
                liste[platz][0] += Hundertstel(m[3]);
                const std::string urteil = m[4];
                const int k = urteil == "ungenau"         ? 1
                              : urteil == "Fehler"        ? 2
                              : urteil == "grober Fehler" ? 3
                                                          : 0;
                EXPECT_TRUE(k > 0 || urteil.empty()) << z;
                if (k > 0)
                    ++liste[platz][static_cast<std::size_t>(k)];
            } else if (std::regex_match(z, m, offen)) {
                ++offene;
            } else if (std::regex_match(z, m, mittel)) {
                const int platz = std::stoi(m[1]);
                const int n = std::stoi(m[4]);
                EXPECT_EQ(n, zeilen[platz]) << z;
                EXPECT_EQ(Hundertstel(m[3]), summe[platz][0]) << z;
                // the mean as the Fehler per decision, each printed to 0.01
                EXPECT_LE(std::abs(static_cast<double>(Hundertstel(m[2])) -
                                   static_cast<double>(summe[platz][0]) / n),
                          1.0)
                    << z;
                ++mittelGeprueft[platz];
            }
        }
        EXPECT_EQ(offene, f.wuerfe > 0 ? 1u : 0u) << l.aus;
        EXPECT_EQ(mittelGeprueft.size(), p.Spieler.size()) << l.aus;
        for (const auto& [platz, s] : summe) {
            // the listed costs, each rounded to 0.01, add up to the Fehler
            EXPECT_LE(std::abs(liste[platz][0] - s[0]), zeilen[platz] / 2 + 1) << platz;
            for (std::size_t k = 1; k < 4; ++k)
                EXPECT_EQ(liste[platz][k], s[k]) << "Platz " << platz << ", Urteil " << k;
        }
    }
    const TLauf zweimal = Aufruf({"partie", "end.tab", "partie.json", "--zuege", "--zuege"});
    EXPECT_EQ(zweimal.ergebnis, AnalyseAufruf);
    EXPECT_TRUE(Enthaelt(Aufruf({"--help"}).aus, "partie DATEI PARTIE [--zuege]"));
}

TEST(Auswertung, AnalyseProgrammOhneGehaltenenZug) {
    // the endgame table holds none of the second player's states: he has no turn
    Speichern(Endspiel(), "end.tab");
    TPartieSpieler spieler(nullptr, 4);
    SpeichernPartie(spieler.Spielen({TSpielweise::Zufall, TSpielweise::Zufall}, {}, 1),
                    "partie.json");
    const TLauf l = Aufruf({"partie", "end.tab", "partie.json"});
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    const std::string text = "Platz 2: Spieler 2 (Mensch)\n  Nicht ausgewertet: die Tabelle gilt "
                             "nur für Lagen, in denen mindestens die Zeilen ihrer Ausgangslage („" +
                             std::string("15 Zeilen gebucht, ");
    EXPECT_TRUE(Enthaelt(l.aus, text)) << l.aus;
    EXPECT_TRUE(Enthaelt(l.aus, "“) gebucht sind, und so weit ist dieser Spieler nicht gekommen."))
        << l.aus;
}

} // namespace
