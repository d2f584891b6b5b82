// The table file: written and read back unchanged (read or mapped), and
// every damaged, foreign or mismatching file and everything that is no
// regular file refused with a German reason.
#include "Dateigrenze.h"
#include "Kodierung.h"
#include "Loeser.h"
#include "Tabelle.h"
#include "Vorgestellt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace strategie;

namespace {

using TBytes = std::vector<unsigned char>;

TWurzel Endspiel() {
    // free: Fuenfen, Sechsen, Chance; upper sum 40 (bonus in reach)
    TWurzel w;
    w.Zustand.Oben = 0b001111;
    w.Zustand.Summe = 40;
    w.Zustand.Unten = static_cast<std::uint16_t>(AlleUnten & ~(1u << 12));
    w.Punkte = 250;
    return w;
}

const TWertTabelle& Tabelle() {
    static const TWertTabelle t = Loesen(Endspiel(), 1);
    return t;
}

std::vector<float> Werte(const TWertTabelle& t) {
    return {t.Daten().begin(), t.Daten().end()};
}

// A new empty folder for the files of one test.
std::string Ordner(const std::string& name) {
    std::filesystem::remove_all(name);
    std::filesystem::create_directory(name);
    return name + "/";
}

// The names in a folder, sorted.
std::vector<std::string> Dateien(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TBytes LesenDatei(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
}

void SchreibenDatei(const std::string& pfad, const TBytes& b) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void Setzen(TBytes& b, std::size_t stelle, std::uint64_t zahl, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[stelle + static_cast<std::size_t>(i)] = static_cast<unsigned char>(zahl >> (8 * i));
}

// After changing the header on purpose: its checksum made right again.
void KopfSummeNeu(TBytes& b) {
    TPruefsumme p;
    p.Weiter(b.data(), 56);
    Setzen(b, 56, p.Ergebnis(), 8);
}

void DatenSummeNeu(TBytes& b) {
    TPruefsumme p;
    p.Weiter(b.data() + 64, b.size() - 64);
    Setzen(b, 48, p.Ergebnis(), 8);
    KopfSummeNeu(b);
}

// Why Laden refuses the file; Abbilden must refuse it with the same words.
std::string Fehlertext(const std::string& pfad) {
    std::string text, abgebildet;
    try {
        Laden(pfad);
    } catch (const TTabellenFehler& e) {
        text = e.what();
    }
    try {
        Abbilden(pfad);
    } catch (const TTabellenFehler& e) {
        abgebildet = e.what();
    }
    EXPECT_EQ(abgebildet, text) << "Abbilden(" << pfad << ")";
    abgebildet.clear();
    try {
        AbbildenVermerkt(pfad, "vermerk/geprueft");
    } catch (const TTabellenFehler& e) {
        abgebildet = e.what();
    }
    EXPECT_EQ(abgebildet, text) << "AbbildenVermerkt(" << pfad << ")";
    return text;
}

TEST(Tabelle, GeschriebenUndGelesenUnveraendert) {
    const std::string ordner = Ordner("geschrieben");
    Speichern(Tabelle(), ordner + "werte.tab");
    EXPECT_EQ(Dateien(ordner), std::vector<std::string>{"werte.tab"}); // no temporary file left
    EXPECT_EQ(std::filesystem::file_size(ordner + "werte.tab"), 64 + Tabelle().Daten().size() * 4);
    const TWertTabelle t = Laden(ordner + "werte.tab");
    EXPECT_FALSE(t.Abgebildet());
    EXPECT_EQ(t.Wurzel(), Endspiel());
    EXPECT_EQ(Werte(t), Werte(Tabelle()));
    EXPECT_EQ(t.StartWert(), Tabelle().StartWert());
    EXPECT_GT(t.StartWert(), 250.0);
}

// The mapped table gives the same as the one read, also once moved, and
// its values are the file's pages, not memory of the process's own.
TEST(Tabelle, AbgebildetWieGelesen) {
    Speichern(Tabelle(), "werte.tab");
    TWertTabelle a = Abbilden("werte.tab");
    EXPECT_TRUE(a.Abgebildet());
    EXPECT_THROW(a.DatenZumFuellen(), std::logic_error);
    const TWertTabelle t = std::move(a);
    EXPECT_EQ(t.Wurzel(), Endspiel());
    EXPECT_EQ(Werte(t), Werte(Tabelle()));
    EXPECT_EQ(t.StartWert(), Tabelle().StartWert());
    TZustand z = Endspiel().Zustand;
    EXPECT_EQ(t.Wert(z), Tabelle().Wert(z));
    z.Oben = AlleOben;
    z.Unten = AlleUnten;
    z.Summe = 84;
    EXPECT_EQ(t.Wert(z), 100.0f);

    // the entry of /proc/self/smaps for the mapping that holds the values
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps)
        GTEST_SKIP() << "kein /proc/self/smaps";
    const auto stelle = reinterpret_cast<std::uintptr_t>(t.Daten().data());
    bool gefunden = false;
    long anonym = -1;
    for (std::string zeile; std::getline(smaps, zeile);) {
        unsigned long von = 0, bis = 0;
        if (std::sscanf(zeile.c_str(), "%lx-%lx ", &von, &bis) == 2)
            gefunden = von <= stelle && stelle < bis;
        else if (gefunden && zeile.rfind("Anonymous:", 0) == 0) {
            anonym = std::stol(zeile.substr(10));
            break;
        }
    }
    EXPECT_EQ(anonym, 0) << "kB anonymer Speicher in der Abbildung";
}

// A file checked in full is noted, and then read only where it is looked
// up, until it is written to: then it is checked in full again.
TEST(Tabelle, VermerktGeprueftBisZurAenderung) {
    const std::string ordner = Ordner("vermerkt");
    const std::string pfad = ordner + "werte.tab", vermerk = ordner + "cache/geprueft";
    const auto gleich = [&] {
        const TWertTabelle t = AbbildenVermerkt(pfad, vermerk);
        EXPECT_TRUE(t.Abgebildet());
        EXPECT_EQ(Werte(t), Werte(Tabelle()));
        EXPECT_EQ(t.StartWert(), Tabelle().StartWert());
    };
    Speichern(Tabelle(), pfad);
    gleich();
    EXPECT_FALSE(std::filesystem::exists(vermerk)); // just written: not noted yet
    const TUhrVorgestellt spaeter;
    gleich();
    const TBytes notiz = LesenDatei(vermerk);
    EXPECT_EQ(std::count(notiz.begin(), notiz.end(), '\n'), 1);
    EXPECT_EQ(std::string(notiz.begin(), notiz.begin() + 15), "knobix-tabelle ");
    EXPECT_EQ(Dateien(ordner + "cache"), std::vector<std::string>{"geprueft"});
    gleich();
    EXPECT_EQ(LesenDatei(vermerk), notiz);
    {
        std::fstream f(pfad, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(100);
        f.put('\x7f');
    }
    try {
        AbbildenVermerkt(pfad, vermerk);
        ADD_FAILURE() << "die geänderte Datei ist nicht geprüft worden";
    } catch (const TTabellenFehler& e) {
        EXPECT_NE(std::string(e.what()).find("Prüfsumme"), std::string::npos) << e.what();
    }
}

// Whatever stands where the note should be: the table is checked in full
// and nothing waits, breaks or grows.
TEST(Tabelle, VermerkDerNichtPasst) {
    const std::string ordner = Ordner("fremdvermerk");
    Speichern(Tabelle(), ordner + "werte.tab");
    const TUhrVorgestellt spaeter;
    const struct {
        const char* name;
        std::function<void(const std::string&)> anlegen;
    } faelle[] = {
        {"muell", [](const std::string& p) { SchreibenDatei(p, TBytes(5000, 0xff)); }},
        {"zeilen",
         [](const std::string& p) { std::ofstream(p) << std::string(20000, '\n') << "knobix"; }},
        {"verzeichnis", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"ordnerFehlt",
         [](const std::string& p) {
             std::filesystem::remove_all(std::filesystem::path(p).parent_path());
         }},
    };
    for (const auto& f : faelle) {
        const std::string vermerk = Ordner(ordner + f.name) + "geprueft";
        f.anlegen(vermerk);
        for (int mal = 0; mal < 2; ++mal) {
            const TWertTabelle t = AbbildenVermerkt(ordner + "werte.tab", vermerk);
            EXPECT_EQ(Werte(t), Werte(Tabelle())) << f.name;
        }
        if (std::filesystem::is_regular_file(vermerk)) {
            EXPECT_LT(std::filesystem::file_size(vermerk), 4096u) << f.name;
        }
    }
    // no note: every call checks in full
    EXPECT_EQ(Werte(AbbildenVermerkt(ordner + "werte.tab", "")), Werte(Tabelle()));
}

TEST(Tabelle, DateinameNachFormatUndRegeln) {
    const std::string name = TabellenDateiname();
    EXPECT_TRUE(std::regex_match(name, std::regex("knobix-werte-v1-[0-9a-f]{16}\\.tab"))) << name;
    char summe[17];
    std::snprintf(summe, sizeof summe, "%016llx",
                  static_cast<unsigned long long>(Mengen().RegelPruefsumme()));
    EXPECT_NE(name.find(summe), std::string::npos) << name;
}

TEST(Tabelle, EnthaeltDieZustaendeAbDerWurzel) {
    const TWertTabelle& t = Tabelle();
    TZustand z = Endspiel().Zustand;
    EXPECT_TRUE(t.Enthaelt(z));
    z.Summe = 61; // Einsen to Vieren make at most 60
    EXPECT_FALSE(t.Enthaelt(z));
    z.Summe = 60;
    EXPECT_TRUE(t.Enthaelt(z));
    z.Oben = 0b000111; // Vieren not booked: before the root
    z.Summe = 0;
    EXPECT_FALSE(t.Enthaelt(z));
    z.Oben = AlleOben;
    z.Unten = AlleUnten;
    z.Summe = 84;
    EXPECT_TRUE(t.Enthaelt(z));
    EXPECT_EQ(t.Wert(z), 100.0f); // the end with the bonus
    z.Summe = 83;
    EXPECT_EQ(t.Wert(z), 0.0f);
}

TEST(Tabelle, UeberschreibtEineAlteDatei) {
    SchreibenDatei("alt.tab", TBytes(10, 'x'));
    Speichern(Tabelle(), "alt.tab");
    EXPECT_EQ(Werte(Laden("alt.tab")), Werte(Tabelle()));
}

struct TSchaden {
    const char* name;
    std::function<void(TBytes&)> machen;
    const char* grund; // part of the German message
};

class Beschaedigt : public ::testing::TestWithParam<TSchaden> {};

TEST_P(Beschaedigt, WirdAbgewiesen) {
    Speichern(Tabelle(), "gut.tab");
    TBytes b = LesenDatei("gut.tab");
    GetParam().machen(b);
    SchreibenDatei("schlecht.tab", b);
    const std::string text = Fehlertext("schlecht.tab");
    EXPECT_NE(text.find(GetParam().grund), std::string::npos) << text;
    EXPECT_NE(text.find("„schlecht.tab“"), std::string::npos) << text;
    EXPECT_EQ(KodierungsFehler(text), "") << text;
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Beschaedigt,
    ::testing::Values(
        TSchaden{"leer", [](TBytes& b) { b.clear(); }, "zu kurz"},
        TSchaden{"halberKopf", [](TBytes& b) { b.resize(40); }, "zu kurz"},
        TSchaden{"einWertFehlt", [](TBytes& b) { b.resize(b.size() - 4); }, "unvollständig"},
        TSchaden{"einByteFehlt", [](TBytes& b) { b.pop_back(); }, "unvollständig"},
        TSchaden{"nurKopf", [](TBytes& b) { b.resize(64); }, "unvollständig"},
        TSchaden{"angehaengt", [](TBytes& b) { b.push_back(0); }, "1 Bytes zu viel"},
        TSchaden{"fremd", [](TBytes& b) { b[0] = 'X'; }, "keine Knobix-Werttabelle"},
        TSchaden{"textdatei",
                 [](TBytes& b) {
                     const std::string t = "Ein Text, der mit einer Tabelle nichts zu tun hat.\n";
                     b.assign(t.begin(), t.end());
                     b.resize(200, 'x');
                 },
                 "keine Knobix-Werttabelle"},
        TSchaden{"kopfBitGekippt", [](TBytes& b) { b[27] ^= 1; }, "Kopf"},
        TSchaden{"kopfSummeFalsch", [](TBytes& b) { b[60] ^= 0x80; }, "beschädigt"},
        TSchaden{"neueresFormat",
                 [](TBytes& b) {
                     Setzen(b, 8, 2, 4);
                     KopfSummeNeu(b);
                 },
                 "Format 2"},
        TSchaden{"andereKopflaenge",
                 [](TBytes& b) {
                     Setzen(b, 12, 72, 4);
                     KopfSummeNeu(b);
                 },
                 "Kopf von 72 statt 64 Bytes"},
        TSchaden{"andereRegeln",
                 [](TBytes& b) {
                     b[16] ^= 1;
                     KopfSummeNeu(b);
                 },
                 "andere Spielregeln"},
        TSchaden{"unerreichbareSumme",
                 [](TBytes& b) {
                     b[26] = 0b000001; // only Einsen booked ...
                     b[27] = 7;        // ... and an upper sum of 7
                     KopfSummeNeu(b);
                 },
                 "widersprüchlich"},
        TSchaden{"falscheAnzahl",
                 [](TBytes& b) {
                     Setzen(b, 40, 1ull << 40, 8);
                     KopfSummeNeu(b);
                 },
                 "widersprüchlich"},
        TSchaden{"andereWurzel",
                 [](TBytes& b) {
                     b[24] ^= 1; // one lower row less booked: other sizes
                     KopfSummeNeu(b);
                 },
                 "widersprüchlich"},
        TSchaden{"startwertKorrekturZuGross",
                 [](TBytes& b) {
                     Setzen(b, 44, std::bit_cast<std::uint32_t>(0.5f), 4);
                     KopfSummeNeu(b);
                 },
                 "widersprüchlich"},
        TSchaden{"startwertKorrekturKeineZahl",
                 [](TBytes& b) {
                     Setzen(b, 44, std::bit_cast<std::uint32_t>(std::nanf("")), 4);
                     KopfSummeNeu(b);
                 },
                 "widersprüchlich"},
        TSchaden{"wertGekippt", [](TBytes& b) { b[b.size() / 2] ^= 0x10; }, "Prüfsumme"},
        TSchaden{"letzterWertGekippt", [](TBytes& b) { b.back() ^= 0x01; }, "Prüfsumme"},
        TSchaden{"keineZahl",
                 [](TBytes& b) {
                     const float nan = std::numeric_limits<float>::quiet_NaN();
                     std::memcpy(b.data() + 64, &nan, 4);
                     DatenSummeNeu(b);
                 },
                 "unmögliche Werte"},
        TSchaden{"negativ",
                 [](TBytes& b) {
                     const float x = -1.0f;
                     std::memcpy(b.data() + 68, &x, 4);
                     DatenSummeNeu(b);
                 },
                 "unmögliche Werte"}),
    [](const ::testing::TestParamInfo<TSchaden>& i) { return std::string(i.param.name); });

// The start value keeps its double digits through the file; a table from
// before the header carried them (zero there) gives its float.
TEST(Tabelle, StartwertDoppeltGenauImKopf) {
    const TWertTabelle& t = Tabelle();
    const double genau = t.StartWert();
    const double gerundet = t.Wurzel().Punkte + static_cast<double>(t.Wert(t.Wurzel().Zustand));
    ASSERT_NE(genau, gerundet); // the float has lost digits
    Speichern(t, "werte.tab");
    EXPECT_EQ(Laden("werte.tab").StartWert(), genau);

    TBytes b = LesenDatei("werte.tab");
    Setzen(b, 44, 0, 4);
    KopfSummeNeu(b);
    SchreibenDatei("alt.tab", b);
    EXPECT_EQ(Laden("alt.tab").StartWert(), gerundet);
}

// A header that claims a whole game's table (230 MB) in a file of 64 bytes
// is refused by the header check, which allocates nothing; loading the file
// gives the same message without allocating the table either.
TEST(Tabelle, ErfundenerKopfVorDemAnlegenAbgewiesen) {
    const TWurzel leer;
    const TTabellenGroesse g = Groesse(leer);
    EXPECT_EQ(g.Werte, 16384u * 3510u);
    unsigned char kopf[TabellenKopfLaenge] = {'K', 'N', 'X', 'W', 'E', 'R', 'T', 'E'};
    TBytes b(kopf, kopf + sizeof kopf);
    Setzen(b, 8, TabellenFormat, 4);
    Setzen(b, 12, TabellenKopfLaenge, 4);
    Setzen(b, 16, Mengen().RegelPruefsumme(), 8);
    Setzen(b, 32, static_cast<std::uint64_t>(g.UntenAnzahl), 4);
    Setzen(b, 36, static_cast<std::uint64_t>(g.ObenAnzahl), 4);
    Setzen(b, 40, g.Werte, 4);
    KopfSummeNeu(b);
    std::memcpy(kopf, b.data(), sizeof kopf);
    SchreibenDatei("erfunden.tab", b);

    const std::string erwartet = "Die Tabellendatei „erfunden.tab“ ist unvollständig: 64 statt " +
                                 std::to_string(64 + 4 * g.Werte) + " Bytes.";
    try {
        PruefenKopf(kopf, 64, "erfunden.tab");
        ADD_FAILURE() << "nicht abgewiesen";
    } catch (const TTabellenFehler& e) {
        EXPECT_EQ(e.what(), erwartet);
    }
    // with the right size the same header passes
    EXPECT_EQ(PruefenKopf(kopf, 64 + 4 * g.Werte, "erfunden.tab").Groesse.Werte, g.Werte);

    // The peak resident memory of this process, reset before loading
    // (Linux: writing 5 to clear_refs), must not grow by the table's size.
    auto spitze = [](const char* feld) {
        std::ifstream status("/proc/self/status");
        for (std::string zeile; std::getline(status, zeile);)
            if (zeile.rfind(feld, 0) == 0)
                return std::stol(zeile.substr(std::strlen(feld))); // kB
        return -1L;
    };
    std::ofstream zuruecksetzen("/proc/self/clear_refs");
    zuruecksetzen << "5";
    zuruecksetzen.close();
    const bool zurueckgesetzt = !zuruecksetzen.fail();
    const long vorher = spitze("VmRSS:");
    EXPECT_EQ(Fehlertext("erfunden.tab"), erwartet);
    if (zurueckgesetzt && vorher > 0) {
        EXPECT_LT(spitze("VmHWM:") - vorher, 64 * 1024) << "kB mehr beim Laden";
    }
}

TEST(Tabelle, SchreibfehlerAufDeutschOhneReste) {
    // files of this process may grow to 100 bytes only: the values do not fit
    const std::string ordner = Ordner("voll");
    {
        const TDateigrenze grenze(100);
        ASSERT_TRUE(grenze.Gesetzt());
        try {
            Speichern(Tabelle(), ordner + "voll.tab");
            ADD_FAILURE() << "kein Fehler";
        } catch (const TTabellenFehler& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Die Tabellendatei „voll/voll.tab“ konnte nicht geschrieben werden: " +
                          FehlerGrund(EFBIG) + ".");
        }
    }
    EXPECT_EQ(Dateien(ordner), std::vector<std::string>{}); // the temporary file removed
}

TEST(Tabelle, ResteAbgebrochenerSpeicherungenWerdenGeraeumt) {
    // a save killed midway leaves "<table>.<pid>.tmp"; the next save removes
    // it, but never one another instance is still writing (it holds a lock),
    // nor a link or a name of another pattern
    const std::string ordner = Ordner("reste");
    const auto anlegen = [&](const std::string& name) {
        std::ofstream(ordner + name) << "halb geschrieben";
    };
    anlegen("t.tab.12345.tmp");
    anlegen("t.tab.777.tmp");
    anlegen("t.tab.x1.tmp");
    anlegen("u.tab.12345.tmp");
    std::filesystem::create_symlink("/dev/null", ordner + "t.tab.5.tmp");
    const int gesperrt = open((ordner + "t.tab.777.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(gesperrt, 0);
    ASSERT_EQ(flock(gesperrt, LOCK_EX), 0);

    Speichern(Tabelle(), ordner + "t.tab");
    close(gesperrt);
    EXPECT_EQ(Dateien(ordner), (std::vector<std::string>{"t.tab", "t.tab.5.tmp", "t.tab.777.tmp",
                                                         "t.tab.x1.tmp", "u.tab.12345.tmp"}));
}

TEST(Tabelle, FehlerGruendeAufDeutschUndSauberKodiert) {
    for (int fehler = 1; fehler < 134; ++fehler) {
        const std::string grund = FehlerGrund(fehler);
        EXPECT_EQ(KodierungsFehler(grund), "") << fehler << ": " << grund;
    }
    for (int fehler : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ENOSPC, EROFS, EIO, EFBIG, EDQUOT,
                       ENAMETOOLONG, ELOOP, EMFILE, ENFILE, ENOMEM})
        EXPECT_EQ(FehlerGrund(fehler).find("Systemfehler"), std::string::npos) << fehler;
    EXPECT_EQ(FehlerGrund(ENOSPC), "kein Platz mehr auf dem Datenträger");
    EXPECT_EQ(FehlerGrund(EXDEV).rfind("Systemfehler " + std::to_string(EXDEV) + " (", 0), 0u);
}

// What may lie in the cache folder under the table's name: each refused
// at once, without waiting for a writer, reading a device or mapping more
// than the header claims.
struct TFremdeDatei {
    const char* name;
    std::function<void(const std::string&)> anlegen;
    const char* grund;
};

class FremdeDatei : public ::testing::TestWithParam<TFremdeDatei> {};

TEST_P(FremdeDatei, WirdAbgewiesen) {
    const std::string pfad = Ordner(GetParam().name) + "cache.tab";
    GetParam().anlegen(pfad);
    const std::string text = Fehlertext(pfad);
    EXPECT_NE(text.find(GetParam().grund), std::string::npos) << text;
    EXPECT_EQ(KodierungsFehler(text), "") << text;
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FremdeDatei,
    ::testing::Values(
        TFremdeDatei{"fehlt", [](const std::string&) {}, "gibt es nicht"},
        TFremdeDatei{"verzeichnis",
                     [](const std::string& p) { std::filesystem::create_directory(p); },
                     "keine gewöhnliche Datei"},
        TFremdeDatei{"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                     "keine gewöhnliche Datei"},
        TFremdeDatei{"geraet",
                     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                     "keine gewöhnliche Datei"},
        TFremdeDatei{"leer", [](const std::string& p) { SchreibenDatei(p, {}); }, "zu kurz"},
        // a terabyte that takes no room on the disk: a header and holes
        TFremdeDatei{"riesigMitLoechern",
                     [](const std::string& p) {
                         Speichern(Tabelle(), p);
                         std::filesystem::resize_file(p, std::uintmax_t{1} << 40);
                     },
                     "Bytes zu viel am Ende"},
        TFremdeDatei{"nurLoecher",
                     [](const std::string& p) {
                         SchreibenDatei(p, {});
                         std::filesystem::resize_file(p, std::uintmax_t{1} << 40);
                     },
                     "keine Knobix-Werttabelle"}),
    [](const ::testing::TestParamInfo<TFremdeDatei>& i) { return std::string(i.param.name); });

TEST(Tabelle, NichtSchreibbarerOrt) {
    const std::string ordner = Ordner("ort");
    EXPECT_THROW(PruefenSchreibbar(ordner + "fehlt/werte.tab"), TTabellenFehler);
    std::filesystem::create_directory(ordner + "unter");
    EXPECT_THROW(PruefenSchreibbar(ordner + "unter"), TTabellenFehler);
    try {
        Speichern(Tabelle(), ordner + "fehlt/werte.tab");
        ADD_FAILURE() << "kein Fehler";
    } catch (const TTabellenFehler& e) {
        EXPECT_NE(std::string(e.what()).find("kann nicht angelegt werden"), std::string::npos)
            << e.what();
    }
    // writing over a directory fails and leaves nothing behind
    EXPECT_THROW(Speichern(Tabelle(), ordner + "unter"), TTabellenFehler);
    EXPECT_TRUE(std::filesystem::is_directory(ordner + "unter"));
    PruefenSchreibbar(ordner + "werte2.tab");
    EXPECT_EQ(Dateien(ordner), std::vector<std::string>{"unter"}); // nothing left behind
}

TEST(Tabelle, UngueltigeWurzel) {
    TWurzel w;
    w.Zustand.Oben = 0b000001;
    w.Zustand.Summe = 7; // Einsen alone cannot make 7
    EXPECT_FALSE(GueltigeWurzel(w));
    EXPECT_THROW(TWertTabelle{w}, std::invalid_argument);
    w.Zustand.Summe = 6;
    EXPECT_TRUE(GueltigeWurzel(w));
    w.Punkte = -1;
    EXPECT_FALSE(GueltigeWurzel(w));
}

TEST(Pruefsumme, StueckweiseWieAufEinmal) {
    TBytes b(1000);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(i * 7 + 3);
    TPruefsumme ganz;
    ganz.Weiter(b.data(), b.size());
    for (std::size_t teil : {1u, 5u, 31u, 32u, 33u, 100u}) {
        TPruefsumme stueck;
        for (std::size_t i = 0; i < b.size(); i += teil)
            stueck.Weiter(b.data() + i, std::min(teil, b.size() - i));
        EXPECT_EQ(stueck.Ergebnis(), ganz.Ergebnis()) << teil;
    }
    // every single changed bit and a shorter text change the sum
    for (std::size_t i : {0u, 31u, 32u, 500u, 999u}) {
        TBytes c = b;
        c[i] ^= 1;
        TPruefsumme p;
        p.Weiter(c.data(), c.size());
        EXPECT_NE(p.Ergebnis(), ganz.Ergebnis()) << i;
    }
    TPruefsumme kurz;
    kurz.Weiter(b.data(), b.size() - 1);
    EXPECT_NE(kurz.Ergebnis(), ganz.Ergebnis());
}

} // namespace
