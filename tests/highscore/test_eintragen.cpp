// Offering a final score to the list.
#include "HiScore.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

using namespace hilfen;

namespace {

// Tests of offering a score, each starting from whatever list and date the HighscoreTest fixture
// sets up.
class Eintragen : public HighscoreTest {
protected:
    // A full list: P1 with 390 points down to P25 with 150, in steps of 10.
    static void VolleListe() {
        std::vector<TZeile> zeilen;
        for (int k = 1; k <= HighscorePlaetze; ++k)
            zeilen.push_back({400 - 10 * k, "P" + std::to_string(k), "01.01.20"});
        // Places and maxima are computed after filling, so the full list looks as it would after
        // loading and GesamtMaximum is already 390 before any offer.
        SetzenListe(zeilen);
        BerechnenPlaetze();
        BerechnenMaxima();
    }

    // The loop scans the whole array, so a name found at any position counts as present.
    static bool Enthaelt(const std::string& name) {
        for (const THighscoreEintrag& e : Highscoreliste)
            if (e.Name == name)
                return true;
        return false;
    }
};

// On an empty list, 0 and -5 are refused and nothing is written. 1 is then taken at position 1,
// and the 24 empty entries with 0 points share place 2.
TEST_F(Eintragen, LeereListe) {
    bool eingetragen = true;
    EintragenHighscore(0, "Null", eingetragen);
    EXPECT_FALSE(eingetragen);
    EXPECT_FALSE(fs::exists(HighscoreDatei));
    EintragenHighscore(-5, "Minus", eingetragen);
    EXPECT_FALSE(eingetragen);
    EXPECT_EQ(TagesMaximum, 0);

    EintragenHighscore(1, "Anna", eingetragen);
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(Highscoreliste[1], (THighscoreEintrag{1, 1, "Anna", "14.12.26"}));
    std::vector<std::int32_t> plaetze(HighscorePlaetze, 2);
    plaetze[0] = 1;
    EXPECT_EQ(Plaetze(), plaetze);
    // The file line is the points right-aligned in 5 characters, " ;; ", the name, " ;; ", the
    // date and CR LF: 5 + 4 + 4 + 4 + 8 + 2 = 27 bytes.
    EXPECT_EQ(LesenDatei(HighscoreDatei).substr(0, 27), "    1 ;; Anna ;; 14.12.26\r\n");
    EXPECT_EQ(TagesMaximum, 1);
    EXPECT_EQ(GesamtMaximum, 1);
}

// The lowest entry is 150. An equal score is refused and no file is written. 151 pushes P25 out
// and lands at position 25, raising TagesMaximum but not GesamtMaximum.
TEST_F(Eintragen, GleicherWertReichtNichtHoehererVerdraengtDenLetzten) {
    VolleListe();
    bool eingetragen = true;
    EintragenHighscore(150, "Gleich", eingetragen);
    EXPECT_FALSE(eingetragen);
    EXPECT_FALSE(fs::exists(HighscoreDatei));
    EXPECT_TRUE(Enthaelt("P25"));

    EintragenHighscore(151, "Knapp", eingetragen);
    EXPECT_TRUE(eingetragen);
    EXPECT_FALSE(Enthaelt("P25"));
    EXPECT_EQ(Highscoreliste[25], (THighscoreEintrag{151, 25, "Knapp", "14.12.26"}));
    EXPECT_EQ(GesamtMaximum, 390);
    EXPECT_EQ(TagesMaximum, 151);
    // Reloading shows the new list reached the file, not only the table.
    LadenHighscore(); // the file holds the new list
    EXPECT_EQ(Highscoreliste[25].Name, "Knapp");
    EXPECT_EQ(Highscoreliste[1].Name, "P1");
}

// TagesMaximum tracks the best score offered even when the list refuses it: 140 raises it, 130
// leaves it. 1000 takes position 1 and raises both maxima.
TEST_F(Eintragen, TagesMaximumSteigtAuchOhneEintrag) {
    VolleListe();
    bool eingetragen = true;
    EintragenHighscore(140, "A", eingetragen);
    EXPECT_FALSE(eingetragen);
    EXPECT_EQ(TagesMaximum, 140);
    EintragenHighscore(130, "B", eingetragen);
    EXPECT_EQ(TagesMaximum, 140);
    EXPECT_EQ(GesamtMaximum, 390);

    EintragenHighscore(1000, "Rekord", eingetragen);
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(Highscoreliste[1].Name, "Rekord");
    EXPECT_EQ(GesamtMaximum, 1000);
    EXPECT_EQ(TagesMaximum, 1000);
}

// 155 pushes out P25 (150) and becomes the lowest entry, so 170 pushes it out in turn. Each flag
// reports its own call, and P24 (160) ends at position 25.
TEST_F(Eintragen, ZweiterSpielerVerdraengtDenErsten) {
    VolleListe(); // lowest 150, then 160
    bool erster = false, zweiter = false;
    EintragenHighscore(155, "Erster", erster);
    EintragenHighscore(170, "Zweiter", zweiter);
    EXPECT_TRUE(erster);
    EXPECT_TRUE(zweiter);
    EXPECT_FALSE(Enthaelt("Erster"));
    EXPECT_TRUE(Enthaelt("Zweiter"));
    EXPECT_EQ(Highscoreliste[25].Name, "P24");
}

// After a name sort, position 25 holds P9, not P25. The offer still pushes out P25, the lowest
// score, so the entry step must order by points before choosing whom to drop.
TEST_F(Eintragen, SortiertErstNachPunkten) {
    VolleListe();
    SortierenName(1, HighscorePlaetze); // as the list window may leave it
    ASSERT_NE(Highscoreliste[25].Name, "P25");
    bool eingetragen = false;
    EintragenHighscore(151, "Neu", eingetragen);
    EXPECT_TRUE(eingetragen);
    EXPECT_FALSE(Enthaelt("P25"));
    EXPECT_TRUE(Enthaelt("P24"));
}

// The name is cut to 20 characters, and the date source's text to its first 10: "2026-12-14 10:00"
// becomes "2026-12-14".
TEST_F(Eintragen, NameUndDatumWerdenGeschnitten) {
    SetzenDatumsquelle([] { return std::string("2026-12-14 10:00"); });
    bool eingetragen = false;
    EintragenHighscore(10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678", eingetragen);
    EXPECT_EQ(Highscoreliste[1].Name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Highscoreliste[1].Datum, "2026-12-14");
}

TEST_F(Eintragen, DatumAusDerUhrTagMonatJahr) {
    // An empty date source makes HeutigesDatum read the clock as dd.mm.yy.
    SetzenDatumsquelle({});
    const auto heute = [] {
        const std::time_t t = std::time(nullptr);
        std::tm z{};
        ::localtime_r(&t, &z);
        char text[16];
        std::strftime(text, sizeof text, "%d.%m.%y", &z);
        return std::string(text);
    };
    // The clock is read on both sides so that a change of day between the readings still passes.
    const std::string vorher = heute();
    const std::string datum = HeutigesDatum();
    const std::string nachher = heute();
    EXPECT_TRUE(std::regex_match(datum, std::regex(R"(\d\d\.\d\d\.\d\d)"))) << datum;
    EXPECT_TRUE(datum == vorher || datum == nachher) << datum;
}

// A name is stored so that it reads back from the file as stored; names
// without ";;" (or a CR or Ctrl-Z) are stored unchanged.
TEST_F(Eintragen, NamenLesenSichZurueckWieGespeichert) {
    // Each ";;" pair is stored as ";,", so the file's field separator never appears inside a name.
    // CR and Ctrl-Z become "?", while LF and single semicolons stay.
    const struct {
        std::string angeboten, gespeichert;
    } faelle[] = {
        {"a;;b", "a;,b"},
        {";;;", ";,;"},
        {";;;;", ";,;,"},
        {"Max;;Moritz;;Witwe", "Max;,Moritz;,Witwe"},
        {std::string(19, 'a') + ";;", std::string(19, 'a') + ";"}, // the cut breaks the pair
        {"x;y", "x;y"},
        {"a; ;b", "a; ;b"},
        {";Anna;", ";Anna;"},
        {"\xC4rger;", "\xC4rger;"},
        {"a\nb", "a\nb"},
        {"a\rb", "a?b"},
        {"a\x1A"
         "b",
         "a?b"},
    };
    for (const auto& fall : faelle) {
        // Clearing the table puts the offered name at position 1 whatever came before.
        Highscoreliste.fill(THighscoreEintrag{});
        bool eingetragen = false;
        EintragenHighscore(100, fall.angeboten, eingetragen);
        EXPECT_EQ(Highscoreliste[1].Name, fall.gespeichert) << fall.angeboten;
        EXPECT_EQ(LesenDatei(HighscoreDatei).substr(0, 9), "  100 ;; ");
        // The table is cleared again so the loaded values can come only from the file.
        Highscoreliste.fill(THighscoreEintrag{});
        LadenHighscore();
        EXPECT_EQ(Highscoreliste[1].Name, fall.gespeichert) << fall.angeboten;
        EXPECT_EQ(Highscoreliste[1].Datum, "14.12.26") << fall.angeboten;
        // Position 2 staying 0 shows that no character kept in the name split its file line.
        EXPECT_EQ(Highscoreliste[2].Punkte, 0) << fall.angeboten; // no extra line came of it
    }
}

} // namespace
