// A state between two turns: which rows are booked and the upper sum, capped
// at the 84 points the bonus needs (beyond that the upper sum no longer
// matters).
#pragma once

#include "Wuerfelmengen.h"

#include <array>
#include <bit>
#include <cstdint>

namespace strategie {

inline constexpr int ObenGrenze = BonusGrenze; // the upper sum that earns the bonus
inline constexpr std::uint16_t AlleUnten = (1u << UntenZahl) - 1;
inline constexpr std::uint8_t AlleOben = (1u << ObenZahl) - 1;
inline constexpr int UntenMengen = 1 << UntenZahl;
inline constexpr int ObenMengen = 1 << ObenZahl;

struct TZustand {
    std::uint16_t Unten = 0; // bit r: lower row r (slot 9 + r) booked
    std::uint8_t Oben = 0;   // bit u: upper row of face u + 1 booked
    std::uint8_t Summe = 0;  // upper sum, capped at ObenGrenze

    bool Ende() const { return Unten == AlleUnten && Oben == AlleOben; }
    std::uint16_t UntenFrei() const { return ~Unten & AlleUnten; }
    std::uint8_t ObenFrei() const { return ~Oben & AlleOben; }
    // Row j (0..5 upper, 6..19 lower) not booked yet.
    bool Frei(int j) const {
        return j < ObenZahl ? ((Oben >> j) & 1) == 0 : ((Unten >> (j - ObenZahl)) & 1) == 0;
    }
    int Gebucht() const;
    friend bool operator==(const TZustand&, const TZustand&) = default;
};

// The upper sums that booked upper rows can reach (capped at 84): 3,510
// combinations of booked upper rows and sum in all.
class TObenStaende {
public:
    TObenStaende();
    bool Erreichbar(int oben, int summe) const {
        return summe >= 0 && summe <= ObenGrenze && rang_[oben][summe] >= 0;
    }
    // Position of the sum among the reachable sums of that set of upper rows.
    int Rang(int oben, int summe) const { return rang_[oben][summe]; }
    int Anzahl(int oben) const { return anzahl_[oben]; }
    int Summe(int oben, int rang) const { return liste_[oben][rang]; }

private:
    std::array<std::array<std::int16_t, ObenGrenze + 1>, ObenMengen> rang_{};
    std::array<std::array<std::uint8_t, ObenGrenze + 1>, ObenMengen> liste_{};
    std::array<int, ObenMengen> anzahl_{};
};

const TObenStaende& ObenStaende();

inline int TZustand::Gebucht() const {
    return std::popcount(static_cast<unsigned>(Unten)) + std::popcount(static_cast<unsigned>(Oben));
}

} // namespace strategie
