// All 462 distinct throws of six dice, as face counts: for the scoring
// tests and the scoring benchmark.
#pragma once

#include "spiel.h"

#include <vector>

inline std::vector<TAnzahl> AlleWuerfe() {
    std::vector<TAnzahl> wuerfe;
    TAnzahl a;
    for (a[1] = 0; a[1] <= 6; ++a[1])
        for (a[2] = 0; a[1] + a[2] <= 6; ++a[2])
            for (a[3] = 0; a[1] + a[2] + a[3] <= 6; ++a[3])
                for (a[4] = 0; a[1] + a[2] + a[3] + a[4] <= 6; ++a[4])
                    for (a[5] = 0; a[1] + a[2] + a[3] + a[4] + a[5] <= 6; ++a[5]) {
                        a[6] = 6 - a[1] - a[2] - a[3] - a[4] - a[5];
                        wuerfe.push_back(a);
                    }
    return wuerfe;
}
