// The history's database: its schema and the migration of a file of
// version 1, a game kept once however often it comes, a player's summary
// against the records, and the file as the player's data: a kill at any
// moment of a write, a full disk, a folder that cannot be written, a
// damaged file and hostile things under its name.
#include "Bericht.h"
#include "Dateigrenze.h"
#include "Pruefsumme.h"
#include "Verlaufsdatei.h"
#include "Verlaufstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace verlauf;
namespace fs = std::filesystem;

namespace {

const std::string Datei = "verlauf.sqlite";

std::string Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Schreiben(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

std::string Heute() {
    return Zeitstempel(std::time(nullptr)).substr(0, 10);
}

// The file opens, SQLite finds it whole, and it holds `partien` games.
void PruefenGanz(const std::string& pfad, std::int64_t partien) {
    TVerlauf v(pfad, TVerlauf::TModus::Schreiben);
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA foreign_key_check"), "");
    if (partien >= 0) {
        EXPECT_EQ(v.Anzahl(), partien);
    }
}

// A player's rows summed anew from his games' rows: what the sums the
// database keeps must say.
void PruefenZeilen(const TVerlauf& v, const std::string& name) {
    TAnweisung a(v.Datenbank(),
                 "SELECT z.zeile, sum(z.kosten), sum(z.entscheidungen) FROM sitz s JOIN "
                 "zeilenkosten z ON z.partie = s.partie AND z.platz = s.platz WHERE s.name = ?1 "
                 "GROUP BY z.zeile HAVING sum(z.entscheidungen) > 0");
    a.Binden(1, std::string_view(name));
    std::map<int, std::pair<double, std::int64_t>> erwartet;
    while (a.Schritt())
        erwartet[static_cast<int>(a.Ganz(0))] = {a.Reell(1), a.Ganz(2)};
    const TUebersicht u = v.Uebersicht(name, true);
    ASSERT_EQ(u.Zeilen.size(), erwartet.size());
    for (const TZeilenkosten& z : u.Zeilen) {
        EXPECT_EQ(z.Entscheidungen, erwartet[z.Slot].second) << z.Slot;
        EXPECT_NEAR(z.Mittel * static_cast<double>(z.Entscheidungen), erwartet[z.Slot].first, 1e-6)
            << z.Slot;
    }
}

// Every test in a folder of its own inside the test's directory.
class Verlauf : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path ordner =
            fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directory(ordner);
        fs::current_path(ordner);
    }
    void TearDown() override { fs::current_path(fs::current_path().parent_path()); }
};

} // namespace

TEST_F(Verlauf, NeueDatei) {
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    EXPECT_EQ(v.Datenbank().Zahl("PRAGMA user_version", ""), SchemaVersion);
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(v.Datenbank().Zahl("PRAGMA foreign_keys", ""), 1);
    EXPECT_EQ(v.Anzahl(), 0);
}

// A file written by the first version: its game stays, the schema grows,
// the game's figures follow once a table is there. Read-only it is left as
// it was.
TEST_F(Verlauf, MigrationVonVersion1) {
    const strategie::TPartie p = Partie(1, AnnaGegenComputer);
    const std::string json = strategie::PartieAlsJson(p);
    {
        TDatenbank db(Datei, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Einrichten(db, 0, 1);
        TAnweisung(db, "INSERT INTO partie VALUES (7, '2026-01-02 03:04:05', 'x', 0)").Ausfuehren();
        TAnweisung akte(db, "INSERT INTO akte VALUES (7, ?1)");
        akte.BindenBlob(1, Packen(json)).Ausfuehren();
        TAnweisung(db, "INSERT INTO sitz VALUES (7, 1, 'Anna', 'mensch', 250, 0), "
                       "(7, 2, 'Comp. leicht', 'leicht', 300, 1)")
            .Ausfuehren();
    }
    try {
        TVerlauf lesend(Datei, TVerlauf::TModus::Lesen);
        ADD_FAILURE() << "read-only opening migrated or accepted version 1";
    } catch (const TVerlaufFehler& e) {
        EXPECT_NE(std::string(e.what()).find("ältere Format 1"), std::string::npos) << e.what();
        EXPECT_FALSE(e.Defekt());
    }
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    EXPECT_EQ(v.Datenbank().Zahl("PRAGMA user_version", ""), SchemaVersion);
    EXPECT_EQ(v.Anzahl(), 1);
    EXPECT_EQ(v.Akte(7), json);
    EXPECT_EQ(v.Namen(false), std::vector<std::string>{"Anna"});
    EXPECT_EQ(v.Uebersicht("Anna", false).Ausgewertet, 0);
    EXPECT_EQ(v.Unausgewertet(10), std::vector<std::int64_t>{7});

    v.Auswerten(7, Endspieltabelle());
    EXPECT_TRUE(v.Unausgewertet(10).empty());
    const auto zahlen = Zahlen(p, Endspieltabelle());
    const TUebersicht u = v.Uebersicht("Anna", false);
    EXPECT_EQ(u.Ausgewertet, 1);
    EXPECT_DOUBLE_EQ(u.FehlerJePartie, zahlen[0]->Fehler);
    EXPECT_DOUBLE_EQ(u.GlueckJePartie, zahlen[0]->Glueck);
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA foreign_key_check"), "");
}

// A file of version 2 with analysed games: the seats are made anew so that
// a computer "sieger" can sit there; every seat, every row's costs and the
// sums per player stay, and the triggers go on keeping them.
TEST_F(Verlauf, MigrationVonVersion2FuerSieger) {
    const char* sitze = "SELECT group_concat(partie || ' ' || platz || ' ' || name || ' ' || art "
                        "|| ' ' || endstand || ' ' || bonus || ' ' || auswertung || ' ' || "
                        "ifnull(fehler, '-') || ' ' || ifnull(grob, '-'), ';') FROM "
                        "(SELECT * FROM sitz ORDER BY partie, platz)";
    const char* summen = "SELECT group_concat(name || ' ' || art || ' ' || zeile || ' ' || kosten "
                         "|| ' ' || entscheidungen, ';') FROM (SELECT * FROM spielerzeilen "
                         "ORDER BY name, art, zeile)";
    std::string vorherSitze, vorherSummen;
    {
        TDatenbank db(Datei, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Einrichten(db, 0, 2);
        db.Ausfuehren("PRAGMA foreign_keys = ON", "");
        for (int id : {7, 8}) {
            const std::string i = std::to_string(id);
            db.Ausfuehren(("INSERT INTO partie VALUES (" + i + ", '2026-01-02 03:04:05', 'x" + i +
                           "', 0); INSERT INTO akte VALUES (" + i +
                           ", x'00'); INSERT INTO sitz VALUES (" + i +
                           ", 1, 'Anna', 'mensch', 250, 0, 1, 3.5, -1.25, 40, 2, 1, 0), (" + i +
                           ", 2, 'Comp. stark', 'stark', 390, 1, 0, NULL, NULL, NULL, NULL, "
                           "NULL, NULL); INSERT INTO zeilenkosten VALUES (" +
                           i + ", 1, 5, 1.5, 3), (" + i + ", 1, 19, 2, 4)")
                              .c_str(),
                          "");
        }
        vorherSitze = Antwort(db, sitze);
        vorherSummen = Antwort(db, summen);
        ASSERT_EQ(vorherSummen, "Anna mensch 5 3.0 6;Anna mensch 19 4.0 8");
    }
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    EXPECT_EQ(v.Datenbank().Zahl("PRAGMA user_version", ""), SchemaVersion);
    EXPECT_EQ(v.Datenbank().Zahl("PRAGMA foreign_keys", ""), 1);
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA foreign_key_check"), "");
    EXPECT_EQ(Antwort(v.Datenbank(), sitze), vorherSitze);
    EXPECT_EQ(Antwort(v.Datenbank(), summen), vorherSummen);
    EXPECT_EQ(v.Datenbank().Zahl("SELECT count(*) FROM zeilenkosten", ""), 4);

    // a game against Sieger is kept with its kind, its costs summed
    const strategie::TPartie p = Partie(5, {{1, "Anna", strategie::TSpielerArt::Mensch},
                                            {2, "Comp. Sieger", strategie::TSpielerArt::Sieger}});
    ASSERT_GT(v.Hinzufuegen(Neu(p, 1, false, true)), 0);
    EXPECT_EQ(Antwort(v.Datenbank(), "SELECT art FROM sitz WHERE name = 'Comp. Sieger'"), "sieger");
    EXPECT_EQ(v.Namen(true), (std::vector<std::string>{"Anna", "Comp. Sieger", "Comp. stark"}));
    PruefenZeilen(v, "Anna");
    // a game gone takes its costs from the sums (the seats' trigger)
    v.Datenbank().Ausfuehren("DELETE FROM partie WHERE id = 7", "");
    EXPECT_EQ(v.Datenbank().Zahl("SELECT count(*) FROM zeilenkosten WHERE partie = 7", ""), 0);
    PruefenZeilen(v, "Anna");
    EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA foreign_key_check"), "");
}

// The same record twice, from the game and from an imported file: kept once.
TEST_F(Verlauf, JedePartieEinmal) {
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    const strategie::TPartie p = Partie(2, AnnaGegenComputer);
    EXPECT_GT(v.Hinzufuegen(Neu(p, 0)), 0);
    EXPECT_EQ(v.Hinzufuegen(Neu(p, 5, false, true)), 0);
    EXPECT_EQ(v.Anzahl(), 1);
    EXPECT_EQ(v.Partien("Anna", false).size(), 1u);
    EXPECT_GT(v.Hinzufuegen(Neu(Partie(3, AnnaGegenComputer), 6)), 0);
    EXPECT_EQ(v.Anzahl(), 2);
}

TEST_F(Verlauf, Pruefsumme) {
    EXPECT_EQ(Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // 56 and 64 bytes: the length goes into a block of its own
    EXPECT_EQ(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// 25 finished games and one broken off: the summary against the records.
TEST_F(Verlauf, UebersichtEinesSpielers) {
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    std::vector<int> summen;
    int bonus = 0;
    double fehler = 0, glueck = 0, kosten = 0;
    int entscheidungen = 0;
    std::array<double, 23> zeilen{};
    std::array<int, 23> zaehler{};
    for (int i = 0; i < 25; ++i) {
        const TNeuePartie n =
            Neu(Partie(100 + static_cast<std::uint64_t>(i), AnnaGegenComputer), i, false, true);
        ASSERT_GT(v.Hinzufuegen(n), 0);
        summen.push_back(strategie::Endstand(n.Partie, 1));
        int oben = 0;
        for (const auto& z : n.Partie.Zuege)
            oben += z.Platz == 1 && IstOben(z.Slot) ? z.Punkte : 0;
        bonus += oben >= 84;
        const TZahlen& a = *n.Zahlen[0];
        fehler += a.Fehler;
        glueck += a.Glueck;
        entscheidungen += a.Entscheidungen;
        for (std::size_t s = 0; s < 23; ++s) {
            zeilen[s] += a.Kosten[s];
            zaehler[s] += a.Zaehler[s];
            kosten += a.Kosten[s];
        }
        // every decision of a finished game leads to a row
        EXPECT_NEAR(std::accumulate(a.Kosten.begin(), a.Kosten.end(), 0.0), a.Fehler, 1e-9);
        EXPECT_EQ(std::accumulate(a.Zaehler.begin(), a.Zaehler.end(), 0), a.Entscheidungen);
    }
    ASSERT_GT(v.Hinzufuegen(Neu(Partie(999, AnnaGegenComputer, 7), 30, true, true)), 0);

    EXPECT_EQ(v.Namen(false), std::vector<std::string>{"Anna"});
    EXPECT_EQ(v.Namen(true), (std::vector<std::string>{"Anna", "Comp. leicht"}));
    const TUebersicht u = v.Uebersicht("Anna", false);
    EXPECT_EQ(u.Partien, 25);
    EXPECT_EQ(u.Abgebrochen, 1);
    EXPECT_DOUBLE_EQ(u.Mittel, std::accumulate(summen.begin(), summen.end(), 0.0) / 25);
    EXPECT_EQ(u.Bestes, *std::max_element(summen.begin(), summen.end()));
    EXPECT_EQ(u.Letzte, 20);
    EXPECT_DOUBLE_EQ(u.MittelLetzte, std::accumulate(summen.begin() + 5, summen.end(), 0.0) / 20);
    EXPECT_EQ(u.MitBonus, bonus);
    EXPECT_EQ(u.Ausgewertet, 25);
    EXPECT_NEAR(u.FehlerJePartie, fehler / 25, 1e-9);
    EXPECT_NEAR(u.GlueckJePartie, glueck / 25, 1e-9);
    // the rows count the broken-off game's decisions too
    ASSERT_FALSE(u.Zeilen.empty());
    EXPECT_GT(u.VerlustJeEntscheidung, 0);
    for (std::size_t i = 1; i < u.Zeilen.size(); ++i)
        EXPECT_GE(u.Zeilen[i - 1].Mittel, u.Zeilen[i].Mittel);
    for (const TZeilenkosten& z : u.Zeilen)
        EXPECT_GE(z.Entscheidungen, zaehler[static_cast<std::size_t>(z.Slot)]);
    EXPECT_EQ(v.Uebersicht("Anna", true).Partien, 25);
    EXPECT_EQ(v.Uebersicht("Comp. leicht", false).Partien, 0);
    EXPECT_EQ(v.Uebersicht("Comp. leicht", true).Partien, 25);

    const std::vector<TPartiezeile> liste = v.Partien("Anna", false);
    ASSERT_EQ(liste.size(), 26u);
    EXPECT_EQ(liste.front().Zeit, "2026-12-14 10:00:00");
    EXPECT_TRUE(liste.back().Abgebrochen);
    EXPECT_EQ(liste[3].Endstand, summen[3]);
    EXPECT_EQ(liste[3].Gegner, "Comp. leicht");
    EXPECT_TRUE(liste[3].Ausgewertet);
    (void)kosten;
    (void)entscheidungen;

    // the rows' sums follow a game analysed again and a game taken out
    PruefenZeilen(v, "Anna");
    PruefenZeilen(v, "Comp. leicht");
    v.Auswerten(liste[3].Id, Endspieltabelle());
    PruefenZeilen(v, "Anna");
    TAnweisung weg(v.Datenbank(), "DELETE FROM partie WHERE id = ?1");
    weg.Binden(1, liste[4].Id).Ausfuehren();
    PruefenZeilen(v, "Anna");
    PruefenZeilen(v, "Comp. leicht");
    EXPECT_EQ(v.Uebersicht("Anna", false).Partien, 24);
}

// A name at two seats of one game: one game, two results.
TEST_F(Verlauf, EinNameAufZweiSitzen) {
    TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
    const std::vector<strategie::TTeilnehmer> zweimal = {
        {1, "Anna", strategie::TSpielerArt::Mensch}, {2, "Anna", strategie::TSpielerArt::Mensch}};
    const TNeuePartie n = Neu(Partie(61, zweimal), 1);
    ASSERT_GT(v.Hinzufuegen(n), 0);
    ASSERT_GT(v.Hinzufuegen(Neu(Partie(62, zweimal, 6), 2, true)), 0);
    const TUebersicht u = v.Uebersicht("Anna", false);
    EXPECT_EQ(u.Partien, 1);
    EXPECT_EQ(u.Abgebrochen, 1);
    EXPECT_EQ(u.Ergebnisse, 2);
    EXPECT_DOUBLE_EQ(u.Mittel,
                     (strategie::Endstand(n.Partie, 1) + strategie::Endstand(n.Partie, 2)) / 2.0);
    EXPECT_LE(u.MitBonus, u.Ergebnisse);
}

// One damaged record is that game's fault: reading it names the game, its
// analysis is given up, and the file stays with every game.
TEST_F(Verlauf, BeschaedigteAkte) {
    TVerlaufsdatei d(Datei);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(d.Mit(
            [&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(40 + i, AnnaGegenComputer), i)); }, ""));
    d.Verlauf()->Datenbank().Ausfuehren("UPDATE akte SET daten = x'789c00' WHERE partie = 2", "");
    try {
        (void)d.Verlauf()->Akte(2);
        ADD_FAILURE() << "a damaged record was read";
    } catch (const TAktenFehler& e) {
        EXPECT_NE(std::string(e.what()).find("Partie 2 "), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW((void)d.Verlauf()->Akte(3));
    // the analysis in the background goes through every game
    EXPECT_TRUE(d.Mit(
        [](TVerlauf& v) {
            for (const std::int64_t id : v.Unausgewertet(10))
                v.Auswerten(id, Endspieltabelle());
        },
        ""));
    EXPECT_TRUE(d.Hinweise().empty());
    EXPECT_TRUE(d.Verlauf()->Unausgewertet(10).empty());
    EXPECT_EQ(
        d.Verlauf()->Datenbank().Zahl("SELECT min(auswertung) FROM sitz WHERE partie = 2", ""), 2);
    d.Schliessen();
    PruefenGanz(Datei, 5);
    for (const auto& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find("defekt"), std::string::npos);
}

// Files the history must leave alone: a history of a newer Knobix (in a
// rollback journal) stays as it is, byte for byte, under its name; another
// program's database, whatever its version number, is moved aside byte for
// byte and named as what it is.
TEST_F(Verlauf, NeuereUndFremdeDateien) {
    struct TFall {
        const char* name;
        int schema; // Knobix's schema up to this version first, or none
        const char* sql;
        bool beiseite;
        const char* hinweis;
    };
    const std::vector<TFall> faelle = {
        {"neuere Version", SchemaVersion, "PRAGMA user_version = 99", false,
         "neueren Version von Knobix (Format 99)"},
        {"fremd, Version 7", 0, "CREATE TABLE kunden (name TEXT); PRAGMA user_version = 7", true,
         "anderen Programms"},
        {"fremd, Tabelle partie", 0, "CREATE TABLE partie (x); PRAGMA user_version = 2", true,
         "anderen Programms"},
    };
    for (std::size_t f = 0; f < faelle.size(); ++f) {
        SCOPED_TRACE(faelle[f].name);
        const std::string ordner = "art" + std::to_string(f);
        fs::create_directory(ordner);
        const std::string pfad = ordner + "/" + Datei;
        {
            TDatenbank db(pfad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (faelle[f].schema > 0)
                Einrichten(db, 0, faelle[f].schema);
            db.Ausfuehren(faelle[f].sql, "");
        }
        const std::string vorher = Inhalt(pfad);
        TVerlaufsdatei d(pfad);
        const bool ok =
            d.Mit([&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(8, AnnaGegenComputer), 1)); }, "");
        EXPECT_EQ(ok, faelle[f].beiseite);
        const std::string beiseite = pfad + ".defekt-" + Heute();
        EXPECT_TRUE(Inhalt(faelle[f].beiseite ? beiseite : pfad) == vorher);
        EXPECT_EQ(fs::exists(beiseite), faelle[f].beiseite);
        const auto hinweise = d.Hinweise();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(faelle[f].hinweis), std::string::npos) << hinweise[0];
        if (faelle[f].beiseite) {
            EXPECT_EQ(hinweise[0].find("Format"), std::string::npos) << hinweise[0];
            EXPECT_EQ(hinweise[0].find("SQLite"), std::string::npos) << hinweise[0];
        }
    }
}

// Copies of the game (processes) keep their first games at the same moment,
// in a new profile and in a file of version 1 that each of them migrates:
// every game is kept, and none of them has anything to tell.
TEST_F(Verlauf, ZweiProzesseZugleich) {
    constexpr int Kinder = 3;
    for (int runde = 0; runde < 16; ++runde) {
        SCOPED_TRACE("Runde " + std::to_string(runde));
        const std::string pfad = "runde" + std::to_string(runde) + "/" + Datei;
        fs::create_directory("runde" + std::to_string(runde));
        if (runde % 2 == 1) {
            TDatenbank db(pfad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            Einrichten(db, 0, 1);
        }
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        std::vector<pid_t> kinder;
        for (int k = 0; k < Kinder; ++k) {
            const pid_t kind = ::fork();
            ASSERT_GE(kind, 0);
            if (kind == 0) {
                ::close(rohr[1]);
                const TNeuePartie n =
                    Neu(Partie(static_cast<std::uint64_t>(runde * 10 + k), AnnaGegenComputer), k);
                char c = 0;
                (void)!::read(rohr[0], &c, 1); // all at once: when the pipe closes
                // each waits for the others as long as they take under any
                // load: what counts is that none fails or finds a wrong file
                TVerlaufsdatei d(pfad, 120000);
                const bool ok = d.Mit([&](TVerlauf& v) { v.Hinzufuegen(n); }, "");
                ::_exit(ok && d.Hinweise().empty() ? 0 : 1);
            }
            kinder.push_back(kind);
        }
        ::close(rohr[0]);
        ::close(rohr[1]);
        for (const pid_t kind : kinder) {
            int status = 0;
            ::waitpid(kind, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        PruefenGanz(pfad, Kinder);
    }
}

// A process writing games in a loop is killed at some moment: the file
// opens whole with every game it had committed, again and again.
TEST_F(Verlauf, KillMittenImSchreiben) {
    std::int64_t bisher = 0;
    for (int runde = 0; runde < 6; ++runde) {
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::close(rohr[0]);
            TVerlaufsdatei d(Datei);
            for (std::uint64_t i = 0;; ++i) {
                const TNeuePartie n =
                    Neu(Partie(static_cast<std::uint64_t>(runde) * 100000 + i, AnnaGegenComputer),
                        static_cast<int>(i % 600));
                d.Mit([&](TVerlauf& v) { v.Hinzufuegen(n); }, "");
                const char eins = 1;
                if (::write(rohr[1], &eins, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(rohr[1]);
        // the first round is killed while the file is made; the others
        // after a few games, in the middle of whatever the child does
        char c = 0;
        for (int i = 0; runde > 0 && i < 3 * runde; ++i)
            ASSERT_EQ(::read(rohr[0], &c, 1), 1);
        ::usleep(static_cast<useconds_t>(runde * 1700));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        ::close(rohr[0]);

        TVerlauf v(Datei, TVerlauf::TModus::Schreiben);
        EXPECT_EQ(Antwort(v.Datenbank(), "PRAGMA integrity_check"), "ok") << "Runde " << runde;
        const std::int64_t jetzt = v.Anzahl();
        EXPECT_GE(jetzt, bisher + (runde > 0 ? 3 * runde : 0)) << "Runde " << runde;
        bisher = jetzt;
    }
}

// Writes that fail as on a full disk: the game is not kept, the file stays
// whole with the games before, the player is told once, and once there is
// room again the next game is kept.
TEST_F(Verlauf, VolleFestplatte) {
    TVerlaufsdatei d(Datei);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(d.Mit(
            [&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(10 + i, AnnaGegenComputer), i)); }, ""));
    {
        TDateigrenze grenze(1024);
        ASSERT_TRUE(grenze.Gesetzt());
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(d.Mit(
                [&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(20 + i, AnnaGegenComputer), 9)); },
                "Die Partie konnte nicht gespeichert werden"));
    }
    const std::vector<std::string> hinweise = d.Hinweise();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Der Verlauf bleibt, wie er war"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(
        d.Mit([&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(30, AnnaGegenComputer), 10)); }, ""));
    d.Schliessen();
    PruefenGanz(Datei, 4);
    for (const auto& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find("defekt"), std::string::npos);
}

// A folder the player cannot write: no history, told once as the folder's
// fault (whatever errno SQLite's read-only try left), nothing made.
// As root, the check runs in a child that gives up its rights.
TEST_F(Verlauf, OrdnerNurLesbar) {
    // the folder above the data folder, or the data folder itself
    fs::create_directory("nurlesbar");
    fs::create_directories("datenordner/knobix");
    ::chmod(".", 0755);
    ::chmod("nurlesbar", 0555);
    ::chmod("datenordner/knobix", 0555);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        bool ok = true;
        for (const char* pfad :
             {"nurlesbar/knobix/verlauf.sqlite", "datenordner/knobix/verlauf.sqlite"}) {
            TVerlaufsdatei d(fs::absolute(pfad).string());
            ok = ok && d.Verlauf() == nullptr;
            ok = ok && !d.Mit([](TVerlauf&) {}, "");
            const auto hinweise = d.Hinweise();
            ok = ok && hinweise.size() == 1 &&
                 hinweise[0].find("ohne Verlauf weiter") != std::string::npos &&
                 hinweise[0].find("Ordner „") != std::string::npos &&
                 hinweise[0].find("keine Berechtigung") != std::string::npos &&
                 hinweise[0].find("gibt es nicht") == std::string::npos;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ::chmod("nurlesbar", 0755);
    ::chmod("datenordner/knobix", 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists("nurlesbar/knobix"));
    EXPECT_TRUE(fs::is_empty("datenordner/knobix"));
}

// A damaged file is moved aside with its companions, whole, and a new
// history begins; a second one on the same day gets "-2".
TEST_F(Verlauf, BeschaedigteDatei) {
    // a real history whose pages after the first are overwritten
    std::string zerstoert;
    {
        TVerlauf v("echt.sqlite", TVerlauf::TModus::Schreiben);
        for (int i = 0; i < 20; ++i)
            v.Hinzufuegen(Neu(Partie(static_cast<std::uint64_t>(i), AnnaGegenComputer), i));
    }
    zerstoert = Inhalt("echt.sqlite");
    for (std::size_t i = 4096; i < zerstoert.size(); ++i)
        zerstoert[i] = static_cast<char>(i * 7919 % 251);
    std::string fremd;
    {
        TDatenbank db("fremd.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.Ausfuehren("CREATE TABLE kunden (name TEXT)", "");
    }
    fremd = Inhalt("fremd.sqlite");

    struct TFall {
        const char* name;
        std::string inhalt, wal;
    };
    const std::vector<TFall> faelle = {
        {"Müll", std::string(70000, 'x'), ""},
        {"Müll mit Journal", std::string(5000, '\x01'), std::string(9000, '\x02')},
        {"zerstörte Seiten", zerstoert, ""},
        {"fremde Datenbank", fremd, ""},
    };
    for (std::size_t f = 0; f < faelle.size(); ++f) {
        SCOPED_TRACE(faelle[f].name);
        const std::string ordner = "fall" + std::to_string(f);
        fs::create_directory(ordner);
        const std::string pfad = ordner + "/" + Datei;
        for (int mal = 1; mal <= 2; ++mal) {
            Schreiben(pfad, faelle[f].inhalt);
            if (!faelle[f].wal.empty())
                Schreiben(pfad + "-wal", faelle[f].wal);
            TVerlaufsdatei d(pfad);
            EXPECT_TRUE(d.Mit(
                [&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(77, AnnaGegenComputer), 1)); }, ""));
            const std::string neu =
                pfad + ".defekt-" + Heute() + (mal == 1 ? "" : "-" + std::to_string(mal));
            EXPECT_TRUE(Inhalt(neu) == faelle[f].inhalt) << "moved aside: " << neu;
            if (!faelle[f].wal.empty()) {
                EXPECT_TRUE(Inhalt(neu + "-wal") == faelle[f].wal) << "its journal";
            }
            const auto hinweise = d.Hinweise();
            ASSERT_EQ(hinweise.size(), 1u);
            EXPECT_NE(hinweise[0].find("beiseitegelegt"), std::string::npos) << hinweise[0];
            d.Schliessen();
            PruefenGanz(pfad, 1);
            fs::remove(pfad);
        }
    }
}

// Hostile things under the file's name or a companion's: none is opened,
// each is moved aside, and the history begins anew beside it.
TEST_F(Verlauf, FeindlicheDateien) {
    struct TFall {
        const char* name;
        const char* endung; // "" the file itself, or a companion
        std::function<void(const std::string&)> machen;
    };
    const std::vector<TFall> faelle = {
        {"Ordner", "", [](const std::string& p) { fs::create_directory(p); }},
        {"FIFO", "", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"Verweis auf /dev/zero", "",
         [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"riesig", "",
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
             EXPECT_EQ(::ftruncate(fd, off_t{1} << 34), 0);
             ::close(fd);
         }},
        {"FIFO als -wal", "-wal", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"Ordner als -shm", "-shm", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (std::size_t f = 0; f < faelle.size(); ++f) {
        SCOPED_TRACE(faelle[f].name);
        const std::string ordner = "feind" + std::to_string(f);
        fs::create_directory(ordner);
        const std::string pfad = ordner + "/" + Datei;
        faelle[f].machen(pfad + faelle[f].endung);
        TVerlaufsdatei d(pfad);
        EXPECT_TRUE(
            d.Mit([&](TVerlauf& v) { v.Hinzufuegen(Neu(Partie(5, AnnaGegenComputer), 1)); }, ""));
        EXPECT_TRUE(fs::exists(fs::symlink_status(pfad + ".defekt-" + Heute() + faelle[f].endung)));
        EXPECT_EQ(d.Hinweise().size(), 1u);
        d.Schliessen();
        PruefenGanz(pfad, 1);
    }
}

// knobix-analyse verlauf: each player's summary, read-only (the file stays
// as it is, damaged or not); the default file in XDG_DATA_HOME.
TEST_F(Verlauf, Befehl) {
    fs::create_directories("daten/knobix");
    const std::string pfad = "daten/knobix/verlauf.sqlite";
    {
        TVerlauf v(pfad, TVerlauf::TModus::Schreiben);
        v.Hinzufuegen(Neu(Partie(1, AnnaGegenComputer), 1, false, true));
        v.Hinzufuegen(Neu(Partie(2, AnnaGegenComputer), 2, false, true));
        v.Hinzufuegen(Neu(Partie(3, AnnaGegenComputer, 9), 3, true, true));
    }
    const std::string vorher = Inhalt(pfad);
    ::mkfifo("fifo.sqlite", 0644);
    Schreiben("muell.sqlite", std::string(5000, 'x'));
    ::setenv("XDG_DATA_HOME", (fs::current_path() / "daten").c_str(), 1);

    struct TFall {
        std::vector<std::string> argumente;
        int status;
        std::vector<std::string> aus, nichtAus;
        const char* fehler;
    };
    const std::vector<TFall> faelle = {
        {{pfad},
         0,
         {"Anna\n  Partien: 2 beendet, 1 abgebrochen\n", "optimales Spiel: 72.1 %",
          "Fehler je Partie: ", "Teuerste Zeilen", "„"},
         {"Comp. leicht"},
         ""},
        {{}, 0, {"Anna\n"}, {"Comp. leicht"}, ""},
        {{"--mit-computern", pfad}, 0, {"Anna\n", "Comp. leicht\n"}, {}, ""},
        {{"fehlt.sqlite"}, 1, {}, {}, "gibt es nicht"},
        {{"fifo.sqlite"}, 1, {}, {}, "keine gewöhnliche Datei"},
        {{"muell.sqlite"}, 1, {}, {}, "keine Datenbank"},
        {{pfad, "--quatsch"}, 2, {}, {}, "Unverständliche Angabe"},
        {{pfad, pfad}, 2, {}, {}, "Unverständliche Angabe"},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.argumente.empty() ? std::string("(Standard)") : f.argumente.back());
        std::ostringstream aus, fehler;
        EXPECT_EQ(Befehl(f.argumente, aus, fehler), f.status) << fehler.str();
        for (const std::string& t : f.aus)
            EXPECT_NE(aus.str().find(t), std::string::npos) << t << " in\n" << aus.str();
        for (const std::string& t : f.nichtAus)
            EXPECT_EQ(aus.str().find(t), std::string::npos) << t << " in\n" << aus.str();
        EXPECT_NE(fehler.str().find(f.fehler), std::string::npos) << fehler.str();
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(Inhalt(pfad) == vorher);
    EXPECT_EQ(Inhalt("muell.sqlite"), std::string(5000, 'x'));
    EXPECT_FALSE(fs::exists("muell.sqlite.defekt-" + Heute()));
}
