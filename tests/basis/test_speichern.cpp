// The one safe way of saving, as each of its writers uses it (the high score
// list, the strategy table, the game record): a save that fails at any step
// reports it, keeps the old file byte for byte and leaves no temporary file;
// the leftovers of killed saves go at the next save, a save still being
// written (locked) never.
#include "HiScore.h"
#include "Loeser.h"
#include "Partie.h"
#include "Stoerung.h"
#include "Tabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Lesen(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void Schreiben(const fs::path& pfad, const std::string& text) {
    std::ofstream(pfad, std::ios::binary) << text;
}

std::vector<std::string> Dateien() {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator("."))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

const strategie::TWertTabelle& Tabelle() {
    // free: Fuenfen, Sechsen, Chance
    static const strategie::TWertTabelle t = [] {
        strategie::TWurzel w;
        w.Zustand.Oben = 0b001111;
        w.Zustand.Summe = 40;
        w.Zustand.Unten = static_cast<std::uint16_t>(strategie::AlleUnten & ~(1u << 12));
        w.Punkte = 250;
        return strategie::Loesen(w, 1);
    }();
    return t;
}

const char* const Partie =
    R"({"format": "knobix-partie", "version": 1,
 "spieler": [{"platz": 1, "name": "Anna", "art": "mensch"}],
 "zuege": [{"platz": 1, "durchgang": 1, "wuerfe": [{"werfen": [1, 2, 3, 4, 5, 6],
   "augen": [6, 6, 6, 1, 2, 3]}], "zeile": 6, "punkte": 18}]})";

// A writer: the file it saves, the ending of its temporary files, the save
// (the n-th one, each with other content where the format allows).
struct TSchreiber {
    const char* name;
    std::string ziel;
    std::string endung;
    std::function<void(int)> speichern;
};

std::vector<TSchreiber> Schreiber() {
    return {
        {"Bestenliste", HighscoreDatei, ".neu",
         [](int n) {
             Highscoreliste.fill(THighscoreEintrag{});
             Highscoreliste[1] = THighscoreEintrag{100 + n, 0, "Anna", "14.12.26"};
             SpeichernHighscore();
         }},
        {"Tabelle", "werte.tab", ".tmp", [](int) { strategie::Speichern(Tabelle(), "werte.tab"); }},
        {"Partie", "partie.json", ".tmp",
         [](int n) {
             strategie::TPartie p = strategie::PartieAusJson(Partie);
             p.Spieler[0].Name += std::to_string(n);
             strategie::SpeichernPartie(p, "partie.json");
         }},
    };
}

// Each case in a folder of its own.
class Speichern : public ::testing::Test {
protected:
    void SetUp() override { start_ = fs::current_path(); }
    void TearDown() override { fs::current_path(start_); }
    void Betreten(const std::string& name) {
        fs::remove_all(start_ / name);
        fs::create_directory(start_ / name);
        fs::current_path(start_ / name);
    }
    fs::path start_;
};

TEST_F(Speichern, FehlschlagBehaeltDieAlteDateiUndLaesstNichtsZurueck) {
    for (const TSchreiber& s : Schreiber()) {
        for (TAufruf aufruf : {TAufruf::Fstat, TAufruf::Flock, TAufruf::Lstat, TAufruf::Fsync}) {
            SCOPED_TRACE(std::string(s.name) + ", " + Name(aufruf) + " fails");
            Betreten(std::string(s.name) + "_" + Name(aufruf));
            s.speichern(1);
            const std::string alt = Lesen(s.ziel);
            std::string meldung;
            {
                const TStoerung stoerung(aufruf, EIO);
                try {
                    s.speichern(2);
                } catch (const std::exception& e) {
                    meldung = e.what();
                }
            }
            EXPECT_NE(meldung.find("Ein-/Ausgabefehler"), std::string::npos) << meldung;
            EXPECT_EQ(Lesen(s.ziel), alt);
            EXPECT_EQ(Dateien(), std::vector<std::string>{s.ziel});
        }
    }
}

TEST_F(Speichern, ResteGetoeteterSpeicherungenGehenAberNieEineLaufende) {
    for (const TSchreiber& s : Schreiber()) {
        SCOPED_TRACE(s.name);
        Betreten(s.name);
        const std::string tot = s.ziel + ".4242" + s.endung;
        const std::string laufend = s.ziel + ".4343" + s.endung;
        Schreiben(tot, "halb");
        Schreiben(laufend, "wird gerade geschrieben");
        // another instance holds the lock of the file it is writing
        const int schreiber = ::open(laufend.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(schreiber, 0);
        ASSERT_EQ(::flock(schreiber, LOCK_EX), 0);

        s.speichern(1);

        EXPECT_FALSE(fs::exists(tot));
        EXPECT_EQ(Lesen(laufend), "wird gerade geschrieben");
        EXPECT_EQ(Dateien(), (std::vector<std::string>{s.ziel, laufend}));
        ::close(schreiber);
    }
}

} // namespace
