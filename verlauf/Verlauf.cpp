#include "Verlauf.h"

#include "Auswertung.h"
#include "Pruefsumme.h"
#include "regeln.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace verlauf {

namespace {

// The schema, step by step: Schritte[v] brings version v to v + 1. A step
// once released is never changed; a change is a new step.
constexpr std::array<const char*, SchemaVersion> Schritte = {
    // 0 -> 1: games, records, seats
    R"(
    CREATE TABLE partie (
        id INTEGER PRIMARY KEY,
        zeit TEXT NOT NULL,
        pruefsumme TEXT NOT NULL UNIQUE,
        abgebrochen INTEGER NOT NULL CHECK (abgebrochen IN (0, 1))
    );
    CREATE TABLE akte (
        partie INTEGER PRIMARY KEY REFERENCES partie (id) ON DELETE CASCADE,
        daten BLOB NOT NULL
    );
    CREATE TABLE sitz (
        partie INTEGER NOT NULL REFERENCES partie (id) ON DELETE CASCADE,
        platz INTEGER NOT NULL CHECK (platz BETWEEN 1 AND 4),
        name TEXT NOT NULL,
        art TEXT NOT NULL CHECK (art IN ('mensch', 'leicht', 'mittel', 'stark')),
        endstand INTEGER NOT NULL,
        bonus INTEGER NOT NULL CHECK (bonus IN (0, 1)),
        PRIMARY KEY (partie, platz)
    ) WITHOUT ROWID;
    CREATE INDEX sitz_name ON sitz (name, art);
    )",
    // 1 -> 2: the figures of the analysis, and the costs by row
    R"(
    ALTER TABLE sitz ADD COLUMN auswertung INTEGER NOT NULL DEFAULT 0
        CHECK (auswertung IN (0, 1, 2));
    ALTER TABLE sitz ADD COLUMN fehler REAL;
    ALTER TABLE sitz ADD COLUMN glueck REAL;
    ALTER TABLE sitz ADD COLUMN entscheidungen INTEGER;
    ALTER TABLE sitz ADD COLUMN ungenau INTEGER;
    ALTER TABLE sitz ADD COLUMN fehlerzahl INTEGER;
    ALTER TABLE sitz ADD COLUMN grob INTEGER;
    CREATE INDEX sitz_offen ON sitz (partie) WHERE auswertung = 0;
    CREATE TABLE zeilenkosten (
        partie INTEGER NOT NULL,
        platz INTEGER NOT NULL,
        zeile INTEGER NOT NULL CHECK (zeile BETWEEN 1 AND 22),
        kosten REAL NOT NULL,
        entscheidungen INTEGER NOT NULL,
        PRIMARY KEY (partie, platz, zeile),
        FOREIGN KEY (partie, platz) REFERENCES sitz (partie, platz) ON DELETE CASCADE
    ) WITHOUT ROWID;
    CREATE TABLE spielerzeilen (
        name TEXT NOT NULL,
        art TEXT NOT NULL,
        zeile INTEGER NOT NULL,
        kosten REAL NOT NULL,
        entscheidungen INTEGER NOT NULL,
        PRIMARY KEY (name, art, zeile)
    ) WITHOUT ROWID;
    CREATE TRIGGER zeilenkosten_dazu AFTER INSERT ON zeilenkosten BEGIN
        INSERT INTO spielerzeilen (name, art, zeile, kosten, entscheidungen)
            SELECT name, art, NEW.zeile, NEW.kosten, NEW.entscheidungen FROM sitz
            WHERE partie = NEW.partie AND platz = NEW.platz
            ON CONFLICT (name, art, zeile) DO UPDATE SET
                kosten = kosten + excluded.kosten,
                entscheidungen = entscheidungen + excluded.entscheidungen;
    END;
    CREATE TRIGGER zeilenkosten_weg AFTER DELETE ON zeilenkosten BEGIN
        UPDATE spielerzeilen SET kosten = kosten - OLD.kosten,
                                 entscheidungen = entscheidungen - OLD.entscheidungen
            WHERE zeile = OLD.zeile AND (name, art) =
                (SELECT name, art FROM sitz WHERE partie = OLD.partie AND platz = OLD.platz);
    END;
    CREATE TRIGGER sitz_weg BEFORE DELETE ON sitz BEGIN
        DELETE FROM zeilenkosten WHERE partie = OLD.partie AND platz = OLD.platz;
    END;
    )",
    // 2 -> 3: the computer "sieger" as a kind of seat. SQLite changes no
    // CHECK in place: the table sitz is made anew, with its indexes and the
    // triggers that name it (foreign keys are off meanwhile, Einrichten)
    R"(
    CREATE TABLE sitz_neu (
        partie INTEGER NOT NULL REFERENCES partie (id) ON DELETE CASCADE,
        platz INTEGER NOT NULL CHECK (platz BETWEEN 1 AND 4),
        name TEXT NOT NULL,
        art TEXT NOT NULL CHECK (art IN ('mensch', 'leicht', 'mittel', 'stark', 'sieger')),
        endstand INTEGER NOT NULL,
        bonus INTEGER NOT NULL CHECK (bonus IN (0, 1)),
        auswertung INTEGER NOT NULL DEFAULT 0 CHECK (auswertung IN (0, 1, 2)),
        fehler REAL,
        glueck REAL,
        entscheidungen INTEGER,
        ungenau INTEGER,
        fehlerzahl INTEGER,
        grob INTEGER,
        PRIMARY KEY (partie, platz)
    ) WITHOUT ROWID;
    INSERT INTO sitz_neu (partie, platz, name, art, endstand, bonus, auswertung, fehler, glueck,
                          entscheidungen, ungenau, fehlerzahl, grob)
        SELECT partie, platz, name, art, endstand, bonus, auswertung, fehler, glueck,
               entscheidungen, ungenau, fehlerzahl, grob FROM sitz;
    DROP TRIGGER zeilenkosten_dazu;
    DROP TRIGGER zeilenkosten_weg;
    DROP TABLE sitz;
    ALTER TABLE sitz_neu RENAME TO sitz;
    CREATE INDEX sitz_name ON sitz (name, art);
    CREATE INDEX sitz_offen ON sitz (partie) WHERE auswertung = 0;
    CREATE TRIGGER zeilenkosten_dazu AFTER INSERT ON zeilenkosten BEGIN
        INSERT INTO spielerzeilen (name, art, zeile, kosten, entscheidungen)
            SELECT name, art, NEW.zeile, NEW.kosten, NEW.entscheidungen FROM sitz
            WHERE partie = NEW.partie AND platz = NEW.platz
            ON CONFLICT (name, art, zeile) DO UPDATE SET
                kosten = kosten + excluded.kosten,
                entscheidungen = entscheidungen + excluded.entscheidungen;
    END;
    CREATE TRIGGER zeilenkosten_weg AFTER DELETE ON zeilenkosten BEGIN
        UPDATE spielerzeilen SET kosten = kosten - OLD.kosten,
                                 entscheidungen = entscheidungen - OLD.entscheidungen
            WHERE zeile = OLD.zeile AND (name, art) =
                (SELECT name, art FROM sitz WHERE partie = OLD.partie AND platz = OLD.platz);
    END;
    CREATE TRIGGER sitz_weg BEFORE DELETE ON sitz BEGIN
        DELETE FROM zeilenkosten WHERE partie = OLD.partie AND platz = OLD.platz;
    END;
    )",
};

constexpr int KeinSqlite = 0; // a failure that is none of SQLite's

} // namespace

std::string Packen(const std::string& text) {
    uLongf laenge = compressBound(static_cast<uLong>(text.size()));
    std::string gepackt(laenge, '\0');
    if (compress2(reinterpret_cast<Bytef*>(gepackt.data()), &laenge,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw TVerlaufFehler("Die Aufzeichnung lässt sich nicht packen.", KeinSqlite);
    gepackt.resize(laenge);
    return gepackt;
}

std::string Entpacken(const std::string& gepackt) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw TVerlaufFehler("Entpacken: nicht genug Arbeitsspeicher", SQLITE_NOMEM);
    std::string text(std::min<std::size_t>(gepackt.size() * 8 + 1024, strategie::PartieGroesse),
                     '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.data()));
    z.avail_in = static_cast<uInt>(gepackt.size());
    int code = Z_OK;
    while (code == Z_OK) {
        if (z.total_out == text.size()) {
            if (text.size() >= strategie::PartieGroesse)
                break;
            text.resize(std::min(text.size() * 2, strategie::PartieGroesse));
        }
        z.next_out = reinterpret_cast<Bytef*>(text.data() + z.total_out);
        z.avail_out = static_cast<uInt>(text.size() - z.total_out);
        code = inflate(&z, Z_NO_FLUSH);
    }
    text.resize(z.total_out);
    inflateEnd(&z);
    if (code != Z_STREAM_END)
        throw TAktenFehler("Die Aufzeichnung einer Partie ist beschädigt.");
    return text;
}

namespace {

bool MitBonus(const strategie::TPartie& partie, int platz) {
    int oben = 0;
    for (const strategie::TPartieZug& z : partie.Zuege)
        if (z.Platz == platz && IstOben(z.Slot))
            oben += z.Punkte;
    return oben >= BonusGrenze;
}

} // namespace

// ------------------------------------------------------------ figures

std::vector<std::optional<TZahlen>> Zahlen(const strategie::TPartie& partie,
                                           const strategie::TWertTabelle& tabelle) {
    const strategie::TAuswertung a = strategie::AuswertenPartie(partie, tabelle);
    std::vector<std::optional<TZahlen>> alle;
    for (const strategie::TSpielerAuswertung& s : a.Spieler) {
        if (!s.Ausgewertet) {
            alle.emplace_back();
            continue;
        }
        TZahlen z;
        z.Fehler = s.Fehler;
        z.Glueck = s.Glueck;
        for (std::size_t u = 1; u < s.Anzahl.size(); ++u)
            z.Anzahl[u - 1] = s.Anzahl[u];
        for (const strategie::TEntscheidung& e : s.Entscheidungen) {
            if (e.Offen)
                continue;
            ++z.Entscheidungen;
            // a keep decision belongs to the row its turn ended in
            const int slot = e.Gewaehlt.Buchen ? e.Gewaehlt.Slot : partie.Zuege[e.Zug].Slot;
            if (slot < 1 || slot >= static_cast<int>(z.Kosten.size()))
                continue;
            z.Kosten[static_cast<std::size_t>(slot)] += e.Kosten;
            ++z.Zaehler[static_cast<std::size_t>(slot)];
        }
        alle.push_back(z);
    }
    return alle;
}

std::string Zeitstempel(std::time_t zeit) {
    std::tm t{};
    localtime_r(&zeit, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

// ------------------------------------------------------------ the schema

namespace {

void Gehen(const TDatenbank& db, int von, int bis) {
    for (int v = von; v < bis; ++v)
        db.Ausfuehren(Schritte[static_cast<std::size_t>(v)], "Anlegen der Tabellen");
    // PRAGMA takes no bound values; the number is the program's own
    const std::string version = "PRAGMA user_version = " + std::to_string(bis);
    db.Ausfuehren(version.c_str(), "Anlegen der Tabellen");
}

// The schema version of the file once it is known to be empty or Knobix's
// own history of a version this program handles; reads, writes nothing. The
// version and the tables are read in one statement, so from one state of the
// file: another process may make the tables between two reads.
int GepruefteVersion(const TDatenbank& db) {
    constexpr int Fremd = -1;
    const auto version = static_cast<int>(db.Zahl(
        "SELECT CASE WHEN v = 0 AND alle = 0 THEN 0 WHEN v <= 0 OR eigene <> 3 THEN -1 ELSE v END "
        "FROM (SELECT (SELECT user_version FROM pragma_user_version) AS v, "
        "(SELECT count(*) FROM sqlite_master) AS alle, "
        // every version of the history has these three
        "(SELECT count(*) FROM sqlite_master WHERE type = 'table' "
        "AND name IN ('partie', 'akte', 'sitz')) AS eigene)",
        "Öffnen"));
    if (version == Fremd)
        throw TVerlaufFehler("Die Datei ist eine Datenbank eines anderen Programms, keine "
                             "Verlaufsdatei von Knobix.",
                             SQLITE_NOTADB);
    if (version > SchemaVersion)
        throw TVerlaufFehler("Die Datei stammt von einer neueren Version von Knobix (Format " +
                                 std::to_string(version) + ").",
                             KeinSqlite);
    return version;
}

// The file's journal switched to WAL (it stays so in the file). SQLite
// takes the file alone for that without its busy handler when another copy of
// the game reads it just then (a read lock raised to an exclusive one), so a
// busy file is tried again here, within the same wait.
void EinschaltenWal(const TDatenbank& db, int wartezeitMs) {
    constexpr int SchrittMs = 10;
    for (int gewartet = 0;; gewartet += SchrittMs) {
        try {
            db.Ausfuehren("PRAGMA journal_mode = WAL", "Öffnen");
            return;
        } catch (const TVerlaufFehler& e) {
            if ((e.Code() & 0xff) != SQLITE_BUSY || gewartet >= wartezeitMs)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(SchrittMs));
    }
}

} // namespace

void Einrichten(const TDatenbank& db, int von, int bis) {
    TTransaktion t(db);
    Gehen(db, von, bis);
    t.Bestaetigen();
}

TVerlauf::TVerlauf(const std::string& pfad, TModus modus, int wartezeitMs)
    : db_(pfad, modus == TModus::Lesen ? SQLITE_OPEN_READONLY
                                       : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    // another Knobix writing at the same moment is waited for, not for ever
    sqlite3_busy_timeout(db_.Roh(), wartezeitMs);
    // a file the player may not write is opened read-only by SQLite
    if (modus == TModus::Schreiben && sqlite3_db_readonly(db_.Roh(), "main") == 1)
        throw TVerlaufFehler("die Datei ist nur lesbar", SQLITE_READONLY);
    // what the file is, before anything is written to it
    const int version = GepruefteVersion(db_);
    if (modus == TModus::Lesen) {
        if (version < SchemaVersion)
            throw TVerlaufFehler(
                version == 0 ? std::string("Die Datei enthält noch keinen Verlauf.")
                             : "Die Datei hat das ältere Format " + std::to_string(version) +
                                   "; Knobix bringt sie beim nächsten Spiel im Extras-Modus auf "
                                   "den neuen Stand.",
                KeinSqlite);
    } else {
        EinschaltenWal(db_, wartezeitMs);
        db_.Ausfuehren("PRAGMA synchronous = NORMAL", "Öffnen");
        if (version < SchemaVersion)
            Einrichten();
    }
    // a step of the schema makes a table anew: its rows must not be
    // followed by their foreign keys as the old table goes
    db_.Ausfuehren("PRAGMA foreign_keys = ON", "Öffnen");
    db_.Bewahren(false);
}

// The schema brought up to SchemaVersion in one transaction. Its version is
// read again inside it: another process may have made or migrated the file
// since it was first read.
void TVerlauf::Einrichten() {
    TTransaktion t(db_);
    const int version = GepruefteVersion(db_);
    if (version < SchemaVersion)
        Gehen(db_, version, SchemaVersion);
    t.Bestaetigen();
}

// ------------------------------------------------------------ writing

std::int64_t TVerlauf::Hinzufuegen(const TNeuePartie& neu) {
    TTransaktion t(db_);
    const std::int64_t id = Eintragen(neu);
    if (id > 0)
        t.Bestaetigen(); // else nothing was written; the transaction is rolled back
    return id;
}

std::vector<std::int64_t> TVerlauf::Hinzufuegen(const std::vector<TNeuePartie>& neue) {
    TTransaktion t(db_);
    std::vector<std::int64_t> ids;
    for (const TNeuePartie& neu : neue)
        ids.push_back(Eintragen(neu));
    t.Bestaetigen();
    return ids;
}

std::int64_t TVerlauf::Eintragen(const TNeuePartie& neu) {
    const std::string json = strategie::PartieAlsJson(neu.Partie);
    TAnweisung partie(db_, "INSERT OR IGNORE INTO partie (zeit, pruefsumme, abgebrochen) "
                           "VALUES (?1, ?2, ?3)");
    partie.Binden(1, neu.Zeit).Binden(2, Sha256(json)).Binden(3, neu.Abgebrochen ? 1 : 0);
    partie.Ausfuehren();
    if (sqlite3_changes(db_.Roh()) == 0)
        return 0; // kept already
    const std::int64_t id = sqlite3_last_insert_rowid(db_.Roh());
    TAnweisung akte(db_, "INSERT INTO akte (partie, daten) VALUES (?1, ?2)");
    akte.Binden(1, id).BindenBlob(2, Packen(json)).Ausfuehren();
    TAnweisung sitz(db_, "INSERT INTO sitz (partie, platz, name, art, endstand, bonus) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const strategie::TTeilnehmer& s : neu.Partie.Spieler) {
        sitz.Binden(1, id).Binden(2, s.Platz).Binden(3, s.Name);
        sitz.Binden(4, std::string_view(strategie::ArtSchluessel(s.Art)));
        sitz.Binden(5, strategie::Endstand(neu.Partie, s.Platz));
        sitz.Binden(6, MitBonus(neu.Partie, s.Platz) ? 1 : 0);
        sitz.Ausfuehren();
        sitz.Zuruecksetzen();
    }
    for (std::size_t i = 0; i < neu.Zahlen.size() && i < neu.Partie.Spieler.size(); ++i)
        EintragenZahlen(id, neu.Partie.Spieler[i].Platz, neu.Zahlen[i]);
    return id;
}

void TVerlauf::EintragenZahlen(std::int64_t id, int platz, const std::optional<TZahlen>& z) {
    if (!z) {
        TAnweisung a(db_, "UPDATE sitz SET auswertung = 2 WHERE partie = ?1 AND platz = ?2");
        a.Binden(1, id).Binden(2, platz).Ausfuehren();
        return;
    }
    TAnweisung a(db_, "UPDATE sitz SET auswertung = 1, fehler = ?3, glueck = ?4, "
                      "entscheidungen = ?5, ungenau = ?6, fehlerzahl = ?7, grob = ?8 "
                      "WHERE partie = ?1 AND platz = ?2");
    a.Binden(1, id).Binden(2, platz).Binden(3, z->Fehler).Binden(4, z->Glueck);
    a.Binden(5, z->Entscheidungen).Binden(6, z->Anzahl[0]).Binden(7, z->Anzahl[1]);
    a.Binden(8, z->Anzahl[2]).Ausfuehren();
    TAnweisung k(db_, "INSERT OR REPLACE INTO zeilenkosten (partie, platz, zeile, kosten, "
                      "entscheidungen) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (std::size_t slot = 1; slot < z->Kosten.size(); ++slot) {
        if (z->Zaehler[slot] == 0)
            continue;
        k.Binden(1, id).Binden(2, platz).Binden(3, static_cast<int>(slot));
        k.Binden(4, z->Kosten[slot]).Binden(5, z->Zaehler[slot]).Ausfuehren();
        k.Zuruecksetzen();
    }
}

std::vector<std::int64_t> TVerlauf::Unausgewertet(std::size_t hoechstens) const {
    TAnweisung a(db_, "SELECT DISTINCT partie FROM sitz WHERE auswertung = 0 ORDER BY partie "
                      "LIMIT ?1");
    a.Binden(1, static_cast<std::int64_t>(hoechstens));
    std::vector<std::int64_t> ids;
    while (a.Schritt())
        ids.push_back(a.Ganz(0));
    return ids;
}

void TVerlauf::Auswerten(std::int64_t id, const strategie::TWertTabelle& tabelle) {
    std::optional<strategie::TPartie> partie;
    std::vector<std::optional<TZahlen>> zahlen;
    try {
        partie = strategie::PartieAusJson(Akte(id));
        zahlen = Zahlen(*partie, tabelle);
    } catch (const strategie::TPartieFehler&) {
        // a record that is no game cannot be analysed, now or later
    } catch (const TAktenFehler&) {
        // nor a damaged one
        partie.reset();
    }
    TTransaktion t(db_);
    TAnweisung weg(db_, "DELETE FROM zeilenkosten WHERE partie = ?1");
    weg.Binden(1, id).Ausfuehren();
    if (!partie) {
        TAnweisung a(db_, "UPDATE sitz SET auswertung = 2 WHERE partie = ?1");
        a.Binden(1, id).Ausfuehren();
    }
    for (std::size_t i = 0; partie && i < zahlen.size(); ++i)
        EintragenZahlen(id, partie->Spieler[i].Platz, zahlen[i]);
    t.Bestaetigen();
}

// ------------------------------------------------------------ reading

std::int64_t TVerlauf::Anzahl() const {
    return db_.Zahl("SELECT count(*) FROM partie", "Lesen");
}

std::string TVerlauf::Akte(std::int64_t id) const {
    TAnweisung a(db_, "SELECT daten FROM akte WHERE partie = ?1");
    a.Binden(1, id);
    if (!a.Schritt())
        throw TVerlaufFehler("Die Partie " + std::to_string(id) + " gibt es nicht.", KeinSqlite);
    try {
        return Entpacken(a.Blob(0));
    } catch (const TAktenFehler&) {
        throw TAktenFehler("Die Aufzeichnung der Partie " + std::to_string(id) +
                           " ist beschädigt.");
    }
}

} // namespace verlauf
