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
// unten[r]: future value after booking lower row r; oben[u][c]: points and
// future value after booking the upper row of face u + 1 with c such dice.
template <class T>
void KernBuchung(std::uint16_t untenOffen, std::uint8_t obenOffen, const T* unten,
                 const T (*oben)[GrosseGewinne], T* W) {
    const TWuerfelmengen& m = Mengen();
    // Booking a row for nothing is always allowed: the best such row is the
    // floor for every throw. A row that scores is added on top where it does.
    bool erste = true;
    T basis{};
    for (int r = 0; r < UntenZahl; ++r)
        if ((untenOffen >> r) & 1) {
            if (erste)
                basis = unten[r];
            else
                Max(basis, unten[r]);
            erste = false;
        }
    for (int u = 0; u < ObenZahl; ++u)
        if ((obenOffen >> u) & 1) {
            if (erste)
                basis = oben[u][0];
            else
                Max(basis, oben[u][0]);
            erste = false;
        }
    for (int t = 0; t < WurfZahl6; ++t)
        W[t] = basis;

    for (int r = 0; r < UntenZahl; ++r) {
        if (((untenOffen >> r) & 1) == 0)
            continue;
        for (const TGruppe& g : m.UntenGruppen[r]) {
            const T x = unten[r] + static_cast<float>(g.Punkte);
            for (int k = g.Anfang; k < g.Ende; ++k)
                Max(W[m.GruppenWuerfe[k]], x);
        }
    }
    for (int u = 0; u < ObenZahl; ++u) {
        if (((obenOffen >> u) & 1) == 0)
            continue;
        for (int c = 1; c < GrosseGewinne; ++c) {
            const T x = oben[u][c];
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

// The value before the first throw: booking, two rounds of keeping, and the
// mean over the first throw.
template <class T>
T KernWert(std::uint16_t untenOffen, std::uint8_t obenOffen, const T* unten,
           const T (*oben)[GrosseGewinne], T* A) {
    KernBuchung(untenOffen, obenOffen, unten, oben, A);
    KernErwartung(A);
    KernBestes(A);
    KernErwartung(A);
    KernBestes(A);
    KernErwartung(A);
    return A[LeereMenge];
}

} // namespace

void WertZug8(const TZugEingabe8& e, double* wert) {
    static_assert(sizeof(TAcht) == Spuren * sizeof(double));
    TAcht unten[UntenZahl];
    TAcht oben[ObenZahl][GrosseGewinne];
    std::memcpy(unten, e.Unten, sizeof unten);
    std::memcpy(oben, e.Oben, sizeof oben);
    TAcht a[MengenZahl];
    const TAcht v = KernWert(e.UntenOffen, e.ObenOffen, unten, oben, a);
    std::memcpy(wert, &v, sizeof v);
}

float TZugTabelle::BuchungsWert(int j, int t) const {
    const TWuerfelmengen& m = Mengen();
    if (j < ObenZahl)
        return Eingabe.Oben[j][m.Anzahl[t][j]];
    return Eingabe.Unten[j - ObenZahl] + static_cast<float>(m.Punkte[t][j]);
}

void BerechnenZugTabelle(TZugTabelle& z) {
    const TWuerfelmengen& m = Mengen();
    const TZugEingabe1& e = z.Eingabe;
    KernBuchung(e.UntenOffen, e.ObenOffen, e.Unten, e.Oben, z.Vor3);
    std::memcpy(z.Buchen, z.Vor3, sizeof z.Buchen);
    KernErwartung(z.Vor3);
    std::memcpy(z.Vor2, z.Vor3, sizeof z.Vor2);
    KernBestes(z.Vor2);
    KernErwartung(z.Vor2);
    // The value before the first throw: the best over every kept part of it.
    float w1[MengenZahl];
    std::memcpy(w1, z.Vor2, sizeof w1);
    KernBestes(w1);
    double summe = 0;
    for (int t = 0; t < WurfZahl6; ++t)
        summe += m.Wahrscheinlichkeit[t] * static_cast<double>(w1[t]);
    z.Wert = summe;
}

} // namespace strategie
