#include "Loeser.h"

#include "Zug.h"
#include "spiel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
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

struct TPaar {
    std::uint16_t unten;
    std::uint8_t oben;
};

int Stufe(std::uint16_t unten, std::uint8_t oben) {
    return std::popcount(static_cast<unsigned>(unten)) + std::popcount(static_cast<unsigned>(oben));
}

struct TLoeser {
    TWertTabelle& tab;
    std::vector<int> obenIndex; // set of upper rows -> position among the root's supersets
    int obenZahl = 0;
    // The pairs of each level, and each pair's place within its level
    // (indexed by lower position * obenZahl + upper position).
    std::array<std::vector<TPaar>, ZeilenZahl + 1> stufen;
    std::vector<std::int32_t> platz;
    std::array<std::vector<double>, ZeilenZahl + 1> werte; // only two levels at a time
    // The blocks to compute: those with a reachable sum from which the bonus
    // can still be won, and block 0. Below that threshold the upper sum no
    // longer matters: every such sum has the value of sum 0.
    std::array<std::vector<int>, ObenMengen> bloecke;
    std::array<int, ObenMengen> schwelle{};

    explicit TLoeser(TWertTabelle& t) : tab(t), obenIndex(ObenMengen, -1) {
        for (int oben = 0; oben < ObenMengen; ++oben) {
            if (tab.ObenAnfang(static_cast<std::uint8_t>(oben)) < 0)
                continue;
            obenIndex[static_cast<std::size_t>(oben)] = obenZahl++;
            int rest = 0; // the most the free upper rows can still add
            for (int u = 0; u < ObenZahl; ++u)
                if (((oben >> u) & 1) == 0)
                    rest += WuerfelZahl * (u + 1);
            const int ab = ObenGrenze - rest;
            schwelle[static_cast<std::size_t>(oben)] = ab;
            for (int b = 0; b < Bloecke; ++b)
                for (int s = b * Spuren; s < (b + 1) * Spuren && s <= ObenGrenze; ++s)
                    if (s == 0 || (s >= ab && ObenStaende().Erreichbar(oben, s))) {
                        bloecke[static_cast<std::size_t>(oben)].push_back(b);
                        break;
                    }
        }
        platz.assign(
            static_cast<std::size_t>(tab.UntenAnzahl()) * static_cast<std::size_t>(obenZahl), -1);
        for (int l = 0; l < tab.UntenAnzahl(); ++l)
            for (int oben = 0; oben < ObenMengen; ++oben) {
                if (obenIndex[static_cast<std::size_t>(oben)] < 0)
                    continue;
                const std::uint16_t unten = tab.UntenMenge(l);
                std::vector<TPaar>& stufe =
                    stufen[static_cast<std::size_t>(Stufe(unten, static_cast<std::uint8_t>(oben)))];
                platz[Index(unten, static_cast<std::uint8_t>(oben))] =
                    static_cast<std::int32_t>(stufe.size());
                stufe.push_back({unten, static_cast<std::uint8_t>(oben)});
            }
    }

    std::size_t Index(std::uint16_t unten, std::uint8_t oben) const {
        return static_cast<std::size_t>(tab.UntenIndex(unten)) *
                   static_cast<std::size_t>(obenZahl) +
               static_cast<std::size_t>(obenIndex[oben]);
    }

    double* Zeile(std::uint16_t unten, std::uint8_t oben) {
        std::vector<double>& w = werte[static_cast<std::size_t>(Stufe(unten, oben))];
        return w.data() + static_cast<std::size_t>(platz[Index(unten, oben)]) * Breite;
    }

    // Makes room for level n and gives back level n + 2, no longer needed.
    void Anlegen(int n) {
        if (n + 2 <= ZeilenZahl)
            std::vector<double>().swap(werte[static_cast<std::size_t>(n + 2)]);
        werte[static_cast<std::size_t>(n)].assign(
            stufen[static_cast<std::size_t>(n)].size() * Breite, 0.0);
    }

    void Ende() {
        Anlegen(ZeilenZahl);
        if (stufen[ZeilenZahl].empty())
            return;
        double* z = Zeile(AlleUnten, AlleOben);
        for (int s = 0; s < Breite; ++s)
            z[s] = s >= ObenGrenze ? static_cast<double>(BonusPunkte) : 0.0;
    }

    void Rechnen(std::uint16_t unten, std::uint8_t oben, TZugEingabe8& e) {
        e.UntenOffen = static_cast<std::uint16_t>(~unten & AlleUnten);
        e.ObenOffen = static_cast<std::uint8_t>(~oben & AlleOben);
        double* ziel = Zeile(unten, oben);
        const double* nachUnten[UntenZahl] = {};
        for (int r = 0; r < UntenZahl; ++r)
            if ((e.UntenOffen >> r) & 1)
                nachUnten[r] = Zeile(static_cast<std::uint16_t>(unten | (1u << r)), oben);
        const double* nachOben[ObenZahl] = {};
        for (int u = 0; u < ObenZahl; ++u)
            if ((e.ObenOffen >> u) & 1)
                nachOben[u] = Zeile(unten, static_cast<std::uint8_t>(oben | (1u << u)));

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
                        e.Oben[u][c][i] = q[i] + static_cast<double>(k);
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
        std::vector<float>& daten = tab.Daten();
        for (const TPaar& p : stufen[static_cast<std::size_t>(n)]) {
            const double* z = Zeile(p.unten, p.oben);
            const std::size_t anfang = static_cast<std::size_t>(tab.UntenIndex(p.unten)) *
                                           static_cast<std::size_t>(tab.ObenAnzahl()) +
                                       static_cast<std::size_t>(tab.ObenAnfang(p.oben));
            for (int r = 0; r < ObenStaende().Anzahl(p.oben); ++r)
                daten[anfang + static_cast<std::size_t>(r)] =
                    static_cast<float>(z[ObenStaende().Summe(p.oben, r)]);
        }
        const TZustand& w = tab.Wurzel().Zustand;
        if (Stufe(w.Unten, w.Oben) == n)
            tab.SetzenStartWert(Zeile(w.Unten, w.Oben)[w.Summe]);
    }
};

} // namespace

TWertTabelle Loesen(const TWurzel& wurzel, int faeden, const TFortschritt& fortschritt) {
    TWertTabelle tab(wurzel);
    auto loeser = std::make_unique<TLoeser>(tab);
    if (faeden <= 0)
        faeden = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // States with more booked rows come first; all states with the same
    // number of booked rows depend only on later ones and run in parallel.
    std::uint64_t gesamt = 0;
    for (int n = 0; n < ZeilenZahl; ++n)
        for (const TPaar& p : loeser->stufen[static_cast<std::size_t>(n)])
            gesamt += loeser->bloecke[p.oben].size();
    loeser->Ende();
    loeser->Uebertragen(ZeilenZahl);

    std::atomic<std::uint64_t> erledigt{0};
    std::uint64_t gemeldet = 0;
    auto melden = [&](bool immer) {
        if (!fortschritt)
            return;
        const std::uint64_t jetzt = erledigt.load(std::memory_order_relaxed);
        if (immer || (jetzt - gemeldet) * 1000 >= gesamt) {
            gemeldet = jetzt;
            fortschritt(gesamt ? static_cast<double>(jetzt) / static_cast<double>(gesamt) : 1.0);
        }
    };
    melden(true);

    for (int n = ZeilenZahl - 1; n >= 0; --n) {
        const std::vector<TPaar>& stufe = loeser->stufen[static_cast<std::size_t>(n)];
        if (stufe.empty())
            continue;
        loeser->Anlegen(n);
        std::atomic<std::size_t> naechstes{0};
        constexpr std::size_t Portion = 8;
        auto arbeiten = [&](bool hauptfaden) {
            auto e = std::make_unique<TZugEingabe8>();
            for (;;) {
                const std::size_t a = naechstes.fetch_add(Portion);
                if (a >= stufe.size())
                    break;
                std::uint64_t bloecke = 0;
                for (std::size_t i = a; i < std::min(a + Portion, stufe.size()); ++i) {
                    loeser->Rechnen(stufe[i].unten, stufe[i].oben, *e);
                    bloecke += loeser->bloecke[stufe[i].oben].size();
                }
                erledigt.fetch_add(bloecke, std::memory_order_relaxed);
                if (hauptfaden)
                    melden(false);
            }
        };
        std::vector<std::thread> helfer;
        const std::size_t zahl = std::min<std::size_t>(static_cast<std::size_t>(faeden),
                                                       (stufe.size() + Portion - 1) / Portion);
        for (std::size_t i = 1; i < zahl; ++i) {
            try {
                helfer.emplace_back(arbeiten, false);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the others do the work
            }
        }
        arbeiten(true);
        for (std::thread& t : helfer)
            t.join();
        loeser->Uebertragen(n);
        melden(false);
    }
    loeser.reset();
    melden(true);
    return tab;
}

} // namespace strategie
