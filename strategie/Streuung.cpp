#include "Streuung.h"

#include "Parallel.h"
#include "ZugKern.h"
#include "spiel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace strategie {

namespace {

using kern::TAcht;

// Eight lanes of a random number of points: its mean and the mean of its
// square. Adding p points shifts both; the mean over fresh dice averages
// both; the better of two choices is the one with the higher mean (the
// first one on a tie, as the solver of the values takes it).
struct TMoment {
    TAcht v;
    TAcht m;
};
inline TMoment operator+(const TMoment& a, float p) {
    const double q = p;
    return {a.v + q, a.m + 2 * q * a.v + q * q};
}
inline TMoment operator+(const TMoment& a, const TMoment& b) {
    return {a.v + b.v, a.m + b.m};
}
inline TMoment operator*(const TMoment& a, double f) {
    return {a.v * f, a.m * f};
}
inline void Max(TMoment& x, const TMoment& y) {
    const auto besser = y.v > x.v;
    x.v = besser ? y.v : x.v;
    x.m = besser ? y.m : x.m;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KNOBIX_MOMENTVARIANTEN __attribute__((target_clones("default", "avx2", "avx512f")))
#else
#define KNOBIX_MOMENTVARIANTEN
#endif

// One turn for eight neighbouring sums: mean and second moment before the
// first throw.
struct TArbeit {
    TZugEingabe<TMoment> e;
    TMoment a[MengenZahl];
};

KNOBIX_MOMENTVARIANTEN __attribute__((flatten)) void MomentZug8(TArbeit& w, TMoment& ergebnis) {
    TMoment* a = w.a;
    kern::KernZug(w.e, a, a, a);
    const TWuerfelmengen& m = Mengen();
    TMoment summe{};
    for (int t = 0; t < WurfZahl6; ++t)
        summe = summe + a[t] * m.Wahrscheinlichkeit[t];
    ergebnis = summe;
}

// Each pair of booked lower and upper rows holds 128 means and then 128
// second moments, indexed by the upper sum, the entries above 84 repeating
// the one at 84 (as in Loeser.cpp); two levels at a time.
constexpr int Breite = 128;
constexpr int Bloecke = (ObenGrenze + Spuren) / Spuren;
constexpr std::size_t Portion = 8;

struct TPaar {
    std::uint16_t unten;
    std::uint8_t oben;
};

int Stufe(std::uint16_t unten, std::uint8_t oben) {
    return std::popcount(static_cast<unsigned>(unten)) + std::popcount(static_cast<unsigned>(oben));
}

int ObenRest(int oben) {
    int rest = 0;
    for (int u = 0; u < ObenZahl; ++u)
        if (((oben >> u) & 1) == 0)
            rest += WuerfelZahl * (u + 1);
    return rest;
}

struct TMomentLoeser {
    TWertTabelle& tab;
    std::vector<int> obenIndex;
    int obenZahl = 0;
    std::array<std::vector<TPaar>, ZeilenZahl + 1> stufen;
    std::vector<std::int32_t> platz;
    std::array<TNullFeld<double>, 2> werte;
    std::array<std::vector<int>, ObenMengen> bloecke;
    std::array<int, ObenMengen> schwelle{};

    explicit TMomentLoeser(TWertTabelle& t) : tab(t), obenIndex(ObenMengen, -1) {
        for (int oben = 0; oben < ObenMengen; ++oben)
            if (tab.ObenAnfang(oben) >= 0) {
                obenIndex[oben] = obenZahl++;
                WaehlenBloecke(oben);
            }
        platz.assign(static_cast<std::size_t>(tab.UntenAnzahl()) * obenZahl, -1);
        for (int l = 0; l < tab.UntenAnzahl(); ++l)
            for (int oben = 0; oben < ObenMengen; ++oben)
                if (obenIndex[oben] >= 0) {
                    const std::uint16_t unten = tab.UntenMenge(l);
                    std::vector<TPaar>& stufe = stufen[Stufe(unten, oben)];
                    platz[Index(unten, oben)] = stufe.size();
                    stufe.push_back({unten, static_cast<std::uint8_t>(oben)});
                }
    }

    void WaehlenBloecke(int oben) {
        const int ab = ObenGrenze - ObenRest(oben);
        schwelle[oben] = ab;
        for (int b = 0; b < Bloecke; ++b)
            for (int s = b * Spuren; s < (b + 1) * Spuren && s <= ObenGrenze; ++s)
                if (s == 0 || (s >= ab && ObenStaende().Erreichbar(oben, s))) {
                    bloecke[oben].push_back(b);
                    break;
                }
    }

    std::uint64_t BloeckeGesamt() const {
        std::uint64_t gesamt = 0;
        for (int n = 0; n < ZeilenZahl; ++n)
            for (const TPaar& p : stufen[n])
                gesamt += bloecke[p.oben].size();
        return gesamt;
    }

    std::size_t Index(std::uint16_t unten, std::uint8_t oben) const {
        return static_cast<std::size_t>(tab.UntenIndex(unten)) * obenZahl + obenIndex[oben];
    }

    double* Zeile(std::uint16_t unten, std::uint8_t oben) {
        return werte[Stufe(unten, oben) % 2].data() +
               static_cast<std::size_t>(platz[Index(unten, oben)]) * 2 * Breite;
    }

    void Ende() {
        std::size_t groesste = 0;
        for (const std::vector<TPaar>& stufe : stufen)
            groesste = std::max(groesste, stufe.size());
        for (TNullFeld<double>& w : werte)
            w = TNullFeld<double>(groesste * 2 * Breite);
        if (stufen[ZeilenZahl].empty())
            return;
        double* z = Zeile(AlleUnten, AlleOben);
        for (int s = 0; s < Breite; ++s) {
            z[s] = s >= ObenGrenze ? BonusPunkte : 0;
            z[Breite + s] = z[s] * z[s];
        }
    }

    void Laden(TMoment& x, const double* q, int s0, double k) {
        for (int i = 0; i < Spuren; ++i) {
            x.v[i] = q[s0 + i];
            x.m[i] = q[Breite + s0 + i];
        }
        if (k != 0)
            x = x + static_cast<float>(k);
    }

    void Rechnen(std::uint16_t unten, std::uint8_t oben, TArbeit& w) {
        TZugEingabe<TMoment>& e = w.e;
        e.UntenOffen = ~unten & AlleUnten;
        e.ObenOffen = ~oben & AlleOben;
        double* ziel = Zeile(unten, oben);
        const double* nachUnten[UntenZahl] = {};
        for (int r = 0; r < UntenZahl; ++r)
            if ((e.UntenOffen >> r) & 1)
                nachUnten[r] = Zeile(unten | (1u << r), oben);
        const double* nachOben[ObenZahl] = {};
        for (int u = 0; u < ObenZahl; ++u)
            if ((e.ObenOffen >> u) & 1)
                nachOben[u] = Zeile(unten, oben | (1u << u));
        for (int b : bloecke[oben]) {
            const int s0 = b * Spuren;
            for (int r = 0; r < UntenZahl; ++r)
                if (nachUnten[r])
                    Laden(e.Unten[r], nachUnten[r], s0, 0);
            for (int u = 0; u < ObenZahl; ++u)
                if (nachOben[u])
                    for (int c = 0; c < GrosseGewinne; ++c)
                        Laden(e.Oben[u][c], nachOben[u] + (u + 1) * c, s0, (u + 1) * c);
            TMoment x;
            MomentZug8(w, x);
            for (int i = 0; i < Spuren; ++i) {
                ziel[s0 + i] = x.v[i];
                ziel[Breite + s0 + i] = x.m[i];
            }
        }
        for (const int teil : {0, Breite}) {
            double* z = ziel + teil;
            std::fill(z + 1, z + std::max(1, schwelle[oben]), z[0]);
            if (ObenStaende().Erreichbar(oben, ObenGrenze))
                std::fill(z + ObenGrenze + 1, z + Breite, z[ObenGrenze]);
        }
    }

    static double Abweichung(const double* z, int s) {
        return std::sqrt(std::max(0.0, z[Breite + s] - z[s] * z[s]));
    }

    void Uebertragen(int n) {
        const std::span<float> daten = tab.DatenZumFuellen();
        for (const TPaar& p : stufen[n]) {
            const double* z = Zeile(p.unten, p.oben);
            const std::size_t anfang =
                static_cast<std::size_t>(tab.UntenIndex(p.unten)) * tab.ObenAnzahl() +
                tab.ObenAnfang(p.oben);
            for (int r = 0; r < ObenStaende().Anzahl(p.oben); ++r)
                daten[anfang + r] =
                    static_cast<float>(Abweichung(z, ObenStaende().Summe(p.oben, r)));
        }
        const TZustand& w = tab.Wurzel().Zustand;
        if (Stufe(w.Unten, w.Oben) == n)
            tab.SetzenStartWert(Abweichung(Zeile(w.Unten, w.Oben), w.Summe));
    }
};

void PruefenAbbruch(const std::atomic<bool>* abbrechen) {
    if (abbrechen && abbrechen->load(std::memory_order_relaxed))
        throw TAbgebrochen();
}

} // namespace

TWertTabelle LoesenStreuung(const TWurzel& wurzel, int faeden, const TFortschritt& fortschritt,
                            const std::atomic<bool>* abbrechen) {
    PruefenAbbruch(abbrechen);
    TWertTabelle tab(wurzel);
    auto loeser = std::make_unique<TMomentLoeser>(tab);
    const double gesamt = static_cast<double>(loeser->BloeckeGesamt());
    std::atomic<std::uint64_t> erledigt{0};
    auto gemeldet = std::chrono::steady_clock::now();
    auto melden = [&](bool immer) {
        const auto jetzt = std::chrono::steady_clock::now();
        if (!fortschritt || (!immer && jetzt - gemeldet < std::chrono::milliseconds(100)))
            return;
        gemeldet = jetzt;
        fortschritt(gesamt > 0 ? static_cast<double>(erledigt.load()) / gesamt : 1.0);
    };
    loeser->Ende();
    loeser->Uebertragen(ZeilenZahl);
    melden(true);
    for (int n = ZeilenZahl - 1; n >= 0; --n) {
        const std::vector<TPaar>& stufe = loeser->stufen[n];
        if (stufe.empty())
            continue;
        PruefenAbbruch(abbrechen);
        Parallel(
            stufe.size(), Portion, faeden, [] { return std::make_unique<TArbeit>(); },
            [&](std::unique_ptr<TArbeit>& e, std::size_t anfang, std::size_t ende) {
                std::uint64_t bloecke = 0;
                for (std::size_t i = anfang; i < ende; ++i) {
                    loeser->Rechnen(stufe[i].unten, stufe[i].oben, *e);
                    bloecke += loeser->bloecke[stufe[i].oben].size();
                }
                erledigt.fetch_add(bloecke, std::memory_order_relaxed);
            },
            [&] { melden(false); }, abbrechen);
        PruefenAbbruch(abbrechen);
        loeser->Uebertragen(n);
        melden(false);
    }
    loeser.reset();
    melden(true);
    return tab;
}

std::string StreuungsDateiname() {
    char name[64];
    std::snprintf(name, sizeof name, "knobix-streuung-v%u-%016llx.tab",
                  static_cast<unsigned>(TabellenFormat),
                  static_cast<unsigned long long>(Mengen().RegelPruefsumme()));
    return name;
}

} // namespace strategie
