/*
 * Chooses Sieger's moves for the highest chance to win. BerechnenSiegerZug is called once per turn
 * with the others' final totals from AndereVerteilungen. It fills a TSiegerZug with the worth of
 * every possible booking, taken from Sieganteil and the player's own rest after that booking, and
 * then the worth of kept dice before the third and the second throw. WaehlenSieger only looks up
 * that table after each throw, so the table must first be computed for the current state and
 * points.
 */
#include "Sieger.h"

#include "ZugKern.h"

#include <algorithm>
#include <cmath>

namespace strategie {

namespace {

// Small enough to decide only between moves whose chances are equal up to rounding; then the
// higher expected total wins, as with Stark.
constexpr double Gleichstand = 1e-9; // weight of the expected total among equal chances

// The probabilities of the whole numbers von .. von + size - 1.
struct TStueck {
    int Von = 0;
    std::vector<double> P;
};

// The points still to come from z: exact with at most SiegerGenau rows
// free, else the humps of the tables of spreads.
TStueck Rest(const TSiegTabellen& t, const TZustand& z) {
    // A finished game has only the bonus left: Von is BonusPunkte or 0, with probability 1.
    if (z.Ende())
        return {z.Summe >= ObenGrenze ? BonusPunkte : 0, {1.0}};
    TVerteilung v{};
    if (ZeilenZahl - z.Gebucht() <= SiegerGenau)
        v = Endverteilung(t, {z, 0, 0, -1}, {SiegerGenau, 0});
    else
        AddierenRest(v, 0, t.Streuung.Rest(z), 1.0);
    TStueck s;
    int von = 0, bis = HoechstePunktzahl;
    // Trimmed to the run of totals with mass, so Chance loops over few entries; an all-zero v
    // leaves a single zero entry at HoechstePunktzahl.
    while (von < bis && v[von] == 0)
        ++von;
    while (bis > von && v[bis] == 0)
        --bis;
    s.Von = von;
    s.P.assign(v.begin() + von, v.begin() + bis + 1);
    return s;
}

// The chance to win with `stand` points booked and the rest r to come.
double Chance(const TVerteilung& anteil, const TStueck& r, int stand) {
    double summe = 0;
    for (std::size_t i = 0; i < r.P.size(); ++i)
        summe += r.P[i] * anteil[std::min(HoechstePunktzahl, stand + r.Von + static_cast<int>(i))];
    return summe;
}

// The points row j can score, each once.
const std::array<std::array<bool, 101>, ZeilenZahl>& MoeglicheBuchungen() {
    static const auto moeglich = [] {
        std::array<std::array<bool, 101>, ZeilenZahl> m{};
        for (int t = 0; t < WurfZahl6; ++t)
            for (int j = 0; j < ZeilenZahl; ++j)
                m[j][Mengen().Punkte[t][j]] = true;
        return m;
    }();
    return moeglich;
}

} // namespace

std::vector<TVerteilung> AndereVerteilungen(const TSiegTabellen& t,
                                            const std::vector<TSpielerPosition>& andere) {
    std::vector<TVerteilung> v;
    for (const TSpielerPosition& p : andere)
        v.push_back(Endverteilung(t, p, {AndereGenau, 0}));
    return v;
}

void BerechnenSiegerZug(const TSiegTabellen& t, const TZustand& z, int punkte,
                        const std::vector<TVerteilung>& andere, TSiegerZug& zug) {
    zug.Zustand = z;
    zug.Punkte = punkte;
    const TVerteilung anteil = Sieganteil(andere);
    const auto& moeglich = MoeglicheBuchungen();
    for (int j = 0; j < ZeilenZahl; ++j) {
        if (!z.Frei(j))
            continue;
        TStueck r;
        bool neu = true;
        for (int p = 0; p <= 100; ++p) {
            if (!moeglich[j][p])
                continue;
            const TZustand n = NachBuchung(z, j, p);
            // For a lower row the rest is computed at its first possible p and reused for the
            // others. An upper row's p changes the upper sum and with it the bonus, so each p gets
            // its own rest.
            if (j < ObenZahl || neu)
                r = Rest(t, n);
            neu = false;
            // At the end of the game the expected rest is the bonus r.Von itself.
            const double mittel = n.Ende() ? r.Von : t.Werte.Wert(n);
            zug.Buchung[j][p] = Chance(anteil, r, punkte + p) + Gleichstand * (punkte + p + mittel);
        }
    }
    const TWuerfelmengen& m = Mengen();
    // Vor3 first holds each throw's best booking worth; the kern calls turn it into worths of kept
    // dice before the third throw, and Vor2 repeats this through the best choice after the second
    // throw.
    for (int w = 0; w < WurfZahl6; ++w) {
        double beste = -1;
        for (int j = 0; j < ZeilenZahl; ++j)
            if (z.Frei(j))
                beste = std::max(beste, zug.Buchung[j][m.Punkte[w][j]]);
        zug.Vor3[w] = beste;
    }
    kern::KernErwartung(zug.Vor3.data());
    zug.Vor2 = zug.Vor3;
    kern::KernBestes(zug.Vor2.data());
    kern::KernErwartung(zug.Vor2.data());
}

TOption WaehlenSieger(const TSiegerZug& zug, int wurf, int t) {
    const TWuerfelmengen& m = Mengen();
    TOption beste;
    beste.Wert = -1;
    for (int j = 0; j < ZeilenZahl; ++j) {
        if (!zug.Zustand.Frei(j))
            continue;
        const int p = m.Punkte[t][j];
        // Strict comparison: among rows of equal worth the first stays, and the start of -1 lets
        // any worth in.
        if (zug.Buchung[j][p] > beste.Wert) {
            beste = {};
            beste.Buchen = true;
            beste.Zeile = j;
            beste.Punkte = p;
            beste.Wert = zug.Buchung[j][p];
        }
    }
    if (wurf >= WuerfeJeZug)
        return beste;
    const auto& vorher = wurf == 1 ? zug.Vor2 : zug.Vor3;
    for (int i = m.TeileAnfang[t]; i < m.TeileAnfang[t + 1]; ++i) {
        const int k = m.Teile[i];
        // A keep must beat the best booking strictly, so a booking wins ties.
        if (vorher[k] > beste.Wert) {
            beste = {};
            beste.Behalten = k;
            beste.Wert = vorher[k];
        }
    }
    return beste;
}

} // namespace strategie
