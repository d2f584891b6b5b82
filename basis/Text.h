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

// A text right-aligned in a field of `breite` characters, filled with blanks
// on the left; a longer text is kept whole.
inline std::string Rechtsbuendig(std::string text, std::size_t breite) {
    if (text.size() < breite)
        text.insert(0, breite - text.size(), ' ');
    return text;
}

// A decimal number right-aligned the same way.
inline std::string Rechtsbuendig(long long zahl, std::size_t breite) {
    return Rechtsbuendig(std::to_string(zahl), breite);
}
