// The steps of one turn as templates over the type of a value: float for a
// single state, eight lanes of doubles for the solver, and a value with its
// second moment for the table of spreads (Streuung.cpp). Only for the
// engine's own sources.
#pragma once

#include "Zug.h"

#include <cstring>
#include <type_traits>

namespace strategie::kern {

inline void Max(float& a, const float& b) {
    a = b > a ? b : a;
}
inline void Max(double& a, const double& b) {
    a = b > a ? b : a;
}

// Eight lanes of doubles as one vector of the compiler: one AVX-512
// register, two of AVX2, four of SSE2 or NEON, whichever the function that
// uses it is compiled for.
using TAcht = double __attribute__((vector_size(8 * sizeof(double))));
inline void Max(TAcht& x, const TAcht& y) {
    x = y > x ? y : x;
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
// multisets up: a multiset's own value or the best with one die less. The
// multisets come in groups with the same number of parents D, so that the
// loop over the parents has a fixed length (no branch to mispredict).
template <int D, class T>
void BestesGruppe(T* A, const std::uint16_t* folge, const std::uint16_t* ende) {
    for (; folge < ende; folge += D + 1) {
        T x = A[folge[0]];
        for (int j = 1; j <= D; ++j)
            Max(x, A[folge[j]]);
        A[folge[0]] = x;
    }
}

template <class T> void KernBestes(T* A) {
    const TWuerfelmengen& m = Mengen();
    const std::uint16_t* folge = m.ElternFolge.data();
    for (const TWuerfelmengen::TElternGruppe& g : m.ElternGruppen) {
        const std::uint16_t* anfang = folge + g.Anfang;
        const std::uint16_t* ende = folge + g.Ende;
        switch (g.Eltern) {
        case 1:
            BestesGruppe<1>(A, anfang, ende);
            break;
        case 2:
            BestesGruppe<2>(A, anfang, ende);
            break;
        case 3:
            BestesGruppe<3>(A, anfang, ende);
            break;
        case 4:
            BestesGruppe<4>(A, anfang, ende);
            break;
        case 5:
            BestesGruppe<5>(A, anfang, ende);
            break;
        default:
            BestesGruppe<6>(A, anfang, ende);
            break;
        }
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

} // namespace strategie::kern
