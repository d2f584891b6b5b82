// A fixed array with 1-based indexes, as the game's data is numbered
// (players 1..4, dice 1..6, slots 1..23, list positions 1..25).
// Debug builds check every index; release builds do not.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

template <class T, int N> struct Feld {
    static_assert(N > 0);
    std::array<T, N> daten{};

    constexpr T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return daten[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return daten[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int erster() { return 1; }
    static constexpr int letzter() { return N; }
    static constexpr int groesse() { return N; }

    constexpr auto begin() { return daten.begin(); }
    constexpr auto end() { return daten.end(); }
    constexpr auto begin() const { return daten.begin(); }
    constexpr auto end() const { return daten.end(); }
    constexpr void fill(const T& wert) { daten.fill(wert); }

    friend constexpr bool operator==(const Feld&, const Feld&) = default;
};
