// Texts are Windows-1252 bytes in std::string; capacities count bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first `kapazitaet` bytes of a text: storing into a field of fixed
// capacity cuts silently and never fails.
inline std::string Abschneiden(std::string_view text, std::size_t kapazitaet) {
    return std::string(text.substr(0, kapazitaet));
}

// A decimal number right-aligned in a field of `breite` characters, filled
// with blanks on the left; a longer number is written whole.
inline std::string Rechtsbuendig(long long zahl, std::size_t breite) {
    std::string s = std::to_string(zahl);
    if (s.size() < breite)
        s.insert(0, breite - s.size(), ' ');
    return s;
}
