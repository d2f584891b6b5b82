#include "Funktion.h"

#include <cstddef>

// Only the blank (code 32) is removed; tabs and every other character stay,
// also at the ends. Texts of any length are trimmed fully.
void EntfernenLeerzeichen(std::string& text) {
    if (!text.empty()) {
        const std::size_t vorn = text.find_first_not_of(' ');
        if (vorn == std::string::npos)
            text.clear();
        else if (vorn > 0)
            text.erase(0, vorn);
    }
    if (!text.empty()) {
        const std::size_t hinten = text.find_last_not_of(' ');
        if (hinten + 1 < text.size())
            text.erase(hinten + 1);
    }
}
