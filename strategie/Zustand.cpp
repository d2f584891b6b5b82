/*
 * Builds, once, the reachable upper sums for each set of booked upper rows, each sum's rank among
 * them, and their count; ObenStaende hands out the one shared table.
 */
#include "Zustand.h"

#include <algorithm>

namespace strategie {

TObenStaende::TObenStaende() {
    for (int oben = 0; oben < ObenMengen; ++oben) {
        std::array<bool, ObenGrenze + 1> da{};
        da[0] = true;
        for (int u = 0; u < ObenZahl; ++u) {
            if (((oben >> u) & 1) == 0)
                continue;
            std::array<bool, ObenGrenze + 1> neu{};
            for (int s = 0; s <= ObenGrenze; ++s)
                if (da[s])
                    for (int c = 0; c <= 6; ++c) {
                        // Each booked row u adds its face times 0 to 6 dice: with only Einsen
                        // booked, sums 0..6 are reachable, so Anzahl is 7.
                        const int t = s + (u + 1) * c;
                        // Sums past the bonus limit all fold into ObenGrenze.
                        neu[std::min(t, ObenGrenze)] = true;
                    }
            da = neu;
        }
        int n = 0;
        for (int s = 0; s <= ObenGrenze; ++s) {
            if (da[s]) {
                rang_[oben][s] = n;
                liste_[oben][n] = s;
                ++n;
            } else {
                rang_[oben][s] = -1;
            }
        }
        anzahl_[oben] = n;
    }
}

const TObenStaende& ObenStaende() {
    // A function-local static is built on first call, thread-safely.
    static const TObenStaende staende;
    return staende;
}

} // namespace strategie
