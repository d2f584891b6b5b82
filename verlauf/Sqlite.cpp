/*
 * Wraps SQLite's C calls so that each failure becomes a TVerlaufFehler: the action (`was`) joined
 * to a German reason chosen by the primary result code. TDatenbank owns the connection, TAnweisung
 * a statement prepared on it, and TTransaktion a write transaction begun in its constructor; each
 * closes, finalizes or rolls back in its destructor. TAnweisung keeps the raw handle and
 * TTransaktion a reference, so the TDatenbank must outlive both.
 */
#include "Sqlite.h"

#include "Systemfehler.h"

namespace verlauf {

namespace {

// The common result codes in the player's words; the rest by SQLite's own
// (English) text.
std::string Grund(sqlite3* db, int code) {
    // The OS error behind the last failed call on this handle; 0 without a handle, so the fixed
    // German texts below are used.
    const int fehler = db ? sqlite3_system_errno(db) : 0;
    // Masking drops the extended bits: SQLITE_IOERR_READ (266) becomes SQLITE_IOERR (10) and takes
    // that case.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "kein Platz mehr auf dem Datenträger";
    case SQLITE_READONLY:
        return "die Datei ist nur lesbar";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "keine Berechtigung";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "die Datei wird gerade von einem anderen Programm benutzt";
    case SQLITE_CORRUPT:
        return "die Datei ist beschädigt";
    case SQLITE_NOTADB:
        return "die Datei ist keine Datenbank";
    case SQLITE_NOMEM:
        return "nicht genug Arbeitsspeicher";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        if (fehler != 0)
            return SystemfehlerText(fehler);
        return (code & 0xff) == SQLITE_CANTOPEN ? "die Datei lässt sich nicht öffnen"
                                                : "Ein-/Ausgabefehler";
    default:
        // With a handle, the message of its last failure; without one, only the generic text for
        // the code.
        return std::string("SQLite: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
}

} // namespace

std::string Fehlertext(sqlite3* db, int code, std::string_view was) {
    return std::string(was) + ": " + Grund(db, code);
}

void Werfen(sqlite3* db, int code, std::string_view was) {
    throw TVerlaufFehler(Fehlertext(db, code, was), code);
}

// ------------------------------------------------------------ TDatenbank

TDatenbank::TDatenbank(const std::string& pfad, int flags) {
    // EXRESCODE makes this handle report extended result codes, which Defekt and the busy checks
    // mask down.
    const int code = sqlite3_open_v2(pfad.c_str(), &db_, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (code != SQLITE_OK) {
        // The text is built before closing, because closing frees the handle that sqlite3_errmsg
        // reads from.
        const std::string text = Fehlertext(db_, code, "Öffnen");
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw TVerlaufFehler(text, code);
    }
    // until the file is known to be sound, closing leaves its journal as it
    // is: a damaged file is moved aside with everything it had
    Bewahren(true);
}

void TDatenbank::Bewahren(bool an) const {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, an ? 1 : 0, nullptr);
}

TDatenbank::~TDatenbank() {
    sqlite3_close_v2(db_);
}

// Self-move is skipped; otherwise the own handle would be closed and then taken over as a dangling
// one.
TDatenbank& TDatenbank::operator=(TDatenbank&& andere) noexcept {
    if (this != &andere) {
        sqlite3_close_v2(db_);
        db_ = andere.db_;
        andere.db_ = nullptr;
    }
    return *this;
}

void TDatenbank::Ausfuehren(const char* sql, std::string_view was) const {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    // The extended code of the handle, not exec's plain one, so the reason can be more precise.
    if (code != SQLITE_OK)
        Werfen(db_, sqlite3_extended_errcode(db_), was);
}

std::int64_t TDatenbank::Zahl(const char* sql, std::string_view was) const {
    TAnweisung a(*this, sql);
    // A query without a row is reported as SQLITE_CORRUPT, so Defekt() treats the file as damaged.
    if (!a.Schritt())
        throw TVerlaufFehler(std::string(was) + ": keine Antwort", SQLITE_CORRUPT);
    return a.Ganz(0);
}

// ------------------------------------------------------------ TAnweisung

TAnweisung::TAnweisung(const TDatenbank& db, std::string_view sql) : db_(db.Roh()) {
    // The length is passed, so the view need not end in a zero byte.
    const int code =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st_, nullptr);
    if (code != SQLITE_OK)
        Werfen(db_, sqlite3_extended_errcode(db_), "Lesen");
}

TAnweisung::~TAnweisung() {
    sqlite3_finalize(st_);
}

void TAnweisung::Pruefen(int code) const {
    if (code != SQLITE_OK)
        Werfen(db_, code, "Binden");
}

TAnweisung& TAnweisung::Binden(int i, std::int64_t wert) {
    Pruefen(sqlite3_bind_int64(st_, i, wert));
    return *this;
}

TAnweisung& TAnweisung::Binden(int i, double wert) {
    Pruefen(sqlite3_bind_double(st_, i, wert));
    return *this;
}

TAnweisung& TAnweisung::Binden(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after binding.
    Pruefen(sqlite3_bind_text64(st_, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

TAnweisung& TAnweisung::BindenBlob(int i, std::string_view bytes) {
    Pruefen(sqlite3_bind_blob64(st_, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

TAnweisung& TAnweisung::BindenNull(int i) {
    Pruefen(sqlite3_bind_null(st_, i));
    return *this;
}

bool TAnweisung::Schritt() {
    const int code = sqlite3_step(st_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The extended code is read before the reset, which could otherwise replace it.
    const int genau = sqlite3_extended_errcode(db_);
    sqlite3_reset(st_);
    Werfen(db_, genau != SQLITE_OK ? genau : code, "Zugriff");
}

void TAnweisung::Ausfuehren() {
    while (Schritt()) {
    }
    // Reset so the statement can run again; unlike Zuruecksetzen, its bound values stay.
    sqlite3_reset(st_);
}

void TAnweisung::Zuruecksetzen() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

bool TAnweisung::IstNull(int spalte) const {
    return sqlite3_column_type(st_, spalte) == SQLITE_NULL;
}

std::int64_t TAnweisung::Ganz(int spalte) const {
    return sqlite3_column_int64(st_, spalte);
}

double TAnweisung::Reell(int spalte) const {
    return sqlite3_column_double(st_, spalte);
}

std::string TAnweisung::Text(int spalte) const {
    const auto* p = sqlite3_column_text(st_, spalte);
    // A NULL column gives an empty string; the length comes from sqlite3_column_bytes, so embedded
    // zero bytes are kept.
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(st_, spalte)))
             : std::string();
}

std::string TAnweisung::Blob(int spalte) const {
    const void* p = sqlite3_column_blob(st_, spalte);
    return p ? std::string(static_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(st_, spalte)))
             : std::string();
}

// ------------------------------------------------------------ TTransaktion

TTransaktion::TTransaktion(const TDatenbank& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a busy file fails here and not at the first
    // write.
    db_.Ausfuehren("BEGIN IMMEDIATE", "Schreiben");
}

TTransaktion::~TTransaktion() {
    // The result is ignored, because a destructor must not throw.
    if (offen_)
        sqlite3_exec(db_.Roh(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaktion::Bestaetigen() {
    // If COMMIT throws, offen_ stays true and the destructor still rolls back.
    db_.Ausfuehren("COMMIT", "Schreiben");
    offen_ = false;
}

} // namespace verlauf
