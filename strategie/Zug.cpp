#include "Zug.h"

#include "ZugKern.h"

#include <cstring>
#include <type_traits>

namespace strategie {

using namespace kern;

// The solver's step, compiled for the vector units of x86-64 in turn, the
// best of them chosen when the program starts; the results are the same to
// the last bit (the same operations in the same order, no fused ones).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KNOBIX_VEKTORVARIANTEN __attribute__((target_clones("default", "avx2", "avx512f")))
#else
#define KNOBIX_VEKTORVARIANTEN
#endif

KNOBIX_VEKTORVARIANTEN __attribute__((flatten)) void WertZug8(const TZugEingabe8& e, double* wert) {
    static_assert(sizeof(TAcht) == sizeof(TSpuren));
    TZugEingabe<TAcht> k;
    k.UntenOffen = e.UntenOffen;
    k.ObenOffen = e.ObenOffen;
    std::memcpy(k.Unten, e.Unten, sizeof k.Unten);
    std::memcpy(k.Oben, e.Oben, sizeof k.Oben);
    TAcht a[MengenZahl];
    KernZug(k, a, a, a);
    // the first throw: the mean over every throw, weighted by its probability
    const TWuerfelmengen& m = Mengen();
    TAcht summe[4] = {};
    for (int t = 0; t < WurfZahl6; t += 2) {
        summe[t & 2] += a[t] * m.Wahrscheinlichkeit[t];
        summe[(t & 2) + 1] += a[t + 1] * m.Wahrscheinlichkeit[t + 1];
    }
    const TAcht w = (summe[0] + summe[1]) + (summe[2] + summe[3]);
    std::memcpy(wert, &w, sizeof w);
}

float TZugTabelle::BuchungsWert(int j, int t) const {
    const TWuerfelmengen& m = Mengen();
    if (j < ObenZahl)
        return Eingabe.Oben[j][m.Anzahl[t][j]];
    return Eingabe.Unten[j - ObenZahl] + static_cast<float>(m.Punkte[t][j]);
}

void BerechnenZugTabelle(TZugTabelle& zug) {
    const TWuerfelmengen& m = Mengen();
    float nach1[MengenZahl];
    KernZug(zug.Eingabe, zug.Vor3, zug.Vor2, nach1);
    // the first throw: the mean over every throw, weighted in double
    double summe = 0;
    for (int t = 0; t < WurfZahl6; ++t)
        summe += m.Wahrscheinlichkeit[t] * static_cast<double>(nach1[t]);
    zug.Wert = summe;
}

} // namespace strategie
