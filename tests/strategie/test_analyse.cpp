// knobix-analyse, called in-process: every verb on an endgame table, and
// every kind of wrong argument or file answered by a German message on the
// error stream and a non-zero result.
#include "Analyse.h"
#include "Aufruf.h"
#include "Dateigrenze.h"
#include "Kodierung.h"
#include "Vorgestellt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

using namespace strategie;

namespace {

// Booked: everything but Fuenfen, Sechsen and Chance; upper sum 40.
const std::vector<std::string> Gebucht = {
    "einsen=4",         "zweien=8",        "dreien=12",       "vieren=16",   "einpaar=12",
    "zweipaar=20",      "dreipaar=0",      "drilling=18",     "vierling=20", "fuenfling=0",
    "unterestrasse=15", "oberestrasse=20", "grossestrasse=0", "huette=24",   "haus=27",
    "schloss=0",        "superknobix=0"};

// Returns a copy of `a` with `b` appended, so a verb and its file can be followed by the booked
// rows; Mit({"loesen", "end.tab"}, Gebucht) gives 19 arguments.
std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One endgame table per test program, written into the test's directory.
const std::string& Tabelle() {
    // The static lambda runs once, at the first call of Tabelle(), and solves the table into the
    // working directory; every later call returns the same path without solving again, and the
    // expectation inside is reported in whichever test called first.
    static const std::string pfad = [] {
        const TLauf l = Aufruf(Mit({"loesen", "end.tab"}, Gebucht));
        EXPECT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        return std::string("end.tab");
    }();
    return pfad;
}

TEST(Analyse, Hilfe) {
    // Every spelling of the help request must list all four verbs on standard output, answer
    // AnalyseOk and leave the error stream empty.
    for (const char* h : {"--help", "-h", "hilfe"}) {
        const TLauf l = Aufruf({h});
        EXPECT_EQ(l.ergebnis, AnalyseOk);
        for (const char* verb : {"loesen DATEI", "wert DATEI", "rat DATEI", "simulieren DATEI"})
            EXPECT_TRUE(Enthaelt(l.aus, verb)) << verb;
        EXPECT_TRUE(l.fehler.empty());
    }
}

TEST(Analyse, LoesenSchreibtTabelleMitFortschritt) {
    const TLauf l = Aufruf(Mit({"loesen", "neu.tab"}, Gebucht));
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    EXPECT_TRUE(std::filesystem::exists("neu.tab"));
    // Progress goes to the error stream and the result to standard output, so the two are checked
    // on different streams.
    EXPECT_TRUE(Enthaelt(l.fehler, "100 %"));
    EXPECT_TRUE(Enthaelt(l.aus, "Erwarteter Endstand bei optimalem Spiel: "));

    const TLauf w = Aufruf({"wert", "neu.tab"});
    EXPECT_EQ(w.ergebnis, AnalyseOk);
    // The 17 rows of Gebucht sum to 196 points: 4+8+12+16 = 40 in the upper part and 156 in the
    // rest.
    EXPECT_TRUE(Enthaelt(w.aus, "Ausgangslage der Tabelle: 17 Zeilen gebucht, 196 Punkte, "
                                "obere Summe 40"))
        << w.aus;
    // the same figure as after solving
    const auto zeile = [](const std::string& s) { return s.substr(s.find("Erwarteter Endstand")); };
    EXPECT_EQ(zeile(w.aus), zeile(l.aus));
}

TEST(Analyse, RatBeimLetztenWurfBuchtDieBesteZeile) {
    // 6 6 6 6 6 5 with Fuenfen, Sechsen and Chance free, 44 points short of the bonus
    const TLauf l = Aufruf(Mit({"rat", Tabelle(), "3", "566666"}, Gebucht));
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    // The dice are given unsorted as "566666" and printed in ascending order.
    EXPECT_TRUE(Enthaelt(l.aus, "Wurf 3, Würfel 5 6 6 6 6 6")) << l.aus;
    // The best move is not the one with the most points: Sechsen at 30 is ranked above Chance at
    // 35.
    EXPECT_TRUE(Enthaelt(l.aus, "Bester Zug: „Sechsen“ buchen (30 Punkte)")) << l.aus;
    EXPECT_TRUE(Enthaelt(l.aus, "„Chance“ buchen (35 Punkte)")) << l.aus;
    EXPECT_TRUE(Enthaelt(l.aus, "„Fünfen“ buchen (5 Punkte)")) << l.aus;
    // On the third throw only bookings remain, so no move may keep dice.
    EXPECT_FALSE(Enthaelt(l.aus, "behalten"));
}

TEST(Analyse, RatVorDemLetztenWurfNenntBehalteneWuerfel) {
    // slot numbers work as names, commas between the dice too
    std::vector<std::string> a = {"rat", Tabelle(), "1", "1,2,3,4,6,6"};
    for (const std::string& g : Gebucht)
        a.push_back(g);
    const TLauf l = Aufruf(a);
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    // Of 1 2 3 4 6 6 only the two sixes are kept, so four dice are thrown again.
    EXPECT_TRUE(Enthaelt(l.aus, "Bester Zug: 6 6 behalten, 4 Würfel neu werfen")) << l.aus;
    // the table's best moves: the best first, six of them
    EXPECT_TRUE(Enthaelt(l.aus, " 1. ")) << l.aus;
    // Exactly six ranked lines must appear: " 6. " present and " 7. " absent.
    EXPECT_TRUE(Enthaelt(l.aus, " 6. ")) << l.aus;
    EXPECT_FALSE(Enthaelt(l.aus, " 7. ")) << l.aus;

    // The same position written the other way, dice without commas and einsen given by its slot
    // number; the output must match byte for byte.
    std::vector<std::string> b = {"rat", Tabelle(), "1", "123466"};
    for (const std::string& g : Gebucht)
        b.push_back(g.substr(0, g.find('=')) == "einsen" ? "1=4" : g);
    EXPECT_EQ(Aufruf(b).aus, l.aus);
}

TEST(Analyse, RatAusDerStandardeingabe) {
    std::string zeilen;
    std::string lage;
    for (const std::string& g : Gebucht)
        lage += " " + g;
    zeilen += "# Kommentar\n\n";
    zeilen += "3 566666" + lage + "\n";
    zeilen += "7 566666" + lage + "\n";
    zeilen += "2 111111" + lage + "\n";
    const TLauf l = Aufruf({"rat", Tabelle(), "-"}, zeilen);
    // The bad line makes the result AnalyseAufruf, yet the valid lines before and after it are
    // still answered on standard output.
    EXPECT_EQ(l.ergebnis, AnalyseAufruf);
    EXPECT_TRUE(Enthaelt(l.fehler, "Eingabezeile 4: Der Wurf muss 1, 2 oder 3 sein")) << l.fehler;
    EXPECT_TRUE(Enthaelt(l.aus, "Wurf 3, Würfel 5 6 6 6 6 6"));
    EXPECT_TRUE(Enthaelt(l.aus, "Wurf 2, Würfel 1 1 1 1 1 1"));
}

TEST(Analyse, SimulierenVergleichtOptimalUndGierig) {
    // A fixed seed makes the simulated games repeatable.
    const TLauf l = Aufruf({"simulieren", Tabelle(), "300", "--saat", "5"});
    ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
    for (const char* teil : {"300 Spiele je Strategie, Saat 5", "optimal", "gierig", "Mittelwert",
                             "Standardabweichung", "Median", "99 %-Perzentil", "Anteil mit Bonus",
                             "Anteil mit „Super - Knobix“"})
        EXPECT_TRUE(Enthaelt(l.aus, teil)) << teil;
    // the same seed, the same games
    const auto ohneZeit = [](const std::string& s) { return s.substr(s.find('\n')); };
    EXPECT_EQ(ohneZeit(Aufruf({"simulieren", Tabelle(), "300", "--saat", "5"}).aus),
              ohneZeit(l.aus));
}

// The numbers of the line that starts with `name`, as text.
std::vector<std::string> Werte(const std::string& aus, const std::string& name) {
    // rfind(name, 0) == 0 tests for a prefix; only the first matching line counts, and its
    // remaining words are split on whitespace. A line "Mittelwert 310.2 290.1" gives {"310.2",
    // "290.1"}; no match gives an empty vector.
    std::istringstream zeilen(aus);
    for (std::string z; std::getline(zeilen, z);)
        if (z.rfind(name, 0) == 0) {
            std::istringstream woerter(z.substr(name.size()));
            return {std::istream_iterator<std::string>(woerter), {}};
        }
    return {};
}

TEST(Analyse, SimulierenJeStufe) {
    const TLauf beide = Aufruf({"simulieren", Tabelle(), "300", "--saat", "5"});
    ASSERT_EQ(beide.ergebnis, AnalyseOk) << beide.fehler;
    const std::vector<std::string> mittelwerte = Werte(beide.aus, "Mittelwert");
    ASSERT_EQ(mittelwerte.size(), 2u);
    // The column header starts with 30 spaces, so Werte finds it by that prefix and returns the
    // column names.
    const std::string Kopf(30, ' '); // the line of the column names
    EXPECT_EQ(Werte(beide.aus, Kopf), (std::vector<std::string>{"optimal", "gierig"}));
    // Stark is the optimal column, Leicht the greedy one: the same games
    struct {
        const char* stufe;
        std::string mittelwert;
    } const faelle[] = {{"stark", mittelwerte[0]}, {"leicht", mittelwerte[1]}, {"mittel", ""}};
    for (const auto& f : faelle) {
        const TLauf l = Aufruf({"simulieren", Tabelle(), "300", "--stufe", f.stufe, "--saat", "5"});
        ASSERT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        // With --stufe the first line names the level instead of the two strategies.
        EXPECT_TRUE(Enthaelt(l.aus, std::string("300 Spiele der Stufe ") + f.stufe + ", Saat 5"))
            << l.aus;
        // one column, headed by the level
        EXPECT_EQ(Werte(l.aus, Kopf), std::vector<std::string>{f.stufe}) << l.aus;
        if (!f.mittelwert.empty()) {
            EXPECT_EQ(Werte(l.aus, "Mittelwert"), std::vector<std::string>{f.mittelwert});
        }
    }
}

struct TFalsch {
    // The arguments of one wrong call, its expected result code, and a piece of text its message
    // must contain.
    std::vector<std::string> argumente;
    int ergebnis;
    const char* grund;
};

class FalscherAufruf : public ::testing::TestWithParam<TFalsch> {};

TEST_P(FalscherAufruf, DeutscheMeldungUndKeinErfolg) {
    // The placeholder "TABELLE" becomes the solved table's path only here, so the table is built
    // only for the cases that need it.
    std::vector<std::string> a = GetParam().argumente;
    for (std::string& s : a)
        if (s == "TABELLE")
            s = Tabelle();
    const TLauf l = Aufruf(a);
    EXPECT_EQ(l.ergebnis, GetParam().ergebnis) << l.fehler;
    EXPECT_TRUE(Enthaelt(l.fehler, "knobix-analyse: "));
    EXPECT_TRUE(Enthaelt(l.fehler, GetParam().grund)) << l.fehler;
    // A failed call must print nothing on standard output, only the message on the error stream.
    EXPECT_TRUE(l.aus.empty()) << l.aus;
}

// Argument errors answer AnalyseAufruf, while a missing, unreadable or uncreatable file answers
// AnalyseFehler. Dice must be exactly six digits from 1 to 6, written either without separators or
// with a single comma between each pair. "12 3456" is one argument containing a space, so it is
// rejected. Rows may be named or numbered, and a number that overflows is rejected like any other
// bad value.
INSTANTIATE_TEST_SUITE_P(
    Analyse, FalscherAufruf,
    ::testing::Values(
        TFalsch{{}, AnalyseAufruf, "Es fehlt ein Befehl"},
        TFalsch{{"raten"}, AnalyseAufruf, "Unbekannter Befehl „raten“"},
        TFalsch{{"loesen"}, AnalyseAufruf, "Zu wenige Angaben"},
        TFalsch{{"loesen", "x.tab", "sechsen"}, AnalyseAufruf, "ZEILE=PUNKTE"},
        TFalsch{{"loesen", "x.tab", "sechs=6"}, AnalyseAufruf, "Unbekannte Zeile „sechs“"},
        TFalsch{{"loesen", "x.tab", "7=6"}, AnalyseAufruf, "Unbekannte Zeile „7“"},
        TFalsch{{"loesen", "x.tab", "23=6"}, AnalyseAufruf, "Unbekannte Zeile „23“"},
        TFalsch{{"loesen", "x.tab", "sechsen=7"}, AnalyseAufruf, "„Sechsen“ kann nicht „7“"},
        TFalsch{{"loesen", "x.tab", "fuenfen=-5"}, AnalyseAufruf, "„Fünfen“ kann nicht"},
        TFalsch{{"loesen", "x.tab", "chance=abc"}, AnalyseAufruf, "„Chance“ kann nicht"},
        TFalsch{{"loesen", "x.tab", "chance="}, AnalyseAufruf, "„Chance“ kann nicht"},
        TFalsch{{"loesen", "x.tab", "superknobix=50"}, AnalyseAufruf, "kann nicht „50“"},
        TFalsch{{"loesen", "x.tab", "grossestrasse=20"}, AnalyseAufruf, "kann nicht „20“"},
        TFalsch{{"loesen", "x.tab", "schloss=99999999999999999999"},
                AnalyseAufruf,
                "„Schloß (2 + 4)“ kann nicht"},
        TFalsch{{"loesen", "x.tab", "haus=9", "19=12"}, AnalyseAufruf, "mehrfach"},
        TFalsch{{"loesen", "fehlt/x.tab"}, AnalyseFehler, "kann nicht angelegt werden"},
        TFalsch{{"wert"}, AnalyseAufruf, "Zu wenige Angaben"},
        TFalsch{{"wert", "a.tab", "b.tab"}, AnalyseAufruf, "Zu viele Angaben"},
        TFalsch{{"wert", "gibtsnicht.tab"}, AnalyseFehler, "gibt es nicht"},
        TFalsch{{"wert", "."}, AnalyseFehler, "keine gewöhnliche Datei"},
        TFalsch{{"rat", "TABELLE", "1"}, AnalyseAufruf, "Zu wenige Angaben"},
        TFalsch{{"rat", "TABELLE", "0", "123456"}, AnalyseAufruf, "Der Wurf muss 1, 2 oder 3"},
        TFalsch{{"rat", "TABELLE", "4", "123456"}, AnalyseAufruf, "Der Wurf muss"},
        TFalsch{{"rat", "TABELLE", "zwei", "123456"}, AnalyseAufruf, "Der Wurf muss"},
        TFalsch{{"rat", "TABELLE", "1", "12345"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "1234566"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "123457"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "0,1,2,3,4,5"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "1,2,,3,4,5,6"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", ",123456"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "12 3456"}, AnalyseAufruf, "sechs Augenzahlen"},
        TFalsch{{"rat", "TABELLE", "1", "123456"}, AnalyseAufruf, "Ausgangslage"},
        TFalsch{{"rat", "TABELLE", "1", "123456", "sechsen=6"}, AnalyseAufruf, "Ausgangslage"},
        TFalsch{{"rat",
                 "TABELLE",
                 "1",
                 "123456",
                 "einsen=1",
                 "zweien=2",
                 "dreien=3",
                 "vieren=4",
                 "fuenfen=5",
                 "sechsen=6",
                 "einpaar=2",
                 "zweipaar=6",
                 "dreipaar=0",
                 "drilling=0",
                 "vierling=0",
                 "fuenfling=0",
                 "unterestrasse=15",
                 "oberestrasse=20",
                 "grossestrasse=21",
                 "huette=0",
                 "haus=0",
                 "schloss=0",
                 "chance=21",
                 "superknobix=0"},
                AnalyseAufruf,
                "Alle Zeilen sind schon gebucht"},
        TFalsch{{"rat", "gibtsnicht.tab", "1", "123456"}, AnalyseFehler, "gibt es nicht"},
        TFalsch{{"rat", "TABELLE", "-", "x"}, AnalyseAufruf, "Zu viele Angaben"},
        TFalsch{{"simulieren", "TABELLE"}, AnalyseAufruf, "Zu wenige Angaben"},
        TFalsch{{"simulieren", "TABELLE", "0"}, AnalyseAufruf, "Zahl der Spiele"},
        TFalsch{{"simulieren", "TABELLE", "-3"}, AnalyseAufruf, "Zahl der Spiele"},
        TFalsch{{"simulieren", "TABELLE", "viele"}, AnalyseAufruf, "Zahl der Spiele"},
        TFalsch{{"simulieren", "TABELLE", "10000001"}, AnalyseAufruf, "Zahl der Spiele"},
        TFalsch{{"simulieren", "TABELLE", "10", "--saat"}, AnalyseAufruf, "Unverständliche"},
        TFalsch{{"simulieren", "TABELLE", "10", "--saat", "-1"}, AnalyseAufruf, "Die Saat"},
        TFalsch{{"simulieren", "TABELLE", "10", "--sat", "1"}, AnalyseAufruf, "„--sat“"},
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe"}, AnalyseAufruf, "Unverständliche"},
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "schwer"},
                AnalyseAufruf,
                "Die Stufe muss leicht, mittel oder stark sein, nicht „schwer“"},
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "Stark"}, AnalyseAufruf, "Die Stufe"},
        // a person is a kind of seat, not a level
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "mensch"}, AnalyseAufruf, "Die Stufe"},
        // a game alone has no one to beat: Sieger would be stark under another name
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "sieger"},
                AnalyseAufruf,
                "nicht „sieger“ (allein spielt Sieger wie stark)"},
        TFalsch{{"simulieren", "TABELLE", "10", "--saat", "1", "--saat", "2"},
                AnalyseAufruf,
                "„--saat“ ist mehrfach"},
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "leicht", "--stufe", "stark"},
                AnalyseAufruf,
                "„--stufe“ ist mehrfach"},
        TFalsch{{"simulieren", "TABELLE", "10", "--stufe", "leicht", "--saat", "1", "x"},
                AnalyseAufruf,
                "Zu viele Angaben"},
        TFalsch{{"simulieren", "gibtsnicht.tab", "10"}, AnalyseFehler, "gibt es nicht"}));

TEST(Analyse, BeschaedigteTabelleWirdNichtBenutzt) {
    {
        // The copy is made in its own block so both streams are closed, and the copy is complete,
        // before the file is reopened.
        std::ifstream ein(Tabelle(), std::ios::binary);
        std::ofstream aus("kaputt.tab", std::ios::binary);
        aus << ein.rdbuf();
    }
    {
        // Opening with in|out keeps the contents instead of truncating them; one byte at offset
        // 100 is overwritten, which the checksum must catch.
        std::fstream f("kaputt.tab", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(100);
        f.put('\x7f');
    }
    // All three verbs that read a table must refuse the damaged copy with a checksum message and
    // print nothing on standard output.
    for (const std::vector<std::string>& a :
         {std::vector<std::string>{"wert", "kaputt.tab"},
          Mit({"rat", "kaputt.tab", "1", "123456"}, Gebucht),
          std::vector<std::string>{"simulieren", "kaputt.tab", "10"}}) {
        const TLauf l = Aufruf(a);
        EXPECT_EQ(l.ergebnis, AnalyseFehler) << a[0];
        EXPECT_TRUE(Enthaelt(l.fehler, "Prüfsumme")) << l.fehler;
        EXPECT_TRUE(l.aus.empty()) << l.aus;
    }
}

// wert, rat and partie check a table in full once and note it in the
// cache folder; later they read only what they look up, until the file is
// written to.
TEST(Analyse, GepruefteTabelleWirdVermerkt) {
    // The cache folder is pointed into the working directory, so the note is created at the path
    // in `vermerk`; the final argument 1 overwrites any existing value.
    ASSERT_EQ(setenv("XDG_CACHE_HOME", (std::filesystem::current_path() / "cache").c_str(), 1), 0);
    const std::string vermerk = "cache/knobix/knobix-analyse-geprueft";
    std::filesystem::copy_file(Tabelle(), "alt.tab");
    // Created before the first call, so the first rat already treats the freshly copied alt.tab as
    // unchanged and notes it; the clock is reset when the object goes out of scope at the end of
    // the test.
    const TUhrVorgestellt spaeter;
    const std::vector<std::string> rat = Mit({"rat", "alt.tab", "3", "566666"}, Gebucht);
    const TLauf erster = Aufruf(rat);
    ASSERT_EQ(erster.ergebnis, AnalyseOk) << erster.fehler;
    ASSERT_TRUE(std::filesystem::exists(vermerk));
    // a note written anew is a new file
    const auto inode = [&] {
        struct stat info {};
        // Comparing st_ino before and after the calls shows whether the note was replaced.
        EXPECT_EQ(stat(vermerk.c_str(), &info), 0);
        return info.st_ino;
    };
    const auto notiz = inode();
    std::string zeile = "3 566666";
    for (const std::string& g : Gebucht)
        zeile += " " + g;
    for (const std::vector<std::string>& a : {rat, std::vector<std::string>{"wert", "alt.tab"},
                                              std::vector<std::string>{"rat", "alt.tab", "-"}}) {
        // Each call gets the same standard input, but only the "-" form of rat reads it; none of
        // them may write anything to the error stream.
        const TLauf l = Aufruf(a, zeile + "\n");
        EXPECT_EQ(l.ergebnis, AnalyseOk) << l.fehler;
        EXPECT_TRUE(l.fehler.empty()) << l.fehler;
    }
    // Output from a noted table must equal the output of the first, fully checked call.
    EXPECT_EQ(Aufruf(rat).aus, erster.aus);
    EXPECT_EQ(inode(), notiz); // known: not noted again
    {
        // Writing to the noted file must not let the damage through: the next call checks again
        // and reports the checksum.
        std::fstream f("alt.tab", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(100);
        f.put('\x7f');
    }
    const TLauf l = Aufruf(rat);
    EXPECT_EQ(l.ergebnis, AnalyseFehler);
    EXPECT_TRUE(Enthaelt(l.fehler, "Prüfsumme")) << l.fehler;
    ASSERT_EQ(unsetenv("XDG_CACHE_HOME"), 0);
}

TEST(Analyse, VollerDatentraegerAufDeutsch) {
    // a file-size limit of a few bytes: the table cannot be written
    std::string text;
    {
        // The size limit lasts only for this block, so the checks after it run without the limit;
        // the message is copied out first.
        TDateigrenze grenze(16);
        // If the limit cannot be set the test stops here instead of passing for the wrong reason.
        ASSERT_TRUE(grenze.Gesetzt());
        const TLauf l = Aufruf(Mit({"loesen", "gross.tab"}, Gebucht));
        EXPECT_EQ(l.ergebnis, AnalyseFehler);
        text = l.fehler;
    }
    EXPECT_TRUE(Enthaelt(text, "„gross.tab“ konnte nicht geschrieben werden: die Datei "
                               "überschreitet die erlaubte Größe."))
        << text;
    // After the failed write neither the target file nor its .tmp file may remain.
    EXPECT_FALSE(std::filesystem::exists("gross.tab"));
    EXPECT_FALSE(std::filesystem::exists("gross.tab.tmp"));
}

// Every text of the program, its messages included, as written in its
// sources: UTF-8, none of it encoded twice (the row names are Windows-1252
// on purpose and written there as escapes).
TEST(Texte, QuelltexteSindSauberesUtf8) {
    int dateien = 0;
    // Only the top level of the source directory is read, and only .cpp and .h files are checked.
    for (const auto& eintrag : std::filesystem::directory_iterator(KNOBIX_STRATEGIE_QUELLEN)) {
        const std::string endung = eintrag.path().extension().string();
        if (endung != ".cpp" && endung != ".h")
            continue;
        std::ifstream f(eintrag.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(f), {}};
        // An empty message means the text passed the check.
        EXPECT_EQ(KodierungsFehler(text), "") << eintrag.path();
        ++dateien;
    }
    // At least ten files must be checked, so a wrong or empty directory cannot pass without
    // checking anything.
    EXPECT_GE(dateien, 10);
}

TEST(Texte, PruefungErkenntDoppeltKodierteZeichen) {
    // Correct UTF-8 with umlauts, ß, typographic quotes, dashes and the euro sign passes, and so
    // does the empty string.
    for (const char* gut : {"Datenträger", "„Fünfen“ – Größe", "Schloß (2 + 4)", "€ 5", ""})
        EXPECT_EQ(KodierungsFehler(gut), "") << gut;
    // Each of these byte strings must be reported with a non-empty message.
    for (const char* schlecht :
         {"Datentr\xC3\x83\xC2\xA4ger",
          "Gr\xC3\x83\xC2\xB6\xC3\x83\xC2\x9F"
          "e",
          "\xC3\xA2\xE2\x82\xAC\xC5\xBE", "Datentr\xE4ger", "\xC0\x80", "\xED\xA0\x80"})
        EXPECT_NE(KodierungsFehler(schlecht), "") << schlecht;
}

} // namespace
