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

// Eight lanes of a random number X of points and the event B that the bonus
// is won: E[X], E[X^2], P(B), E[X; B] and E[X^2; B]. Adding p points
// shifts X; the mean over fresh dice averages every part; the better of two
// choices is the one with the higher mean (the first one on a tie, as the
// solver of the values takes it).
constexpr int Teile = 5;
struct TMoment {
    TAcht v, m, pb, vb, mb;
};
inline TMoment operator+(const TMoment& a, float p) {
    const double q = p;
    return {a.v + q, a.m + 2 * q * a.v + q * q, a.pb, a.vb + q * a.pb,
            a.mb + 2 * q * a.vb + q * q * a.pb};
}
inline TMoment operator+(const TMoment& a, const TMoment& b) {
    return {a.v + b.v, a.m + b.m, a.pb + b.pb, a.vb + b.vb, a.mb + b.mb};
}
inline TMoment operator*(const TMoment& a, double f) {
    return {a.v * f, a.m * f, a.pb * f, a.vb * f, a.mb * f};
}
inline void Max(TMoment& x, const TMoment& y) {
    const auto besser = y.v > x.v;
    x.v = besser ? y.v : x.v;
    x.m = besser ? y.m : x.m;
    x.pb = besser ? y.pb : x.pb;
    x.vb = besser ? y.vb : x.vb;
    x.mb = besser ? y.mb : x.mb;
}
TAcht& Teil(TMoment& x, int k) {
    TAcht* teile[Teile] = {&x.v, &x.m, &x.pb, &x.vb, &x.mb};
    return *teile[k];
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

// Each pair of booked lower and upper rows holds 128 values of each of the
// five parts of TMoment, indexed by the upper sum, the entries above 84 repeating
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
    std::vector<TWertTabelle>& tabs;
    TWertTabelle& tab; // the first, for the shape
    std::vector<int> obenIndex;
    int obenZahl = 0;
    std::array<std::vector<TPaar>, ZeilenZahl + 1> stufen;
    std::vector<std::int32_t> platz;
    std::array<TNullFeld<double>, 2> werte;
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

    double* Zeile(std::uint16_t unten, std::uint8_t oben) {
        return werte[Stufe(unten, oben) % 2].data() +
               static_cast<std::size_t>(platz[Index(unten, oben)]) * Teile * Breite;
    }

    void Ende() {
        std::size_t groesste = 0;
        for (const std::vector<TPaar>& stufe : stufen)
            groesste = std::max(groesste, stufe.size());
        for (TNullFeld<double>& w : werte)
            w = TNullFeld<double>(groesste * Teile * Breite);
        if (stufen[ZeilenZahl].empty())
            return;
        double* z = Zeile(AlleUnten, AlleOben);
        for (int s = 0; s < Breite; ++s) {
            const bool bonus = s >= ObenGrenze;
            z[s] = bonus ? BonusPunkte : 0;
            z[Breite + s] = z[s] * z[s];
            z[2 * Breite + s] = bonus;
            z[3 * Breite + s] = z[s] * bonus;
            z[4 * Breite + s] = z[s] * z[s] * bonus;
        }
    }

    void Laden(TMoment& x, const double* q, int s0, double k) {
        for (int k = 0; k < Teile; ++k)
            for (int i = 0; i < Spuren; ++i)
                Teil(x, k)[i] = q[k * Breite + s0 + i];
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
            for (int k = 0; k < Teile; ++k)
                for (int i = 0; i < Spuren; ++i)
                    ziel[k * Breite + s0 + i] = Teil(x, k)[i];
        }
        for (int k = 0; k < Teile; ++k) {
            double* z = ziel + k * Breite;
            std::fill(z + 1, z + std::max(1, schwelle[oben]), z[0]);
            if (ObenStaende().Erreichbar(oben, ObenGrenze))
                std::fill(z + ObenGrenze + 1, z + Breite, z[ObenGrenze]);
        }
    }

    // The five stored figures of sum s: P(B), and mean and standard
    // deviation given B and given not B (where an event cannot happen, the
    // figures of the whole).
    static std::array<double, StreuungsTeile> Figuren(const double* z, int s) {
        auto abweichung = [](double m, double v) { return std::sqrt(std::max(0.0, m - v * v)); };
        const double v = z[s], m = z[Breite + s], pb = z[2 * Breite + s];
        const double vb = z[3 * Breite + s], mb = z[4 * Breite + s];
        const double ganz = abweichung(m, v);
        std::array<double, StreuungsTeile> f = {std::clamp(pb, 0.0, 1.0), v, ganz, v, ganz};
        if (pb > 1e-9) {
            f[1] = vb / pb;
            f[2] = abweichung(mb / pb, f[1]);
        }
        if (1 - pb > 1e-9) {
            f[3] = (v - vb) / (1 - pb);
            f[4] = abweichung((m - mb) / (1 - pb), f[3]);
        }
        for (double& x : f)
            x = std::clamp(x, 0.0, static_cast<double>(HoechstePunktzahl));
        return f;
    }

    void Uebertragen(int n) {
        std::array<std::span<float>, StreuungsTeile> daten;
        for (int k = 0; k < StreuungsTeile; ++k)
            daten[k] = tabs[k].DatenZumFuellen();
        for (const TPaar& p : stufen[n]) {
            const double* z = Zeile(p.unten, p.oben);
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

std::string StreuungsDateiname(int teil) {
    static constexpr const char* Namen[StreuungsTeile] = {"bonus", "mit-mittel", "mit-streuung",
                                                          "ohne-mittel", "ohne-streuung"};
    char name[80];
    std::snprintf(name, sizeof name, "knobix-%s-v%u-%016llx.tab", Namen[teil],
                  static_cast<unsigned>(TabellenFormat),
                  static_cast<unsigned long long>(Mengen().RegelPruefsumme()));
    return name;
}

TRest TStreuung::Rest(const TZustand& z) const {
    TRest r;
    r.Bonus = Teile[0].Wert(z);
    r.MittelMit = Teile[1].Wert(z);
    r.AbweichungMit = Teile[2].Wert(z);
    r.MittelOhne = Teile[3].Wert(z);
    r.AbweichungOhne = Teile[4].Wert(z);
    return r;
}

double TRest::Abweichung() const {
    const double mittel = Mittel();
    const double quadrat =
        Bonus * (AbweichungMit * AbweichungMit + MittelMit * MittelMit) +
        (1 - Bonus) * (AbweichungOhne * AbweichungOhne + MittelOhne * MittelOhne);
    return std::sqrt(std::max(0.0, quadrat - mittel * mittel));
}

} // namespace strategie
