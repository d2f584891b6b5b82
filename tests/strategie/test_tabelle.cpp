// The table file: written and read back unchanged, and every damaged,
// foreign or mismatching file refused with a German reason.
#include "Kodierung.h"
#include "Loeser.h"
#include "Tabelle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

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

std::string Fehlertext(const std::string& pfad) {
    try {
        Laden(pfad);
    } catch (const TTabellenFehler& e) {
        return e.what();
    }
    return "";
}

TEST(Tabelle, GeschriebenUndGelesenUnveraendert) {
    Speichern(Tabelle(), "werte.tab");
    EXPECT_FALSE(std::filesystem::exists("werte.tab.tmp"));
    EXPECT_EQ(std::filesystem::file_size("werte.tab"), 64 + Tabelle().Daten().size() * 4);
    const TWertTabelle t = Laden("werte.tab");
    EXPECT_EQ(t.Wurzel(), Endspiel());
    EXPECT_EQ(t.Daten(), Tabelle().Daten());
    EXPECT_EQ(t.StartWert(), Tabelle().StartWert());
    EXPECT_GT(t.StartWert(), 250.0);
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
    EXPECT_EQ(Laden("alt.tab").Daten(), Tabelle().Daten());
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

TEST(Tabelle, VollerDatentraegerAufDeutsch) {
    // /dev/full answers every write with "no space left on the device"
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "kein /dev/full";
    std::filesystem::create_symlink("/dev/full", "voll.tab.tmp");
    try {
        Speichern(Tabelle(), "voll.tab");
        ADD_FAILURE() << "kein Fehler";
    } catch (const TTabellenFehler& e) {
        EXPECT_STREQ(e.what(), "Die Tabellendatei „voll.tab“ konnte nicht geschrieben werden: kein "
                               "Platz mehr auf dem Datenträger.");
    }
    EXPECT_FALSE(std::filesystem::exists("voll.tab"));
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

TEST(Tabelle, FehlendeDateiUndVerzeichnis) {
    EXPECT_NE(Fehlertext("gibtsnicht.tab").find("gibt es nicht"), std::string::npos);
    std::filesystem::create_directory("ordner");
    EXPECT_NE(Fehlertext("ordner").find("keine gewöhnliche Datei"), std::string::npos);
}

TEST(Tabelle, NichtSchreibbarerOrt) {
    EXPECT_THROW(PruefenSchreibbar("fehlt/werte.tab"), TTabellenFehler);
    std::filesystem::create_directory("ordner2");
    EXPECT_THROW(PruefenSchreibbar("ordner2"), TTabellenFehler);
    try {
        Speichern(Tabelle(), "fehlt/werte.tab");
        ADD_FAILURE() << "kein Fehler";
    } catch (const TTabellenFehler& e) {
        EXPECT_NE(std::string(e.what()).find("kann nicht angelegt werden"), std::string::npos)
            << e.what();
    }
    // writing over a directory fails and leaves nothing behind
    EXPECT_THROW(Speichern(Tabelle(), "ordner2"), TTabellenFehler);
    EXPECT_TRUE(std::filesystem::is_directory("ordner2"));
    EXPECT_FALSE(std::filesystem::exists("ordner2.tmp"));
    PruefenSchreibbar("werte2.tab");
    EXPECT_FALSE(std::filesystem::exists("werte2.tab.tmp"));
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
