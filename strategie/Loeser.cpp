#include "Loeser.h"

#include "Parallel.h"
#include "Zug.h"
#include "spiel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace strategie {

namespace {

// While solving, each pair of booked lower and upper rows holds one row of
// 128 doubles indexed by the upper sum; the entries above 84 repeat the value
// at 84, so that "sum plus points, capped at 84" is a plain offset and eight
// neighbouring sums load as one block. A turn books one row, so the states
// with n booked rows need only those with n + 1: the rows live one level at
// a time, and each finished level is rounded into the table of floats. The
// values are computed in double precision throughout; each entry of the
// table is its exact value rounded once.
constexpr int Breite = 128;
constexpr int Bloecke = (ObenGrenze + Spuren) / Spuren; // blocks of eight sums: 0..87
constexpr std::size_t Portion = 8;                      // pairs a thread takes at a time

struct TPaar {
    std::uint16_t unten;
    std::uint8_t oben;
};

int Stufe(std::uint16_t unten, std::uint8_t oben) {
    return std::popcount(static_cast<unsigned>(unten)) + std::popcount(static_cast<unsigned>(oben));
}

// The most the free upper rows can still add to the upper sum.
int ObenRest(int oben) {
    int rest = 0;
    for (int u = 0; u < ObenZahl; ++u)
        if (((oben >> u) & 1) == 0)
            rest += WuerfelZahl * (u + 1);
    return rest;
}

struct TLoeser {
    TWertTabelle& tab;
    std::vector<int> obenIndex; // set of upper rows -> position among the root's supersets
    int obenZahl = 0;
    // The pairs of each level, and each pair's place within its level
    // (indexed by lower position * obenZahl + upper position).
    std::array<std::vector<TPaar>, ZeilenZahl + 1> stufen;
    std::vector<std::int32_t> platz;
    // Only two levels at a time: level n in werte[n % 2]. Each is allocated
    // once, for the largest level, and then used again: no memory comes or
    // goes while the levels are worked through. Entries of sums a set of
    // upper rows cannot reach keep what an earlier level left there; they
    // only feed lanes whose results are never read.
    std::array<TNullFeld<double>, 2> werte;
    // The blocks to compute: those with a reachable sum from which the bonus
    // can still be won, and block 0. Below that threshold the upper sum no
    // longer matters: every such sum has the value of sum 0.
    std::array<std::vector<int>, ObenMengen> bloecke;
    std::array<int, ObenMengen> schwelle{};

    explicit TLoeser(TWertTabelle& t) : tab(t), obenIndex(ObenMengen, -1) {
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

    // The blocks of eight sums the whole solution computes.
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
               static_cast<std::size_t>(platz[Index(unten, oben)]) * Breite;
    }

    void Anlegen() {
        std::size_t groesste = 0;
        for (const std::vector<TPaar>& stufe : stufen)
            groesste = std::max(groesste, stufe.size());
        for (TNullFeld<double>& w : werte)
            w = TNullFeld<double>(groesste * Breite);
    }

    void Ende() {
        Anlegen();
        if (stufen[ZeilenZahl].empty())
            return;
        double* z = Zeile(AlleUnten, AlleOben);
        for (int s = 0; s < Breite; ++s)
            z[s] = s >= ObenGrenze ? BonusPunkte : 0;
    }

    void Rechnen(std::uint16_t unten, std::uint8_t oben, TZugEingabe8& e) {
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
                    std::memcpy(&e.Unten[r], nachUnten[r] + s0, sizeof e.Unten[r]);
            for (int u = 0; u < ObenZahl; ++u) {
                if (!nachOben[u])
                    continue;
                for (int c = 0; c < GrosseGewinne; ++c) {
                    const int k = (u + 1) * c;
                    const double* q = nachOben[u] + s0 + k;
                    for (int i = 0; i < Spuren; ++i)
                        e.Oben[u][c][i] = q[i] + k;
                }
            }
            WertZug8(e, ziel + s0);
        }
        std::fill(ziel + 1, ziel + std::max(1, schwelle[oben]), ziel[0]);
        if (ObenStaende().Erreichbar(oben, ObenGrenze))
            std::fill(ziel + ObenGrenze + 1, ziel + Breite, ziel[ObenGrenze]);
    }

    // Level n, finished, rounded into the table; the root's exact value kept.
    void Uebertragen(int n) {
        const std::span<float> daten = tab.DatenZumFuellen();
        for (const TPaar& p : stufen[n]) {
            const double* z = Zeile(p.unten, p.oben);
            const std::size_t anfang =
                static_cast<std::size_t>(tab.UntenIndex(p.unten)) * tab.ObenAnzahl() +
                tab.ObenAnfang(p.oben);
            for (int r = 0; r < ObenStaende().Anzahl(p.oben); ++r)
                daten[anfang + r] = static_cast<float>(z[ObenStaende().Summe(p.oben, r)]);
        }
        const TZustand& w = tab.Wurzel().Zustand;
        if (Stufe(w.Unten, w.Oben) == n)
            tab.SetzenStartWert(Zeile(w.Unten, w.Oben)[w.Summe]);
    }
};

// The share of the blocks done, passed on from the calling thread at the
// beginning, at least every tenth of a second while the work goes on, and
// at the end.
class TMelder {
public:
    TMelder(const TFortschritt& fortschritt, std::uint64_t gesamt)
        : fortschritt_(fortschritt), gesamt_(gesamt) {}

    void Erledigt(std::uint64_t bloecke) {
        erledigt_.fetch_add(bloecke, std::memory_order_relaxed);
    }

    void Melden(bool immer) {
        if (!fortschritt_)
            return;
        const auto jetzt = std::chrono::steady_clock::now();
        if (!immer && jetzt - gemeldet_ < Abstand)
            return;
        gemeldet_ = jetzt;
        const std::uint64_t erledigt = erledigt_.load(std::memory_order_relaxed);
        fortschritt_(gesamt_ ? static_cast<double>(erledigt) / static_cast<double>(gesamt_) : 1.0);
    }

private:
    static constexpr std::chrono::milliseconds Abstand{100};
    const TFortschritt& fortschritt_;
    const std::uint64_t gesamt_;
    std::atomic<std::uint64_t> erledigt_{0};
    std::chrono::steady_clock::time_point gemeldet_;
};

void PruefenAbbruch(const std::atomic<bool>* abbrechen) {
    if (abbrechen && abbrechen->load(std::memory_order_relaxed))
        throw TAbgebrochen();
}

} // namespace

TWertTabelle Loesen(const TWurzel& wurzel, int faeden, const TFortschritt& fortschritt,
                    const std::atomic<bool>* abbrechen) {
    PruefenAbbruch(abbrechen);
    TWertTabelle tab(wurzel);
    auto loeser = std::make_unique<TLoeser>(tab);
    TMelder melder(fortschritt, loeser->BloeckeGesamt());
    loeser->Ende();
    loeser->Uebertragen(ZeilenZahl);
    melder.Melden(true);

    // States with more booked rows come first; all states with the same
    // number of booked rows depend only on later ones and run in parallel.
    for (int n = ZeilenZahl - 1; n >= 0; --n) {
        const std::vector<TPaar>& stufe = loeser->stufen[n];
        if (stufe.empty())
            continue;
        PruefenAbbruch(abbrechen);
        Parallel(
            stufe.size(), Portion, faeden, [] { return std::make_unique<TZugEingabe8>(); },
            [&](std::unique_ptr<TZugEingabe8>& e, std::size_t anfang, std::size_t ende) {
                std::uint64_t bloecke = 0;
                for (std::size_t i = anfang; i < ende; ++i) {
                    loeser->Rechnen(stufe[i].unten, stufe[i].oben, *e);
                    bloecke += loeser->bloecke[stufe[i].oben].size();
                }
                melder.Erledigt(bloecke);
            },
            [&] { melder.Melden(false); }, abbrechen);
        PruefenAbbruch(abbrechen);
        loeser->Uebertragen(n);
        melder.Melden(false);
    }
    loeser.reset();
    melder.Melden(true);
    return tab;
}

} // namespace strategie
