// The table of values: for every state between turns from a root onwards,
// the expected points still to come under optimal play (the bonus included).
// The whole game's table has the empty pad as its root; an endgame table
// starts from some rows already booked.
#pragma once

#include "Zustand.h"

#include <array>
#include <cassert>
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
    // The expected final total from the root: its points plus its value.
    double StartWert() const;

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
};

// A table file that cannot be used: the text says why, in German.
class TTabellenFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t TabellenFormat = 1;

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
