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

// Eight lanes of a random number X of points and the number J (0..2) of
// jumps of 100 points in it: the bonus, and "Super - Knobix" booked with
// 100 (no other row can score 100). Entry 0 is E[X], the one the choices go
// by; then for each j = 0..2: P(J = j), E[X; J = j], E[X^2; J = j]. Adding
// p points shifts X, and a booking of 100 points moves every j to j + 1;
// the mean over fresh dice averages every part; the better of two choices
// is the one with the higher mean (the first one on a tie, as the solver of
// the values takes it).
constexpr int Teile = 10;
struct TMoment {
    TAcht a[Teile];
};
inline TMoment operator+(const TMoment& x, float punkte) {
    const double q = punkte;
    const int sprung = punkte >= BonusPunkte ? 1 : 0;
    TMoment y{};
    y.a[0] = x.a[0] + q;
    for (int j = 0; j < Spruenge; ++j) {
        const int z = std::min(j + sprung, Spruenge - 1);
        const TAcht& p = x.a[1 + 3 * j];
        const TAcht& e = x.a[2 + 3 * j];
        const TAcht& m = x.a[3 + 3 * j];
        y.a[1 + 3 * z] += p;
        y.a[2 + 3 * z] += e + q * p;
        y.a[3 + 3 * z] += m + 2 * q * e + q * q * p;
    }
    return y;
}
inline TMoment operator+(const TMoment& x, const TMoment& y) {
    TMoment z;
    for (int k = 0; k < Teile; ++k)
        z.a[k] = x.a[k] + y.a[k];
    return z;
}
inline TMoment operator*(const TMoment& x, double f) {
    TMoment z;
    for (int k = 0; k < Teile; ++k)
        z.a[k] = x.a[k] * f;
    return z;
}
inline void Max(TMoment& x, const TMoment& y) {
    const auto besser = y.a[0] > x.a[0];
    for (int k = 0; k < Teile; ++k)
        x.a[k] = besser ? y.a[k] : x.a[k];
}
TAcht& Teil(TMoment& x, int k) {
    return x.a[k];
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

// Each pair of booked lower and upper rows holds 128 values of each stored
// part, indexed by the upper sum, the entries above 84 repeating the one at
// 84 (as in Loeser.cpp); two levels at a time. Of the ten parts of TMoment
// eight are stored, as floats: E[X] is the sum of the E[X; J = j], and
// P(J = 2) is 1 - P(J = 0) - P(J = 1). That keeps the largest two levels
// (184,756 pairs each) at 1.4 GiB instead of 3.5; the sums are still taken
// in double.
constexpr int Breite = 128;
// the stored parts: the parts of TMoment they hold
constexpr int Gespeichert = 8;
constexpr int Ablage[Gespeichert] = {1, 2, 3, 4, 5, 6, 8, 9};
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
    std::vector<TWertTabelle>& tabs;
    TWertTabelle& tab; // the first, for the shape
    std::vector<int> obenIndex;
    int obenZahl = 0;
    std::array<std::vector<TPaar>, ZeilenZahl + 1> stufen;
    std::vector<std::int32_t> platz;
    std::array<TNullFeld<float>, 2> werte;
    std::array<std::vector<int>, ObenMengen> bloecke;
    std::array<int, ObenMengen> schwelle{};

    explicit TMomentLoeser(std::vector<TWertTabelle>& t)
        : tabs(t), tab(t.front()), obenIndex(ObenMengen, -1) {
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

    float* Zeile(std::uint16_t unten, std::uint8_t oben) {
        return werte[Stufe(unten, oben) % 2].data() +
               static_cast<std::size_t>(platz[Index(unten, oben)]) * Gespeichert * Breite;
    }

    void Ende() {
        std::size_t groesste = 0;
        for (const std::vector<TPaar>& stufe : stufen)
            groesste = std::max(groesste, stufe.size());
        for (TNullFeld<float>& w : werte)
            w = TNullFeld<float>(groesste * Gespeichert * Breite);
        if (stufen[ZeilenZahl].empty())
            return;
        float* z = Zeile(AlleUnten, AlleOben);
        for (int s = 0; s < Breite; ++s) {
            const int j = s >= ObenGrenze ? 1 : 0; // the bonus is one jump
            const double x = j * BonusPunkte;
            TMoment m{};
            m.a[0][0] = x;
            m.a[1 + 3 * j][0] = 1;
            m.a[2 + 3 * j][0] = x;
            m.a[3 + 3 * j][0] = x * x;
            for (int k = 0; k < Gespeichert; ++k)
                z[k * Breite + s] = static_cast<float>(m.a[Ablage[k]][0]);
        }
    }

    // The parts of TMoment from the stored ones.
    static void Ergaenzen(TMoment& x) {
        x.a[0] = x.a[2] + x.a[5] + x.a[8];
        x.a[7] = 1 - x.a[1] - x.a[4];
    }

    void Laden(TMoment& x, const float* q, int s0, double k) {
        for (int t = 0; t < Gespeichert; ++t)
            for (int i = 0; i < Spuren; ++i)
                Teil(x, Ablage[t])[i] = q[t * Breite + s0 + i];
        Ergaenzen(x);
        if (k != 0)
            x = x + static_cast<float>(k);
    }

    void Rechnen(std::uint16_t unten, std::uint8_t oben, TArbeit& w) {
        TZugEingabe<TMoment>& e = w.e;
        e.UntenOffen = ~unten & AlleUnten;
        e.ObenOffen = ~oben & AlleOben;
        float* ziel = Zeile(unten, oben);
        const float* nachUnten[UntenZahl] = {};
        for (int r = 0; r < UntenZahl; ++r)
            if ((e.UntenOffen >> r) & 1)
                nachUnten[r] = Zeile(unten | (1u << r), oben);
        const float* nachOben[ObenZahl] = {};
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
            for (int t = 0; t < Gespeichert; ++t)
                for (int i = 0; i < Spuren; ++i)
                    ziel[t * Breite + s0 + i] = static_cast<float>(Teil(x, Ablage[t])[i]);
        }
        for (int t = 0; t < Gespeichert; ++t) {
            float* z = ziel + t * Breite;
            std::fill(z + 1, z + std::max(1, schwelle[oben]), z[0]);
            if (ObenStaende().Erreichbar(oben, ObenGrenze))
                std::fill(z + ObenGrenze + 1, z + Breite, z[ObenGrenze]);
        }
    }

    // The stored figures of sum s: P(J = 0), P(J = 1), then for each j the
    // mean and standard deviation given J = j (where J = j cannot happen,
    // the mean and standard deviation of the whole). P(J = 2) is a
    // difference of floats: below 1e-6 it counts as none.
    static std::array<double, StreuungsTeile> Figuren(const float* z, int s) {
        auto abweichung = [](double m, double v) { return std::sqrt(std::max(0.0, m - v * v)); };
        double a[Teile] = {};
        for (int t = 0; t < Gespeichert; ++t)
            a[Ablage[t]] = z[t * Breite + s];
        a[7] = std::max(0.0, 1 - a[1] - a[4]);
        double gesamt[3] = {0, 0, 0}; // P, E[X], E[X^2] of the whole
        for (int j = 0; j < Spruenge; ++j)
            for (int k = 0; k < 3; ++k)
                gesamt[k] += a[1 + 3 * j + k];
        const double v = gesamt[1], ganz = abweichung(gesamt[2], v);
        std::array<double, StreuungsTeile> f{};
        f[0] = a[1];
        f[1] = a[4];
        for (int j = 0; j < Spruenge; ++j) {
            const double p = a[1 + 3 * j];
            double& mittel = f[2 + 2 * j];
            double& streuung = f[3 + 2 * j];
            mittel = v;
            streuung = ganz;
            if (p > 1e-6) {
                mittel = a[2 + 3 * j] / p;
                streuung = abweichung(a[3 + 3 * j] / p, mittel);
            }
        }
        for (double& x : f)
            x = std::clamp(x, 0.0, static_cast<double>(HoechstePunktzahl));
        f[0] = std::min(f[0], 1.0);
        f[1] = std::min(f[1], 1.0 - f[0]);
        return f;
    }

    void Uebertragen(int n) {
        std::array<std::span<float>, StreuungsTeile> daten;
        for (int k = 0; k < StreuungsTeile; ++k)
            daten[k] = tabs[k].DatenZumFuellen();
        for (const TPaar& p : stufen[n]) {
            const float* z = Zeile(p.unten, p.oben);
            const std::size_t anfang =
                static_cast<std::size_t>(tab.UntenIndex(p.unten)) * tab.ObenAnzahl() +
                tab.ObenAnfang(p.oben);
            for (int r = 0; r < ObenStaende().Anzahl(p.oben); ++r) {
                const auto f = Figuren(z, ObenStaende().Summe(p.oben, r));
                for (int k = 0; k < StreuungsTeile; ++k)
                    daten[k][anfang + r] = static_cast<float>(f[k]);
            }
        }
        const TZustand& w = tab.Wurzel().Zustand;
        if (Stufe(w.Unten, w.Oben) == n) {
            const auto f = Figuren(Zeile(w.Unten, w.Oben), w.Summe);
            for (int k = 0; k < StreuungsTeile; ++k)
                tabs[k].SetzenStartWert(f[k]);
        }
    }
};

void PruefenAbbruch(const std::atomic<bool>* abbrechen) {
    if (abbrechen && abbrechen->load(std::memory_order_relaxed))
        throw TAbgebrochen();
}

} // namespace

TStreuung LoesenStreuung(const TWurzel& wurzel, int faeden, const TFortschritt& fortschritt,
                         const std::atomic<bool>* abbrechen) {
    PruefenAbbruch(abbrechen);
    TStreuung ergebnis;
    for (int k = 0; k < StreuungsTeile; ++k)
        ergebnis.Teile.emplace_back(wurzel);
    auto loeser = std::make_unique<TMomentLoeser>(ergebnis.Teile);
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
    return ergebnis;
}

std::uint64_t StreuungsSpeicher(const TWurzel& wurzel) {
    // the pairs of booked lower and upper rows on each level, from the root on
    std::array<std::uint64_t, ZeilenZahl + 1> paare{};
    for (int unten = 0; unten < UntenMengen; ++unten)
        for (int oben = 0; oben < ObenMengen; ++oben)
            if ((unten & wurzel.Zustand.Unten) == wurzel.Zustand.Unten &&
                (oben & wurzel.Zustand.Oben) == wurzel.Zustand.Oben)
                ++paare[Stufe(static_cast<std::uint16_t>(unten), static_cast<std::uint8_t>(oben))];
    const std::uint64_t groesste = *std::max_element(paare.begin(), paare.end());
    return StreuungsTeile * Groesse(wurzel).Werte * sizeof(float) +
           2 * groesste * Gespeichert * Breite * sizeof(float);
}

std::string StreuungsDateiname(int teil) {
    static constexpr const char* Namen[StreuungsTeile] = {"anteil0",   "anteil1",  "mittel0",
                                                          "streuung0", "mittel1",  "streuung1",
                                                          "mittel2",   "streuung2"};
    char name[80];
    std::snprintf(name, sizeof name, "knobix-rest-%s-v%u-%016llx.tab", Namen[teil],
                  static_cast<unsigned>(TabellenFormat),
                  static_cast<unsigned long long>(Mengen().RegelPruefsumme()));
    return name;
}

TRest TStreuung::Rest(const TZustand& z) const {
    TRest r;
    r.P[0] = Teile[0].Wert(z);
    r.P[1] = Teile[1].Wert(z);
    r.P[2] = std::max(0.0, 1.0 - r.P[0] - r.P[1]);
    for (int j = 0; j < Spruenge; ++j) {
        r.Mittel[j] = Teile[2 + 2 * j].Wert(z);
        r.Abweichung[j] = Teile[3 + 2 * j].Wert(z);
    }
    return r;
}

double TRest::Gesamtmittel() const {
    double m = 0;
    for (int j = 0; j < Spruenge; ++j)
        m += P[j] * Mittel[j];
    return m;
}

double TRest::Gesamtabweichung() const {
    const double m = Gesamtmittel();
    double q = 0;
    for (int j = 0; j < Spruenge; ++j)
        q += P[j] * (Abweichung[j] * Abweichung[j] + Mittel[j] * Mittel[j]);
    return std::sqrt(std::max(0.0, q - m * m));
}

} // namespace strategie
