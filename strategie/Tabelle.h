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
#include <stdexcept>
#include <string>
#include <vector>

namespace strategie {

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

class TWertTabelle {
public:
    // A table of zeros for every state from the root on; the root must be valid.
    explicit TWertTabelle(const TWurzel& wurzel);

    const TWurzel& Wurzel() const { return wurzel_; }
    // The table holds every state that books at least the root's rows, with
    // any upper sum those rows can reach.
    bool Enthaelt(const TZustand& z) const;
    // z must be held (Enthaelt).
    float Wert(const TZustand& z) const { return daten_[Platz(z)]; }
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

    const std::vector<float>& Daten() const { return daten_; }
    std::vector<float>& Daten() { return daten_; }

private:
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
    std::vector<float> daten_;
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

// Writes the table under a temporary name next to the file and renames it
// when it is complete. Throws TTabellenFehler.
void Speichern(const TWertTabelle& tabelle, const std::string& pfad);
// Throws TTabellenFehler unless a table can be written to that path (checked
// before a long computation; leaves nothing behind).
void PruefenSchreibbar(const std::string& pfad);
// Reads a table and refuses any file that is not exactly one written by
// Speichern under the same rules. Throws TTabellenFehler.
TWertTabelle Laden(const std::string& pfad);

} // namespace strategie
