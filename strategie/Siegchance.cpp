#include "Siegchance.h"

#include "Berater.h"
#include "Zug.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace strategie {

namespace {

constexpr int Letzter = HoechstePunktzahl;

// The standard normal distribution function, from a table of its values at
// steps of 1/128 between -8 and 8, interpolated linearly (within 2e-6).
constexpr int PhiSchritte = 128;
constexpr int PhiBereich = 8;
const std::array<double, 2 * PhiBereich * PhiSchritte + 1>& PhiTabelle() {
    static const auto tabelle = [] {
        std::array<double, 2 * PhiBereich * PhiSchritte + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = 0.5 * std::erfc(-(static_cast<double>(i) / PhiSchritte - PhiBereich) *
                                   0.70710678118654752);
        return t;
    }();
    return tabelle;
}
double Phi(double x) {
    const double stelle = (x + PhiBereich) * PhiSchritte;
    if (!(stelle > 0))
        return 0;
    if (stelle >= 2 * PhiBereich * PhiSchritte)
        return 1;
    const auto i = static_cast<std::size_t>(stelle);
    const double anteil = stelle - static_cast<double>(i);
    const auto& t = PhiTabelle();
    return t[i] + anteil * (t[i + 1] - t[i]);
}

int Begrenzt(int x) {
    return std::clamp(x, 0, Letzter);
}

// The most points still to come from z: every free row with its best
// throw, and the bonus if the free upper rows can still reach it.
int Hoechstrest(const TZustand& z) {
    static const std::array<int, ZeilenZahl> bester = [] {
        std::array<int, ZeilenZahl> b{};
        const TWuerfelmengen& m = Mengen();
        for (int t = 0; t < WurfZahl6; ++t)
            for (std::size_t j = 0; j < b.size(); ++j)
                b[j] = std::max<int>(b[j], m.Punkte[static_cast<std::size_t>(t)][j]);
        return b;
    }();
    int rest = 0, oben = z.Summe;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (z.Frei(j)) {
            rest += bester[static_cast<std::size_t>(j)];
            oben += j < ObenZahl ? bester[static_cast<std::size_t>(j)] : 0;
        }
    return rest + (oben >= ObenGrenze ? BonusPunkte : 0);
}

// The normal distribution as AddierenNormal adds it, on the totals
// unten..oben only: what falls outside goes to the nearer of the two.
void AddierenNormalIn(TVerteilung& ziel, double mittel, double abweichung, double gewicht,
                      int unten, int oben) {
    unten = Begrenzt(unten);
    oben = std::max(unten, Begrenzt(oben));
    const auto innen = [&](double x) { return std::clamp(static_cast<int>(x), unten, oben); };
    if (!(abweichung > 1e-3)) {
        ziel[innen(static_cast<double>(std::lround(mittel)))] += gewicht;
        return;
    }
    const int von = innen(std::floor(mittel - 6 * abweichung));
    const int bis = innen(std::ceil(mittel + 6 * abweichung));
    double links = von == unten ? 0.0 : Phi((von - 0.5 - mittel) / abweichung);
    ziel[von] += gewicht * links;
    for (int x = von; x <= bis; ++x) {
        const double rechts = x == oben ? 1.0 : Phi((x + 0.5 - mittel) / abweichung);
        ziel[x] += gewicht * (rechts - links);
        links = rechts;
    }
    ziel[bis] += gewicht * (1 - links);
}

// AddierenRest with a rest of at most `hoechstens` points: what the humps
// put beyond goes to that end.
void AddierenRestBis(TVerteilung& ziel, int punkte, const TRest& r, double gewicht,
                     int hoechstens) {
    for (int j = 0; j < Spruenge; ++j)
        if (r.P[j] > 0)
            AddierenNormalIn(ziel, punkte + r.Mittel[j], r.Abweichung[j], gewicht * r.P[j], punkte,
                             punkte + hoechstens);
}

std::uint32_t Schluessel(const TZustand& z) {
    return z.Unten | static_cast<std::uint32_t>(z.Oben) << 14 |
           static_cast<std::uint32_t>(z.Summe) << 20;
}

// Kept dice grow by one fresh die after another, smallest sets first: the
// masses on kept sets move to the throws of six dice they lead to.
// Not inlined: GCC 12.2 at -O3 inlined it into Zugausgang, and its value
// numbering (-ftree-fre, a pass that runs at -O2 as well) deleted the loop
// there: the mass of the kept set was lost (no outcome at all after kept
// dice; test_strategie_siegverlauf fails).
[[gnu::noinline]] void Nachwerfen(std::array<double, MengenZahl>& p) {
    const TWuerfelmengen& m = Mengen();
    for (int k = MengenZahl - 1; k >= WurfZahl6; --k) {
        if (p[k] == 0)
            continue;
        const double sechstel = p[k] / 6;
        p[k] = 0;
        for (std::uint16_t kind : m.Kinder[k - WurfZahl6])
            p[kind] += sechstel;
    }
}

// The masses on the throws before throw `wurf` pass through Stark's choice
// after that throw: a booking ends the turn, kept dice are thrown again.
// The choice is BesteOption's (the first best in the order of JedeOption,
// a booking before any keep), found here without building the options.
void Folgen(const TZugTabelle& zug, const TZustand& z, int wurf, std::array<double, MengenZahl>& p,
            std::array<std::array<double, 101>, ZeilenZahl>& buchung) {
    const TWuerfelmengen& m = Mengen();
    std::array<float, WurfZahl6> buchWert;
    std::array<std::int8_t, WurfZahl6> buchZeile;
    for (int t = 0; t < WurfZahl6; ++t) {
        float beste = -1;
        int zeile = -1;
        for (int j = 0; j < ZeilenZahl; ++j)
            if (z.Frei(j) && zug.BuchungsWert(j, t) > beste) {
                beste = zug.BuchungsWert(j, t);
                zeile = j;
            }
        buchWert[t] = beste;
        buchZeile[t] = static_cast<std::int8_t>(zeile);
    }
    for (; wurf <= WuerfeJeZug; ++wurf) {
        std::array<double, MengenZahl> behalten{};
        const float* vorher = wurf == 1 ? zug.Vor2 : zug.Vor3;
        for (int t = 0; t < WurfZahl6; ++t) {
            if (p[t] == 0)
                continue;
            float beste = buchWert[t];
            int k = -1;
            if (wurf < WuerfeJeZug)
                for (int i = m.TeileAnfang[t]; i < m.TeileAnfang[t + 1]; ++i)
                    if (vorher[m.Teile[i]] > beste) {
                        beste = vorher[m.Teile[i]];
                        k = m.Teile[i];
                    }
            if (k < 0)
                buchung[buchZeile[t]][m.Punkte[t][buchZeile[t]]] += p[t];
            else
                behalten[k] += p[t];
        }
        if (wurf == WuerfeJeZug)
            break;
        Nachwerfen(behalten);
        p = behalten;
    }
}

// The exact rest of a state with one row left, kept for the whole thread:
// Stark's play there follows from the rules alone (every correct table of
// values holds the same values for it, whatever its root), so it is the same
// for every table and every call. At most a few thousand states, each a
// short run of probabilities; it spares Sieger and the last turns of every
// player most of their work.
struct TKurz {
    int Von = 0;
    std::vector<double> P;
};
thread_local std::unordered_map<std::uint32_t, TKurz> EineZeile;

struct TRechner {
    const TSiegTabellen& t;
    const TVerfahren& v;
    TVerteilung& ziel;
    std::unordered_map<std::uint32_t, std::vector<TAusgang>> ausgaenge;

    const std::vector<TAusgang>& Ausgang(const TZustand& z) {
        auto it = ausgaenge.find(Schluessel(z));
        if (it == ausgaenge.end())
            it = ausgaenge.emplace(Schluessel(z), Zugausgang(t.Werte, {z, 0, 0, -1})).first;
        return it->second;
    }

    std::unordered_map<std::uint32_t, std::unique_ptr<TVerteilung>> genau;

    // The exact distribution of the points still to come from z (bonus
    // included), each state once. An upper sum from which the free upper
    // rows cannot reach the bonus any more plays and scores as sum 0 (the
    // table gives all of them the same values), so they share one entry.
    const TVerteilung& Genau(TZustand z) {
        int rest = 0;
        for (int u = 0; u < ObenZahl; ++u)
            if (z.Frei(u))
                rest += WuerfelZahl * (u + 1);
        if (z.Summe + rest < ObenGrenze)
            z.Summe = 0;
        std::unique_ptr<TVerteilung>& d = genau[Schluessel(z)];
        if (d)
            return *d;
        auto neu = std::make_unique<TVerteilung>();
        const bool eine = ZeilenZahl - z.Gebucht() == 1;
        const auto gemerkt = eine ? EineZeile.find(Schluessel(z)) : EineZeile.end();
        if (gemerkt != EineZeile.end()) {
            std::copy(gemerkt->second.P.begin(), gemerkt->second.P.end(),
                      neu->begin() + gemerkt->second.Von);
        } else if (z.Ende()) {
            (*neu)[z.Summe >= ObenGrenze ? BonusPunkte : 0] = 1;
        } else {
            for (const TAusgang& a : Ausgang(z))
                Addieren(*neu, Genau(NachBuchung(z, a.Zeile, a.Punkte)), a.Punkte, a.P);
            if (eine)
                EineZeile.emplace(Schluessel(z), Kurz(*neu));
        }
        d = std::move(neu);
        return *d;
    }

    static TKurz Kurz(const TVerteilung& v) {
        int von = 0, bis = Letzter;
        while (von < bis && v[von] == 0)
            ++von;
        while (bis > von && v[bis] == 0)
            --bis;
        return {von, std::vector<double>(v.begin() + von, v.begin() + bis + 1)};
    }

    static void Addieren(TVerteilung& ziel, const TVerteilung& d, int punkte, double g) {
        for (int x = 0; x <= Letzter; ++x)
            if (d[x] != 0)
                ziel[Begrenzt(x + punkte)] += g * d[x];
    }

    // The points still to come from z, shifted by `punkte`, with weight g.
    void Rest(const TZustand& z, int punkte, double g, int zuege) {
        if (ZeilenZahl - z.Gebucht() <= v.GenauAb) {
            Addieren(ziel, Genau(z), punkte, g);
            return;
        }
        if (zuege >= v.Zuege) {
            AddierenRestBis(ziel, punkte, t.Streuung.Rest(z), g, Hoechstrest(z));
            return;
        }
        for (const TAusgang& a : Ausgang(z))
            Rest(NachBuchung(z, a.Zeile, a.Punkte), punkte + a.Punkte, g * a.P, zuege + 1);
    }
};

} // namespace

std::vector<TAusgang> Zugausgang(const TWertTabelle& werte, const TSpielerPosition& p) {
    const TZustand& z = p.Zustand;
    TZugTabelle zug;
    ZugAusTabelle(werte, z, zug);
    std::array<double, MengenZahl> masse{};
    int wurf = std::clamp(p.Wurf, 1, WuerfeJeZug);
    if (p.Behalten && p.Wurf >= 1 && p.Wurf < WuerfeJeZug && p.Menge >= 0 && p.Menge < MengenZahl) {
        masse[p.Menge] = 1;
        Nachwerfen(masse);
        ++wurf;
    } else if (p.Wurf >= 1 && p.Menge >= 0 && p.Menge < WurfZahl6) {
        masse[p.Menge] = 1;
    } else {
        for (int t = 0; t < WurfZahl6; ++t)
            masse[t] = Mengen().Wahrscheinlichkeit[t];
    }
    std::array<std::array<double, 101>, ZeilenZahl> buchung{};
    Folgen(zug, z, wurf, masse, buchung);
    std::vector<TAusgang> ausgang;
    for (int j = 0; j < ZeilenZahl; ++j)
        for (int q = 0; q <= 100; ++q)
            if (buchung[j][q] > 0)
                ausgang.push_back({j, q, buchung[j][q]});
    return ausgang;
}

void AddierenNormal(TVerteilung& ziel, double mittel, double abweichung, double gewicht) {
    AddierenNormalIn(ziel, mittel, abweichung, gewicht, 0, Letzter);
}

void AddierenRest(TVerteilung& ziel, int punkte, const TRest& r, double gewicht) {
    AddierenRestBis(ziel, punkte, r, gewicht, Letzter);
}

TVerteilung Endverteilung(const TSiegTabellen& t, const TSpielerPosition& p, const TVerfahren& v) {
    TVerteilung ziel{};
    TRechner r{t, v, ziel, {}, {}};
    const TZustand& z = p.Zustand;
    if (p.Wurf >= 1 && !z.Ende()) {
        for (const TAusgang& a : Zugausgang(t.Werte, p))
            r.Rest(NachBuchung(z, a.Zeile, a.Punkte), p.Punkte + a.Punkte, a.P, 1);
    } else {
        r.Rest(z, p.Punkte, 1.0, 0);
    }
    return ziel;
}

TVerteilung Sieganteil(const std::vector<TVerteilung>& andere) {
    TVerteilung anteil{};
    std::vector<double> unter(andere.size(), 0.0); // P(total < x) of each other player
    for (int x = 0; x <= Letzter; ++x) {
        // coefficient m: all others at most x, exactly m of them equal to x
        std::array<double, SpielerZahl + 1> c{};
        c[0] = 1;
        for (std::size_t j = 0; j < andere.size(); ++j) {
            const double gleich = andere[j][x];
            for (std::size_t m = j + 1; m > 0; --m)
                c[m] = c[m] * unter[j] + c[m - 1] * gleich;
            c[0] *= unter[j];
        }
        for (std::size_t m = 0; m <= andere.size(); ++m)
            anteil[x] += c[m] / static_cast<double>(m + 1);
        for (std::size_t j = 0; j < andere.size(); ++j)
            unter[j] += andere[j][x];
    }
    return anteil;
}

std::vector<TSiegchance> Siegchancen(const std::vector<TVerteilung>& verteilungen) {
    const std::size_t n = verteilungen.size();
    std::vector<TSiegchance> chancen(n);
    std::vector<double> unter(n, 0.0);
    for (int x = 0; x <= Letzter; ++x) {
        for (std::size_t i = 0; i < n; ++i) {
            const double pi = verteilungen[i][x];
            if (pi == 0)
                continue;
            double allein = 1, hoechstens = 1;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i) {
                    allein *= unter[j];
                    hoechstens *= unter[j] + verteilungen[j][x];
                }
            chancen[i].Allein += pi * allein;
            chancen[i].Geteilt += pi * (hoechstens - allein);
        }
        for (std::size_t i = 0; i < n; ++i)
            unter[i] += verteilungen[i][x];
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<TVerteilung> andere;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i)
                andere.push_back(verteilungen[j]);
        const TVerteilung anteil = Sieganteil(andere);
        for (int x = 0; x <= Letzter; ++x)
            chancen[i].Chance += verteilungen[i][x] * anteil[x];
    }
    // The chances add up to the product of the distributions' masses, 1 but
    // for rounding: taken to 1 exactly, so that a decided game gives exactly
    // 1 and 0.
    double summe = 0;
    for (const TSiegchance& c : chancen)
        summe += c.Chance;
    for (TSiegchance& c : chancen)
        c.Chance = summe > 0 ? c.Chance / summe : c.Chance;
    return chancen;
}

std::vector<TSiegchance> Siegchancen(const TSiegTabellen& t,
                                     const std::vector<TSpielerPosition>& spieler,
                                     const TVerfahren& v) {
    std::vector<TVerteilung> verteilungen;
    verteilungen.reserve(spieler.size());
    for (const TSpielerPosition& p : spieler)
        verteilungen.push_back(Endverteilung(t, p, v));
    return Siegchancen(verteilungen);
}

} // namespace strategie
