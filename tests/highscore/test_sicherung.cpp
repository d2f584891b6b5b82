// The list on disk survives a save that is killed at any moment, a full disk
// and a directory where nothing can be made; temporary files that killed
// saves left behind are cleared away, but never one that is being written.
#include "HiScore.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <vector>

using namespace hilfen;

namespace {

class Sicherung : public HighscoreTest {};

std::string TextVon(const std::vector<TZeile>& zeilen) {
    SetzenListe(zeilen);
    return ErstellenHighscoreText();
}

std::vector<std::string> Temporaere() {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().ends_with(".neu"))
            namen.push_back(e.path().filename().string());
    return namen;
}

// A child saves the lists A and B in turn without end and is killed with
// SIGKILL after a random time, again and again. Whenever it dies, the file
// holds one of the two lists whole, and the temporary files that the killed
// saves left behind are gone after the next save. In the second run no
// temporary file can be made: the file is then never touched at all.
TEST_F(Sicherung, KillMittenImSpeichernVerliertNieDieListe) {
    const std::vector<TZeile> a{{300, "Anna", "01.01.01"}, {200, "Bert", "02.02.02"}};
    const std::vector<TZeile> b{{400, "Carl", "03.03.03"}, {100, "Dora", "04.04.04"}};
    const std::string textA = TextVon(a);
    const std::string textB = TextVon(b);
    std::mt19937 zufall(20261214);

    for (const bool ohneTemporaere : {false, true}) {
        SCOPED_TRACE(ohneTemporaere ? "no temporary file possible" : "atomic save");
        SchreibenDatei(HighscoreDatei, textA);
        int geleert = 0;
        for (int runde = 0; runde < 150; ++runde) {
            const pid_t kind = ::fork();
            ASSERT_GE(kind, 0);
            if (kind == 0) {
                if (ohneTemporaere) // every process number gets a directory in the way
                    fs::create_directory(std::string(HighscoreDatei) + "." +
                                         std::to_string(::getpid()) + ".neu");
                for (bool seiteA = false;; seiteA = !seiteA) {
                    SetzenListe(seiteA ? a : b);
                    try {
                        SpeichernHighscore();
                    } catch (const EAusgabeFehler&) {
                    }
                }
            }
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(zufall));
            ::kill(kind, SIGKILL);
            int status = 0;
            ::waitpid(kind, &status, 0);
            const std::string jetzt = LesenDatei(HighscoreDatei);
            if (ohneTemporaere)
                ASSERT_EQ(jetzt, textA) << "round " << runde;
            else
                ASSERT_TRUE(jetzt == textA || jetzt == textB)
                    << "round " << runde << ": " << jetzt.size() << " bytes";
            geleert += static_cast<int>(Temporaere().size());
            for (const auto& name : Temporaere())
                if (fs::is_directory(name))
                    fs::remove(name);
        }
        RecordProperty(ohneTemporaere ? "leftovers_fallback" : "leftovers", geleert);
        // the next save clears whatever the killed ones left
        SetzenListe(a);
        SpeichernHighscore();
        EXPECT_EQ(LesenDatei(HighscoreDatei), textA);
        EXPECT_TRUE(Temporaere().empty());
    }
}

TEST_F(Sicherung, ResteWerdenGeraeumtAberNieEinerDerGeradeGeschriebenWird) {
    const std::string liste = HighscoreDatei;
    SchreibenDatei(liste + ".4242.neu", "halb");
    SchreibenDatei(liste + ".4343.neu", "wird gerade geschrieben");
    // another instance holds the lock of the file it is writing
    const int schreiber = ::open((liste + ".4343.neu").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(schreiber, 0);
    ASSERT_EQ(::flock(schreiber, LOCK_EX), 0);
    // names that only look alike, and a link to a file elsewhere
    const std::vector<std::string> fremde{liste + ".12a.neu", liste + ".neu", liste + "..neu",
                                          "Andere.dat.1.neu", liste + ".7.neu.alt"};
    for (const std::string& fremd : fremde)
        SchreibenDatei(fremd, "fremd");
    fs::create_directory("anderswo");
    SchreibenDatei("anderswo/opfer", "bleibt");
    fs::create_symlink("anderswo/opfer", liste + ".99.neu");

    SpeichernHighscore();

    EXPECT_FALSE(fs::exists(liste + ".4242.neu"));
    EXPECT_EQ(LesenDatei(liste + ".4343.neu"), "wird gerade geschrieben");
    EXPECT_TRUE(fs::is_symlink(liste + ".99.neu"));
    EXPECT_EQ(LesenDatei("anderswo/opfer"), "bleibt");
    for (const std::string& fremd : fremde)
        EXPECT_EQ(LesenDatei(fremd), "fremd") << fremd;
    ::close(schreiber);
}

// Exit codes of the child that runs on a small file system of its own.
constexpr int Uebersprungen = 77;

// In a mount namespace of its own, a tmpfs with 64 KiB and 8 inodes: first
// every inode is used, then every block. Each save must fail with a message
// and leave the old file byte for byte. Returns the child's exit code: 0, a
// failed step's number, or Uebersprungen where mounting is not allowed.
int AufVollemDateisystem() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Uebersprungen;
    fs::create_directory("klein");
    if (::mount("knobix", "klein", "tmpfs", 0, "size=64k,nr_inodes=8") != 0)
        return Uebersprungen;
    if (::chdir("klein") != 0)
        return 1;
    const std::string alt = TextVon({{100, "Alt", "01.01.01"}});
    SchreibenDatei(HighscoreDatei, alt);
    SetzenListe({{300, "Neu", "02.02.02"}});

    auto scheitert = [&](const char* grund) {
        try {
            SpeichernHighscore();
        } catch (const EAusgabeFehler& e) {
            return std::string(e.what()).find(grund) != std::string::npos &&
                   LesenDatei(HighscoreDatei) == alt;
        }
        return false;
    };

    // no free inode: no temporary file can be made
    std::vector<std::string> fueller;
    for (int k = 0; k < 100; ++k) {
        const std::string name = "f" + std::to_string(k);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            break;
        ::close(fd);
        fueller.push_back(name);
    }
    if (!scheitert("kein Platz mehr auf dem Datenträger"))
        return 2;
    for (const auto& name : fueller)
        ::unlink(name.c_str());

    // no free block: the temporary file is made, but writing it fails
    {
        const int fd = ::open("voll", O_WRONLY | O_CREAT | O_EXCL, 0644);
        const std::string block(4096, 'v');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    if (!scheitert("kein Platz mehr auf dem Datenträger"))
        return 3;
    if (!Temporaere().empty())
        return 4;

    // room again: the save goes through
    ::unlink("voll");
    SpeichernHighscore();
    if (LesenDatei(HighscoreDatei) != ErstellenHighscoreText())
        return 5;
    return 0;
}

TEST_F(Sicherung, VollesDateisystemLaesstDieAlteDateiGanz) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int code = 6;
        try {
            code = AufVollemDateisystem();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == Uebersprungen)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed";
}

} // namespace
