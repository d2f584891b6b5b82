// A thin layer over the SQLite C library: the database handle and prepared
// statements as objects that close themselves, and every failure as an
// exception with a German text and SQLite's result code. Values are always
// bound to statements, never pasted into SQL text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace verlauf {

class TVerlaufFehler : public std::runtime_error {
public:
    TVerlaufFehler(const std::string& text, int code) : std::runtime_error(text), code_(code) {}
    // SQLite's extended result code (0 when the failure is none of SQLite's)
    int Code() const { return code_; }
    // The file is no database or a damaged one.
    bool Defekt() const {
        const int c = code_ & 0xff;
        return c == SQLITE_CORRUPT || c == SQLITE_NOTADB;
    }

private:
    int code_;
};

// What went wrong, in German, with what was being done (`was`).
std::string Fehlertext(sqlite3* db, int code, std::string_view was);
[[noreturn]] void Werfen(sqlite3* db, int code, std::string_view was);

// An open database; closes it when it goes.
class TDatenbank {
public:
    TDatenbank() = default;
    // sqlite3_open_v2 with `flags`; throws TVerlaufFehler.
    TDatenbank(const std::string& pfad, int flags);
    ~TDatenbank();
    TDatenbank(TDatenbank&& andere) noexcept : db_(andere.db_) { andere.db_ = nullptr; }
    TDatenbank& operator=(TDatenbank&& andere) noexcept;
    TDatenbank(const TDatenbank&) = delete;
    TDatenbank& operator=(const TDatenbank&) = delete;

    sqlite3* Roh() const { return db_; }
    // On: closing does not copy the journal (-wal) into the file nor remove
    // it (for a file that may be damaged). On from the opening.
    void Bewahren(bool an) const;
    // Runs fixed SQL text without values (the schema, pragmas).
    void Ausfuehren(const char* sql, std::string_view was) const;
    // The first column of the first row of a fixed query.
    std::int64_t Zahl(const char* sql, std::string_view was) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement; binds from 1, reads columns from 0.
class TAnweisung {
public:
    TAnweisung(const TDatenbank& db, std::string_view sql);
    ~TAnweisung();
    TAnweisung(const TAnweisung&) = delete;
    TAnweisung& operator=(const TAnweisung&) = delete;

    TAnweisung& Binden(int i, std::int64_t wert);
    TAnweisung& Binden(int i, int wert) { return Binden(i, static_cast<std::int64_t>(wert)); }
    TAnweisung& Binden(int i, double wert);
    TAnweisung& Binden(int i, std::string_view text);
    TAnweisung& BindenBlob(int i, std::string_view bytes);
    TAnweisung& BindenNull(int i);

    // One step: true while it gives a row.
    bool Schritt();
    // Runs a statement without rows to its end.
    void Ausfuehren();
    // Ready to run again, with the values cleared.
    void Zuruecksetzen();

    bool IstNull(int spalte) const;
    std::int64_t Ganz(int spalte) const;
    double Reell(int spalte) const;
    std::string Text(int spalte) const;
    std::string Blob(int spalte) const;

private:
    void Pruefen(int code) const;
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; rolled back unless Bestaetigen was called.
class TTransaktion {
public:
    explicit TTransaktion(const TDatenbank& db);
    ~TTransaktion();
    TTransaktion(const TTransaktion&) = delete;
    TTransaktion& operator=(const TTransaktion&) = delete;
    void Bestaetigen();

private:
    const TDatenbank& db_;
    bool offen_ = true;
};

} // namespace verlauf
