// What the engine's own games share (the simulation, and games of several
// computer players): dice from a seed, a move the rules must allow, and the
// dice lying as a set.
#pragma once

#include "Wuerfelmengen.h"
#include "spielzug.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace strategie {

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
    // A face 0..5, each equally likely (draws above the last whole multiple of 6 are repeated).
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

// A move of a computer player; the engine never chooses one the rules
// refuse, so a refusal is a fault of the engine (`wer` names the caller).
inline void Ziehen(TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle,
                   const char* wer) {
    TZugFolge f = Anwenden(lage, zug, quelle);
    if (!f.Erlaubt())
        throw std::logic_error(std::string(wer) + ": " + f.Grund);
    lage = std::move(f.Lage);
}

// The dice lying, as the index of their set.
inline int Wurfmenge(const TSpielerLage& lage) {
    TAugen augen{};
    for (int a : lage.Augen)
        ++augen[static_cast<std::size_t>(a - 1)];
    return Mengen().Index(augen);
}

} // namespace strategie
