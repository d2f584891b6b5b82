// Whole games of several computer players against each other (Stark and
// Sieger), played through the moves of the rules with random dice, and the
// rest of one player's game played by Stark (the reference of the chance to
// win).
#pragma once

#include "Siegchance.h"
#include "Spielerart.h"

#include <cstdint>
#include <vector>

namespace strategie {

// One game of the seats `sitze` (Stark or Sieger; any other level plays as
// Stark), seat 0 first, every seat from the root of the tables (the empty
// pad for the whole game's); the dice come from `saat`. The final totals,
// by seat.
std::vector<int> SpielenWettkampf(const TSiegTabellen& t, const std::vector<TSpielerArt>& sitze,
                                  std::uint64_t saat);

// SplitMix64: small, fast and good enough for dice.
class TWuerfelZufall {
public:
    explicit TWuerfelZufall(std::uint64_t saat) : zustand_(saat) {}
    std::uint64_t Naechste() {
        std::uint64_t z = (zustand_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A face 0..5, each equally likely.
    int Wuerfel() {
        constexpr std::uint64_t Grenze = ~std::uint64_t{0} - (~std::uint64_t{0} % 6 + 1) % 6;
        for (;;) {
            const std::uint64_t x = Naechste();
            if (x <= Grenze)
                return static_cast<int>(x % 6);
        }
    }

private:
    std::uint64_t zustand_;
};

// The final total when the player plays his game from `p` to its end as
// Stark does, with dice from `zufall`.
int WeiterspielenStark(const TWertTabelle& werte, const TSpielerPosition& p,
                       TWuerfelZufall& zufall);

} // namespace strategie
