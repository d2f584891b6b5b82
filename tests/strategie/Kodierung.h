// Checks a text meant to be UTF-8: valid, and no UTF-8 encoded a second
// time. The second fault shows as "Ã¤" for "ä": the two bytes of a UTF-8
// sequence taken as Windows-1252 characters and each encoded again.
#pragma once

#include "Windows1252.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Empty when the text is sound, else what is wrong and where.
inline std::string KodierungsFehler(std::string_view text) {
    std::vector<char32_t> zeichen;
    std::vector<std::size_t> stelle;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int laenge = b < 0x80                 ? 1
                           : b >= 0xC2 && b <= 0xDF ? 2
                           : b >= 0xE0 && b <= 0xEF ? 3
                           : b >= 0xF0 && b <= 0xF4 ? 4
                                                    : 0;
        if (laenge == 0 || i + static_cast<std::size_t>(laenge) > text.size())
            return "kein UTF-8 an Byte " + std::to_string(i);
        char32_t c = laenge == 1 ? b : b & (0x7F >> laenge);
        for (int k = 1; k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((f & 0xC0) != 0x80)
                return "kein UTF-8 an Byte " + std::to_string(i);
            c = (c << 6) | (f & 0x3F);
        }
        const char32_t kleinste[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return "kein UTF-8 an Byte " + std::to_string(i);
        zeichen.push_back(c);
        stelle.push_back(i);
        i += static_cast<std::size_t>(laenge);
    }
    // Characters whose Windows-1252 bytes form a whole UTF-8 sequence: a
    // lead byte followed by as many continuation bytes as it announces.
    for (std::size_t k = 0; k < zeichen.size(); ++k) {
        const int a = windows1252::AusUnicode(zeichen[k]);
        const std::size_t folgen = a >= 0xC2 && a <= 0xDF   ? 1
                                   : a >= 0xE0 && a <= 0xEF ? 2
                                   : a >= 0xF0 && a <= 0xF4 ? 3
                                                            : 0;
        std::size_t n = 0;
        while (n < folgen && k + 1 + n < zeichen.size()) {
            const int f = windows1252::AusUnicode(zeichen[k + 1 + n]);
            if (f < 0x80 || f > 0xBF)
                break;
            ++n;
        }
        if (folgen > 0 && n == folgen)
            return "doppelt kodiert an Byte " + std::to_string(stelle[k]) + ": \"" +
                   std::string(text.substr(stelle[k], 8)) + "\"";
    }
    return "";
}
