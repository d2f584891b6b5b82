#include "Zug.h"

#include <cstring>
#include <type_traits>

namespace strategie {

namespace {

inline void Max(float& a, const float& b) {
    a = b > a ? b : a;
}

// Eight lanes of doubles as four vectors of two, the width SSE2 and NEON registers hold.
using TZwei = double __attribute__((vector_size(16)));
struct TAcht {
    TZwei a, b, c, d;
};
inline TAcht operator+(const TAcht& x, const TAcht& y) {
    return {x.a + y.a, x.b + y.b, x.c + y.c, x.d + y.d};
}
inline TAcht operator+(const TAcht& x, double y) {
    return {x.a + y, x.b + y, x.c + y, x.d + y};
}
inline TAcht operator*(const TAcht& x, double y) {
    return {x.a * y, x.b * y, x.c * y, x.d * y};
}
inline void Max(TAcht& x, const TAcht& y) {
    x.a = y.a > x.a ? y.a : x.a;
    x.b = y.b > x.b ? y.b : x.b;
    x.c = y.c > x.c ? y.c : x.c;
    x.d = y.d > x.d ? y.d : x.d;
}

// One sixth in the precision of the lanes. (The float 1/6 is 3e-8 too big;
// in double lanes it would lift every mean by that much, about 0.001 points
// over a whole game.)
template <class T>
constexpr auto Sechstel = std::conditional_t<std::is_same_v<T, float>, float, double>(1.0 / 6.0);

// T needs: T + float, T + T, T * (one sixth), and Max(T&, const T&).

// The value of every throw when it is booked now: W[t] for t < 462.
template <class T> void KernBuchung(const TZugEingabe<T>& e, T* W) {
    const TWuerfelmengen& m = Mengen();
    // Booking a row for nothing is always allowed: the best such row is the
    // floor for every throw. A row that scores is added on top where it does.
    bool erste = true;
    T basis{};
    auto boden = [&](const T& x) {
        if (erste)
            basis = x;
        else
            Max(basis, x);
        erste = false;
    };
    for (int r = 0; r < UntenZahl; ++r)
        if ((e.UntenOffen >> r) & 1)
            boden(e.Unten[r]);
    for (int u = 0; u < ObenZahl; ++u)
        if ((e.ObenOffen >> u) & 1)
            boden(e.Oben[u][0]);
    for (int t = 0; t < WurfZahl6; ++t)
        W[t] = basis;

    for (int r = 0; r < UntenZahl; ++r) {
        if (((e.UntenOffen >> r) & 1) == 0)
            continue;
        for (const TGruppe& g : m.UntenGruppen[r]) {
            const T x = e.Unten[r] + static_cast<float>(g.Punkte);
            for (int k = g.Anfang; k < g.Ende; ++k)
                Max(W[m.GruppenWuerfe[k]], x);
        }
    }
    for (int u = 0; u < ObenZahl; ++u) {
        if (((e.ObenOffen >> u) & 1) == 0)
            continue;
        for (int c = 1; c < GrosseGewinne; ++c) {
            const T x = e.Oben[u][c];
            for (std::uint16_t t : m.ObenWuerfe[u][c])
                Max(W[t], x);
        }
    }
}

// A[k] for the multisets of fewer than six dice: the mean of A over the
// completions of k by fresh dice (A[0..461] must hold the throws' values).
// Throwing the free dice one after the other gives the same outcome as
// throwing them together: each multiset is the mean of its six children.
template <class T> void KernErwartung(T* A) {
    const TWuerfelmengen& m = Mengen();
    for (int k = WurfZahl6; k < MengenZahl; ++k) {
        const auto& kind = m.Kinder[k - WurfZahl6];
        A[k] =
            (((A[kind[0]] + A[kind[1]]) + (A[kind[2]] + A[kind[3]])) + (A[kind[4]] + A[kind[5]])) *
            Sechstel<T>;
    }
}

// A[k] := the best A[j] over all j contained in k, from the smallest
// multisets up: a multiset's own value or the best with one die less.
template <class T> void KernBestes(T* A) {
    const TWuerfelmengen& m = Mengen();
    for (int k = MengenZahl - 2; k >= 0; --k) {
        T x = A[k];
        for (int p = m.ElternAnfang[k]; p < m.ElternAnfang[k + 1]; ++p)
            Max(x, A[m.Eltern[p]]);
        A[k] = x;
    }
}

template <class T> void Uebernehmen(T* ziel, const T* quelle) {
    if (ziel != quelle)
        std::memcpy(ziel, quelle, MengenZahl * sizeof(T));
}

// The turn backwards from booking to the first throw. vor3 and vor2 receive
// the value of every set of kept dice before the third and the second throw,
// nach1 (first 462 entries) the value of every first throw. The solver, which
// keeps only the end, passes one array for all three.
template <class T> void KernZug(const TZugEingabe<T>& e, T* vor3, T* vor2, T* nach1) {
    KernBuchung(e, vor3);
    KernErwartung(vor3);
    Uebernehmen(vor2, vor3);
    KernBestes(vor2);
    KernErwartung(vor2);
    Uebernehmen(nach1, vor2);
    KernBestes(nach1);
}

} // namespace

void WertZug8(const TZugEingabe8& e, double* wert) {
    static_assert(sizeof(TAcht) == sizeof(TSpuren));
    TZugEingabe<TAcht> k;
    k.UntenOffen = e.UntenOffen;
    k.ObenOffen = e.ObenOffen;
    std::memcpy(k.Unten, e.Unten, sizeof k.Unten);
    std::memcpy(k.Oben, e.Oben, sizeof k.Oben);
    TAcht a[MengenZahl];
    KernZug(k, a, a, a);
    // the first throw: the mean over every throw
    KernErwartung(a);
    std::memcpy(wert, &a[LeereMenge], sizeof a[LeereMenge]);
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
