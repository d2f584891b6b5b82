// The Windows-1252 code page, both ways, without any library.
#pragma once

#include <cstdint>

namespace windows1252 {

// Bytes 0x80..0x9F; the five bytes the code page leaves free map to the C1
// control of the same value, as Windows itself does.
inline constexpr char16_t Obere[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline constexpr char32_t NachUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return Obere[byte - 0x80];
    return byte;
}

// The byte for a code point, or -1 when Windows-1252 cannot hold it.
inline constexpr int AusUnicode(char32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<int>(zeichen);
    for (int i = 0; i < 32; ++i)
        if (Obere[i] == zeichen)
            return 0x80 + i;
    return -1;
}

} // namespace windows1252
