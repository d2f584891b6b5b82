// Writing "Hi_Score.dat": the format, the round trip, and that the list on
// disk survives every failure.
#include "Dateigrenze.h"
#include "HiScore.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <string>
#include <vector>

using namespace hilfen;

namespace {

// Adds nothing to HighscoreTest; it only gathers the tests of saving under a name of their own.
class Speichern : public HighscoreTest {};

// One unused slot as written to the file: the score right-aligned in five columns, an empty name
// and an empty date between the " ;; " separators, and a CRLF line end.
const std::string LeereZeile = "    0 ;;  ;; \r\n";

// The temporary file a save of this process writes.
std::string EigeneTemporaere() {
    // Built from HighscoreDatei, the process id and ".neu", so for process 4711 it is
    // HighscoreDatei followed by ".4711.neu"; tests put a file or a directory at exactly the place
    // where the save makes its own temporary file.
    return std::string(HighscoreDatei) + "." + std::to_string(::getpid()) + ".neu";
}

// Concatenates anzahl copies of LeereZeile; zero or a negative count gives an empty string.
std::string LeereZeilen(int anzahl) {
    std::string text;
    for (int k = 0; k < anzahl; ++k)
        text += LeereZeile;
    return text;
}

TEST_F(Speichern, ZeilenformatUndRundreiseByteFuerByte) {
    // The entries are set out of order. The expected file is ordered by score, high to low, and
    // holds 25 lines: three entries, then 21 empty slots scoring 0, and the -7 entry last because
    // 0 ranks above it. 123456 is wider than five columns and stands unpadded, while 612 becomes "
    // 612".
    SetzenListe({{612, "Anna", "01.02.03"},
                 {-7, "\xC4rger \xFC\x62\x65r alles", "24.12.2003"},
                 {123456, "Zwanzig Zeichen Name", "14.12.26"},
                 {5, "", "01.01.99"}});
    BerechnenPlaetze();
    // vorher is taken after BerechnenPlaetze, so the list read back from the file can be compared
    // with it entry by entry.
    const THighscoreTabelle vorher = Highscoreliste;
    SpeichernHighscore();
    const std::string erwartet = "123456 ;; Zwanzig Zeichen Name ;; 14.12.26\r\n"
                                 "  612 ;; Anna ;; 01.02.03\r\n"
                                 "    5 ;;  ;; 01.01.99\r\n" +
                                 LeereZeilen(21) +
                                 "   -7 ;; \xC4rger \xFC\x62\x65r alles ;; 24.12.2003\r\n";
    EXPECT_EQ(LesenDatei(HighscoreDatei), erwartet);
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei}); // no temporary file left

    // Every slot is cleared first, so the comparison after loading shows that the values came from
    // the file.
    Highscoreliste.fill(THighscoreEintrag{});
    LadenHighscore();
    EXPECT_EQ(Highscoreliste, vorher);
    // Saving the reloaded list must give the same bytes again, so for this input loading and
    // saving undo each other.
    SpeichernHighscore();
    EXPECT_EQ(LesenDatei(HighscoreDatei), erwartet);
}

TEST_F(Speichern, LeereListeSindFuenfundzwanzigLeereZeilen) {
    // The fixture's untouched list is written as 25 empty slots, the same line count as in the
    // round trip (3 + 21 + 1).
    SpeichernHighscore();
    EXPECT_EQ(LesenDatei(HighscoreDatei), LeereZeilen(25));
}

TEST_F(Speichern, ErsetztDieAlteDateiGanz) {
    // An old file of 5000 bytes is longer than the new content; the save must leave nothing of its
    // tail behind.
    SchreibenDatei(HighscoreDatei, std::string(5000, 'x'));
    SpeichernHighscore();
    EXPECT_EQ(LesenDatei(HighscoreDatei), LeereZeilen(25));
}

TEST_F(Speichern, SchreibfehlerLaesstDieAlteDateiGanz) {
    const std::string alt = "  100 ;; Alt ;; 01.01.01\r\n" + LeereZeilen(24);
    SchreibenDatei(HighscoreDatei, alt);
    SetzenListe({{300, "Neu", "02.02.02"}});
    {
        // While grenze lives the save must end in EAusgabeFehler; the inner scope ends it before
        // the old file is read back.
        const TDateigrenze grenze(100);
        EXPECT_THROW(SpeichernHighscore(), EAusgabeFehler);
    }
    // After the failed write the old bytes are unchanged and no temporary file is left in the
    // directory.
    EXPECT_EQ(LesenDatei(HighscoreDatei), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei});
}

TEST_F(Speichern, SchreibfehlerBeimEintragenErreichtDenAufrufer) {
    const std::string alt = "  100 ;; Alt ;; 01.01.01\r\n" + LeereZeilen(24);
    SchreibenDatei(HighscoreDatei, alt);
    // The old file is loaded and its maxima computed, so the test can show that the failed save
    // leaves GesamtMaximum where the file put it.
    LadenHighscore();
    BerechnenMaxima();
    bool eingetragen = false;
    {
        const TDateigrenze grenze(100);
        EXPECT_THROW(EintragenHighscore(300, "Neu", eingetragen), EAusgabeFehler);
    }
    // The entry is made in memory before the save fails, and the exception still reaches the
    // caller.
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(Highscoreliste[1].Name, "Neu"); // the entry stands in memory
    EXPECT_EQ(GesamtMaximum, 100);            // the maxima were not reached
    EXPECT_EQ(TagesMaximum, 0);
    EXPECT_EQ(LesenDatei(HighscoreDatei), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei});
}

// A directory in which nothing can be created, even by the superuser: one
// that was removed while it was the current directory.
TEST_F(Speichern, NichtAnlegbarBleibtStill) {
    fs::create_directory("weg");
    fs::current_path("weg");
    fs::remove(fs::current_path());
    bool eingetragen = false;
    // Unlike a write that fails after the file was opened, a save that cannot even create its file
    // is not reported to the caller.
    EXPECT_NO_THROW(EintragenHighscore(100, "Anna", eingetragen));
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(Highscoreliste[1].Punkte, 100);
    EXPECT_EQ(Highscoreliste[1].Name, "Anna");
    // In contrast to the write-error test above, here the maxima do take the new score.
    EXPECT_EQ(GesamtMaximum, 100);
    EXPECT_EQ(TagesMaximum, 100);
}

TEST_F(Speichern, NichtBeschreibbaresVerzeichnisBleibtStill) {
    // The superuser ignores mode bits, so the save would succeed and the test would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write everywhere";
    fs::create_directory("nur_lesen");
    fs::permissions("nur_lesen", fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path("nur_lesen");
    bool eingetragen = false;
    // No file exists beside which to write, so the failure stays silent and no file appears.
    EXPECT_NO_THROW(EintragenHighscore(100, "Anna", eingetragen));
    EXPECT_TRUE(eingetragen);
    EXPECT_FALSE(fs::exists(HighscoreDatei));
    fs::current_path("..");
    // Write permission is given back so that the directory can be removed again.
    fs::permissions("nur_lesen", fs::perms::owner_all);
}

TEST_F(Speichern, SchreibgeschuetzteDateiBleibtStehen) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write everywhere";
    const std::string alt = "  100 ;; Alt ;; 01.01.01\r\n";
    SchreibenDatei(HighscoreDatei, alt);
    // A read-only file in a writable directory: the save stays silent, and the file keeps its
    // bytes and stays the only entry.
    fs::permissions(HighscoreDatei, fs::perms::owner_read);
    EXPECT_NO_THROW(SpeichernHighscore());
    EXPECT_EQ(LesenDatei(HighscoreDatei), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei});
}

TEST_F(Speichern, VerzeichnisNamensHiScoreBleibtStill) {
    // A directory under the file's name: the save stays silent and leaves the directory as it was.
    fs::create_directory(HighscoreDatei);
    EXPECT_NO_THROW(SpeichernHighscore());
    EXPECT_TRUE(fs::is_directory(HighscoreDatei));
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei});
}

// When nothing can be made beside the old file, the only copy is never
// rewritten in place: it stays byte for byte and the failure is reported. A
// directory where the temporary file would go stands in for a directory that
// may not be written (which the superuser could write all the same).
TEST_F(Speichern, OhneTemporaereDateiBleibtDieAlteDateiUndDerFehlerWirdGemeldet) {
    const std::string alt = "  100 ;; Alt ;; 01.01.01\r\n" + std::string(5000, 'x');
    SchreibenDatei(HighscoreDatei, alt);
    // A directory at the process's own temporary name makes creating the temporary file fail
    // whatever the caller's rights.
    fs::create_directory(EigeneTemporaere());
    SetzenListe({{300, "Neu", "02.02.02"}});
    try {
        SpeichernHighscore();
        ADD_FAILURE() << "no failure reported";
    } catch (const EAusgabeFehler& e) {
        // rfind with start position 0 returns 0 only if the message begins with this prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Hi_Score.dat kann nicht geschrieben werden: ", 0),
                  0u)
            << e.what();
    }
    EXPECT_EQ(LesenDatei(HighscoreDatei), alt);
    EXPECT_EQ(Highscoreliste[1].Name, "Neu"); // the list in memory keeps the new entry
}

TEST_F(Speichern, NichtBeschreibbaresVerzeichnisBeschreibbareDatei) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write everywhere";
    fs::create_directory("nur_lesen");
    // Unlike the read-only directory without a file above, an existing writable file that cannot
    // be replaced leads to a reported error whose message names the missing permission.
    SchreibenDatei("nur_lesen/" + std::string(HighscoreDatei), "alt\r\n");
    fs::permissions("nur_lesen", fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path("nur_lesen");
    bool eingetragen = false;
    try {
        EintragenHighscore(100, "Anna", eingetragen);
        ADD_FAILURE() << "no failure reported";
    } catch (const EAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find("keine Berechtigung"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(LesenDatei(HighscoreDatei), "alt\r\n");
    fs::current_path("..");
    fs::permissions("nur_lesen", fs::perms::owner_all);
}

TEST_F(Speichern, VerweisWirdGefolgtUndBleibt) {
    fs::create_directory("daten");
    SchreibenDatei("daten/liste.dat", "alt\r\n");
    // The save follows the link: it writes into daten/liste.dat, keeps HighscoreDatei as a link,
    // and leaves only that one file in daten, so no temporary file is left beside the target.
    fs::create_symlink("daten/liste.dat", HighscoreDatei);
    SpeichernHighscore();
    EXPECT_TRUE(fs::is_symlink(HighscoreDatei));
    EXPECT_EQ(LesenDatei("daten/liste.dat"), LeereZeilen(25));
    EXPECT_EQ(std::distance(fs::directory_iterator("daten"), fs::directory_iterator()), 1);
}

TEST_F(Speichern, RechteDerAltenDateiBleiben) {
    SchreibenDatei(HighscoreDatei, "alt\r\n");
    fs::permissions(HighscoreDatei, fs::perms::owner_read | fs::perms::owner_write);
    SpeichernHighscore();
    // The mask with perms::all keeps only the mode bits; the 0600 mode of the old file must
    // survive the replacement.
    EXPECT_EQ(fs::status(HighscoreDatei).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Speichern, LiegengebliebeneTemporaereDateiStoertNicht) {
    // A half-written leftover at the process's own temporary name is replaced by the new content
    // and removed with the rename.
    SchreibenDatei(EigeneTemporaere(), "halb geschrieben");
    SpeichernHighscore();
    EXPECT_EQ(LesenDatei(HighscoreDatei), LeereZeilen(25));
    EXPECT_EQ(Dateien(), std::vector<std::string>{HighscoreDatei});
}

} // namespace
