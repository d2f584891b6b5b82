// Reading "Hi_Score.dat".
#include "Funktion.h"
#include "HiScore.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace hilfen;
using namespace std::string_literals;

namespace {

// Load tests. Every case first fills the table with junk, so any entry that loading fails to
// overwrite shows up.
class Laden : public HighscoreTest {
protected:
    // The table must hold `erwartet` at positions 1, 2 ... and empty
    // entries behind them.
    static void PruefenListe(const std::vector<TZeile>& erwartet, const std::string& fall) {
        // All 25 positions are compared. Those past `erwartet` must hold 0 points and an empty
        // name and date. Platz is not checked here.
        for (int k = 1; k <= HighscorePlaetze; ++k) {
            const THighscoreEintrag& e = Highscoreliste[k];
            const TZeile z = k <= static_cast<int>(erwartet.size())
                                 ? erwartet[static_cast<std::size_t>(k - 1)]
                                 : TZeile{0, "", ""};
            EXPECT_EQ(e.Punkte, z.Punkte) << fall << ", Position " << k;
            EXPECT_EQ(e.Name, z.Name) << fall << ", Position " << k;
            EXPECT_EQ(e.Datum, z.Datum) << fall << ", Position " << k;
        }
    }

    static void VerschmutzenListe() {
        for (THighscoreEintrag& e : Highscoreliste)
            e = THighscoreEintrag{999, 7, "alt", "01.01.01"};
    }
};

// Without a file, all entries are empty and, with equal 0 points, all share place 1.
// BerechnenMaxima then gives 0 for both and resets TagesMaximum from 5.
TEST_F(Laden, OhneDateiFuenfundzwanzigLeereMitPlatzEins) {
    VerschmutzenListe();
    LadenHighscore();
    PruefenListe({}, "ohne Datei");
    EXPECT_EQ(Plaetze(), std::vector<std::int32_t>(HighscorePlaetze, 1));
    TagesMaximum = 5;
    BerechnenMaxima();
    EXPECT_EQ(GesamtMaximum, 0);
    EXPECT_EQ(TagesMaximum, 0);
}

// A directory at the file's path is read like a missing file, without an exception.
TEST_F(Laden, VerzeichnisStattDateiWieOhneDatei) {
    fs::create_directory(HighscoreDatei);
    VerschmutzenListe();
    EXPECT_NO_THROW(LadenHighscore());
    PruefenListe({}, "Verzeichnis");
    EXPECT_EQ(Plaetze(), std::vector<std::int32_t>(HighscorePlaetze, 1));
}

// Lines end at CR (alone, CR LF or CR CR LF), and an LF alone is ordinary text. Lines with no ";;"
// or with unreadable points are skipped. The name lies between the first two ";;" and the date is
// everything after. Both are trimmed of blanks, then cut to 20 and 10 characters. Ctrl-Z ends the
// line and the file.
TEST_F(Laden, Zeilenregeln) {
    const struct {
        const char* fall;
        std::string datei;
        std::vector<TZeile> erwartet; // in points order
    } faelle[] = {
        {"leer", "", {}},
        {"nur Leerzeilen", "   \r\n\r\n \r\n\r\n", {}},
        {"Zeilen ohne \";;\" brauchen keine Position",
         "300 ;; A ;; 01.01.01\r\nohne\r\n200 ;; B ;; 02.02.02\r\n auch ; ohne\r\n"
         "100 ;; C ;; 03.03.03\r\n",
         {{300, "A", "01.01.01"}, {200, "B", "02.02.02"}, {100, "C", "03.03.03"}}},
        {"\";;\" am Zeilenanfang", ";; 5 ;; x\r\n", {}},
        {"ohne zweiten \";;\"", "   50 ;; Anna\r\n", {{50, "", ""}}},
        {"zweites \";;\" gleich hinter dem ersten",
         " 50 ;;;; Anna ;; 01.01.01\r\n",
         {{50, "", ""}}},
        {"drei Semikolons", "50;;;a;;b", {{50, ";a", "b"}}},
        {"weiteres \";;\" im Datum", "10 ;; a ;; b ;; c\r\n", {{10, "a", "b ;; c"}}},
        {"leerer Name, Datum da", "10 ;;  ;; 01.02.03\r\n", {{10, "", "01.02.03"}}},
        {"Name: 25 Zeichen",
         "1 ;; ABCDEFGHIJKLMNOPQRSTUVWXY ;; d",
         {{1, "ABCDEFGHIJKLMNOPQRST", "d"}}},
        {"Name: 3 Blanks und 20 Buchstaben",
         "1 ;;    abcdefghijklmnopqrst ;; d",
         {{1, "abcdefghijklmnopqrst", "d"}}},
        {"Name: erst getrimmt, dann geschnitten",
         "1 ;; ab" + std::string(30, ' ') + "cd ;; d",
         {{1, "ab" + std::string(18, ' '), "d"}}},
        {"Datum getrimmt", "1 ;; n ;;    24.12.2003   \r\n", {{1, "n", "24.12.2003"}}},
        {"Datum geschnitten", "1 ;; n ;; 01.01.20 und mehr\r\n", {{1, "n", "01.01.20 u"}}},
        {"Tab bleibt im Namen", "1 ;; \tn\t ;; d\r\n", {{1, "\tn\t", "d"}}},
        {"bloße Zeilenvorschübe: eine einzige Zeile",
         "10 ;; a ;; b\n20 ;; c ;; d\n",
         {{10, "a", "b\n20 ;; c "}}},
        {"Ctrl-Z beendet Zeile und Datei",
         "30 ;; a ;; b\r\n20 ;; c\x1A ;; d\r\n10 ;; e ;; f\r\n",
         {{30, "a", "b"}, {20, "", ""}}},
        {"Ctrl-Z gleich hinter CR LF",
         "30 ;; a ;; b\r\n\x1A"
         "10 ;; e ;; f\r\n",
         {{30, "a", "b"}}},
        {"CR allein, CR LF, CR CR LF, letzte Zeile ohne Ende",
         "1 ;; a ;; x\r2 ;; b ;; y\r\n\r\n3 ;; c ;; z\r\r\n4 ;; d ;; w",
         {{4, "d", "w"}, {3, "c", "z"}, {2, "b", "y"}, {1, "a", "x"}}},
        {"LF nach CR LF gehört zur nächsten Zeile",
         "1 ;; a ;; x\r\n\n2 ;; b ;; y\r\n",
         {{1, "a", "x"}}},
        {"NUL-Bytes sind Zeichen wie andere",
         "7 ;; a\0b ;; c\0\r\n\0\0;;\0;;\0\r\n"s,
         {{7, "a\0b"s, "c\0"s}}},
    };
    for (const auto& fall : faelle) {
        // Each case rewrites the file, fouls the table and loads, so no case depends on the one
        // before.
        SchreibenDatei(HighscoreDatei, fall.datei);
        VerschmutzenListe();
        LadenHighscore();
        PruefenListe(fall.erwartet, fall.fall);
    }
}

// Only an optional sign and decimal digits in the signed 32-bit range count;
// hexadecimal forms are refused.
TEST_F(Laden, Punktetext) {
    const struct {
        std::string text;
        std::optional<std::int32_t> wert;
    } faelle[] = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"   -7   ", -7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"000000000000000000000000000042", 42},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"- 7", std::nullopt},
        {"+-7", std::nullopt},
        {"7a", std::nullopt},
        {"7.0", std::nullopt},
        {"1 2", std::nullopt},
        {"\t7", std::nullopt},
        {"7\t", std::nullopt},
        {"5;", std::nullopt},
        {"0x1F", std::nullopt},
        {"0X1F", std::nullopt},
        {"$1F", std::nullopt},
        {"x1F", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& fall : faelle) {
        // A single line with name N and date D, so the taken line is easy to tell from the empty
        // entries.
        SchreibenDatei(HighscoreDatei, fall.text + " ;; N ;; D\r\n");
        VerschmutzenListe();
        LadenHighscore();
        // The one line, if taken, stands where its points put it.
        std::vector<std::int32_t> genommen;
        // Every entry other than the taken one must be fully empty with whatever place it got.
        // Collecting the taken points allows exactly zero or one match.
        for (const THighscoreEintrag& e : Highscoreliste)
            if (e.Name == "N" && e.Datum == "D")
                genommen.push_back(e.Punkte);
            else
                EXPECT_EQ(e, (THighscoreEintrag{0, e.Platz, "", ""})) << "'" << fall.text << "'";
        EXPECT_EQ(genommen,
                  fall.wert ? std::vector<std::int32_t>{*fall.wert} : std::vector<std::int32_t>{})
            << "'" << fall.text << "'";
    }
}

TEST_F(Laden, HoechstensFuenfundzwanzigZeilenInDateireihenfolge) {
    // 30 lines, two of them unreadable: the 25th taken line is line 27, so
    // the high score in line 28 is never read.
    std::string datei;
    for (int z = 1; z <= 30; ++z) {
        if (z == 5 || z == 9)
            datei += "kaputt ;; x ;; y\r\n";
        else
            datei += std::to_string(z == 28 ? 999 : z) + " ;; Zeile" + std::to_string(z) +
                     " ;; 01.01.01\r\n";
    }
    SchreibenDatei(HighscoreDatei, datei);
    LadenHighscore();
    std::vector<TZeile> erwartet;
    for (int z = 27; z >= 1; --z)
        if (z != 5 && z != 9)
            erwartet.push_back({z, "Zeile" + std::to_string(z), "01.01.01"});
    PruefenListe(erwartet, "30 Zeilen");
}

TEST_F(Laden, SehrLangeZeileKostetNurIhreLaenge) {
    // Name and date are cut to 20 and 10 characters. The bare line of N's has no ";;" and is
    // skipped, and the short line after it still loads.
    const std::string lang(3'000'000, 'N');
    SchreibenDatei(HighscoreDatei, "20 ;; " + lang + " ;; " + lang + "\r\n" + lang +
                                       "\r\n10 ;; kurz ;; 01.01.01\r\n");
    LadenHighscore();
    PruefenListe({{20, std::string(20, 'N'), std::string(10, 'N')}, {10, "kurz", "01.01.01"}},
                 "lange Zeilen");
}

TEST_F(Laden, PlaetzeUndMaximaNachDemLaden) {
    SchreibenDatei(HighscoreDatei,
                   "200 ;; b ;; x\r\n300 ;; a ;; x\r\n-7 ;; e ;; x\r\n200 ;; c ;; x\r\n");
    LadenHighscore();
    // Points 300, 200, 200 take places 1, 2, 2. The 21 empty entries with 0 share place 4, and -7
    // sorts behind them at position 25 with place 25.
    std::vector<std::int32_t> erwartet = {1, 2, 2};
    erwartet.insert(erwartet.end(), 21, 4); // the zeros of the empty entries
    erwartet.push_back(25);                 // -7 stands behind them
    EXPECT_EQ(Plaetze(), erwartet);
    EXPECT_EQ(Highscoreliste[25].Punkte, -7);
    // TagesMaximum is reset to 0 on recomputing, not kept.
    TagesMaximum = 77;
    BerechnenMaxima();
    EXPECT_EQ(GesamtMaximum, 300);
    EXPECT_EQ(TagesMaximum, 0);

    SchreibenDatei(HighscoreDatei, "-5 ;; a ;; x\r\n");
    LadenHighscore();
    BerechnenMaxima();
    EXPECT_EQ(GesamtMaximum, 0); // never below 0
}

} // namespace
