// The table of values: for every state between turns from a root onwards,
// the expected points still to come under optimal play (the bonus included).
// The whole game's table has the empty pad as its root; an endgame table
// starts from some rows already booked.
#pragma once

#include "Zustand.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace strategie {

struct TAbbilder; // maps a table file

// An array of n zeros from calloc: the system gives its pages, already
// zero, only when they are first touched, so a large array costs no time
// before it is filled. Throws std::bad_alloc.
template <class T> class TNullFeld {
public:
    TNullFeld() = default;
    explicit TNullFeld(std::size_t n) : feld_(static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)))) {
        if (!feld_)
            throw std::bad_alloc();
    }
    T* data() const { return feld_.get(); }

private:
    struct TFrei {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, TFrei> feld_;
};

struct TWurzel {
    TZustand Zustand;        // rows booked at the root, upper sum capped at 84
    std::int32_t Punkte = 0; // points booked at the root, bonus not included
    friend bool operator==(const TWurzel&, const TWurzel&) = default;
};

// True when the root can occur in a game: reachable upper sum, points in range.
bool GueltigeWurzel(const TWurzel& w);

// The shape of the table from a valid root, known without allocating it.
struct TTabellenGroesse {
    int UntenAnzahl = 0;     // sets of lower rows that hold the root's
    int ObenAnzahl = 0;      // states of the upper rows per set of lower rows
    std::uint64_t Werte = 0; // UntenAnzahl * ObenAnzahl
};
TTabellenGroesse Groesse(const TWurzel& w);

// The values are either the table's own (computed by the solver, or read by
// Laden) or a read-only mapping of its file (Abbilden), which lives as long
// as the table. A table can be moved but not copied.
class TWertTabelle {
public:
    // A table of zeros for every state from the root on; the root must be valid.
    explicit TWertTabelle(const TWurzel& wurzel);
    TWertTabelle(TWertTabelle&&) noexcept = default;
    TWertTabelle& operator=(TWertTabelle&&) noexcept = default;

    const TWurzel& Wurzel() const { return wurzel_; }
    // The table holds every state that books at least the root's rows, with
    // any upper sum those rows can reach.
    bool Enthaelt(const TZustand& z) const;
    // z must be held (Enthaelt).
    float Wert(const TZustand& z) const { return werte_[Platz(z)]; }
    // The expected final total from the root: its points plus its value,
    // the value in double precision where the solver or the file gave it.
    double StartWert() const;
    // The root's value in double precision (the table holds it as a float).
    void SetzenStartWert(double wert) { startWert_ = wert; }

    int UntenAnzahl() const { return static_cast<int>(untenMengen_.size()); }
    std::uint16_t UntenMenge(int i) const { return untenMengen_[static_cast<std::size_t>(i)]; }
    int UntenIndex(std::uint16_t unten) const { return untenIndex_[unten]; }
    // Offset of a set of upper rows within one set of lower rows, -1 if not held.
    int ObenAnfang(std::uint8_t oben) const { return obenAnfang_[oben]; }
    int ObenAnzahl() const { return obenAnzahl_; }

    // Every value, in the order of the file.
    std::span<const float> Daten() const { return {werte_, anzahl_}; }
    // The values of a table of its own, to be filled (by the solver); a
    // mapped table has none to give and throws std::logic_error.
    std::span<float> DatenZumFuellen();
    // True when the values are a mapping of the table's file.
    bool Abgebildet() const { return abbildung_ != nullptr; }

private:
    // Unmaps the file when the table goes.
    struct TFreigabe {
        std::size_t Laenge;
        void operator()(const unsigned char* adresse) const;
    };
    using TAbbildung = std::unique_ptr<const unsigned char, TFreigabe>;

    // The shape from the root, without values.
    TWertTabelle(const TWurzel& wurzel, bool anlegen);
    friend struct TAbbilder;

    std::size_t Platz(const TZustand& z) const {
        assert(Enthaelt(z));
        return static_cast<std::size_t>(untenIndex_[z.Unten]) *
                   static_cast<std::size_t>(obenAnzahl_) +
               static_cast<std::size_t>(obenAnfang_[z.Oben] + ObenStaende().Rang(z.Oben, z.Summe));
    }

    TWurzel wurzel_;
    std::vector<std::int32_t> untenIndex_;
    std::vector<std::uint16_t> untenMengen_;
    std::array<int, ObenMengen> obenAnfang_{};
    int obenAnzahl_ = 0;
    TNullFeld<float> eigene_; // a table of its own: the values
    TAbbildung abbildung_;    // a mapped table: its whole file
    // The values, in eigene_ or behind the header in abbildung_. (Moving the
    // table leaves them where they are.)
    const float* werte_ = nullptr;
    std::size_t anzahl_ = 0;
    double startWert_ = -1; // negative: not known, the float entry counts
};

// A table file that cannot be used: the text says why, in German.
class TTabellenFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t TabellenFormat = 1;
inline constexpr std::size_t TabellenKopfLaenge = 64;

// What the header of a table file says, once it has been checked.
struct TTabellenKopf {
    TWurzel Wurzel;
    TTabellenGroesse Groesse;
    float Korrektur = 0; // the root's value in double minus its float
    std::uint64_t DatenSumme = 0;
};

// Checks the 64 bytes of a header against this program's rules and against
// the size of the file, before anything is allocated: a header that claims
// more values than the file holds is refused here. Throws TTabellenFehler
// (the messages name the file `pfad`).
TTabellenKopf PruefenKopf(const unsigned char (&kopf)[TabellenKopfLaenge],
                          std::uintmax_t dateiGroesse, const std::string& pfad);

// The reason of a failed file operation (an errno value), in German.
std::string FehlerGrund(int fehler);

// Writes the table under a temporary name next to the file, unique to this
// process ("NAME.<process id>.tmp"), flushes it to the disk, renames it to
// the file and flushes the directory: the file is either the old one or the
// complete new one, also when two programs write it at the same time.
// Throws TTabellenFehler and leaves no temporary file behind.
void Speichern(const TWertTabelle& tabelle, const std::string& pfad);
// Removes what saves of the table at `pfad` that were killed left beside it
// (each as large as a table); a save still being written is never touched.
void EntfernenTabellenReste(const std::string& pfad);
// Throws TTabellenFehler unless a table can be written to that path (checked
// before a long computation; leaves nothing behind).
void PruefenSchreibbar(const std::string& pfad);
// Reads a table and refuses any file that is not exactly one written by
// Speichern under the same rules. Throws TTabellenFehler. Only a regular
// file is opened: a FIFO, a device or a directory (also behind a symbolic
// link) is refused without waiting or reading from it.
TWertTabelle Laden(const std::string& pfad);
// The same checks as Laden, but the values stay in a read-only mapping of
// the file: their memory is the file's pages, which the system can drop and
// read again, not memory of the process's own. The file must not be changed
// in place while the table lives (Speichern never does: it renames a new
// file over the old one).
TWertTabelle Abbilden(const std::string& pfad);
// Abbilden for a program that looks up a few values and ends: a file is
// checked in full (the checksum and the range of every value) the first
// time, and then noted in the file `vermerk` (its device, inode, size,
// times of the last change of its contents and of its inode, and its
// header; a few files at a time). While a noted file is unchanged, the
// header and the size are checked and only the pages looked up are read.
// Writing to the file changes its times and a new file (Speichern) is
// another inode, so such a file is checked in full again; a file changed
// in the last second before its check is not noted (a time is kept only to
// the system's tick). Without `vermerk` (empty), or when it cannot be read
// or written, every call checks in full. Throws TTabellenFehler.
TWertTabelle AbbildenVermerkt(const std::string& pfad, const std::string& vermerk);

// The clock by which AbbildenVermerkt judges "the last second", in
// nanoseconds since the epoch (CLOCK_REALTIME unless set). Tests put it
// forward instead of waiting a second; nullptr restores the system's clock.
using TVermerkUhr = std::int64_t (*)();
void SetzenVermerkUhr(TVermerkUhr uhr);

// The name of the cache file of the whole game's table for this program's
// rules and file format, e.g. "knobix-werte-v1-0123456789abcdef.tab": a
// table computed under other rules has another name.
std::string TabellenDateiname();

} // namespace strategie
