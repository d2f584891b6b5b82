// A slow, independent reference for small endgames: memoised expectimax over
// (booked rows, true upper sum) in double precision. Dice are kept by their
// positions (all 2^6 choices) and the re-thrown dice are enumerated directly
// with their multinomial probabilities; the bonus is decided from the true
// upper sum at the end of the game. It shares nothing with the engine but
// the game's scoring.
#pragma once

#include "spiel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TReferenz {
public:
    using TWurf = std::array<int, 6>; // faces, in any order

    // Expected points from here to the end. gebucht: bit j = engine row j
    // (0..5 upper faces 1..6, 6..19 slots 9..22).
    double Wert(std::uint32_t gebucht, int obenSumme) {
        if (gebucht == Alle)
            return obenSumme > BonusSchwelle ? BonusPunkte : 0;
        const auto schluessel = std::make_pair(gebucht, obenSumme);
        const auto it = werte_.find(schluessel);
        if (it != werte_.end())
            return it->second;
        const TZug z = Rechnen(gebucht, obenSumme);
        double v = 0;
        for (const TEinWurf& t : Wuerfe())
            v += t.p * z.w1[static_cast<std::size_t>(Dicht(t.schluessel))];
        werte_[schluessel] = v;
        return v;
    }

    // Value after throw `wurf` (1..3) with these dice, playing optimally on.
    double WertNachWurf(std::uint32_t gebucht, int obenSumme, int wurf, TWurf w) {
        const TZug& z = Zug(gebucht, obenSumme);
        const int k = SchluesselVon(std::vector<int>(w.begin(), w.end()));
        return (wurf == 1 ? z.w1 : wurf == 2 ? z.w2 : z.w3)[static_cast<std::size_t>(Dicht(k))];
    }

    // Value of booking row j with these dice.
    double WertBuchung(std::uint32_t gebucht, int obenSumme, int j, const TWurf& w) {
        const int p = Punkte(w, j);
        const int neu = j < 6 ? obenSumme + p : obenSumme;
        return p + Wert(gebucht | (1u << j), neu);
    }

    const std::map<std::pair<std::uint32_t, int>, double>& Bekannt() const { return werte_; }

    static int Punkte(const TWurf& w, int j) {
        Feld<std::int32_t, WuerfelZahl> f;
        for (int i = 0; i < 6; ++i)
            f[i + 1] = w[static_cast<std::size_t>(i)];
        return PunkteSlot(ZaehlenAugen(f), j < 6 ? j + 1 : j + 3);
    }

    static constexpr std::uint32_t Alle = (1u << 20) - 1;

private:
    // A multiset of dice as its counts in base 7: adding two multisets adds
    // their keys; 7^6 keys in all.
    static constexpr int Schluessel = 7 * 7 * 7 * 7 * 7 * 7;
    static constexpr int Stelle[7] = {0, 1, 7, 49, 343, 2401, 16807};
    static int SchluesselVon(const std::vector<int>& wuerfel) {
        int k = 0;
        for (int w : wuerfel)
            k += Stelle[w];
        return k;
    }
    // Dense numbers 0..923 for the keys of multisets of at most six dice.
    static int Dicht(int schluessel) {
        static const std::vector<int> dicht = [] {
            std::vector<int> d(Schluessel, -1);
            int n = 0;
            for (int k = 0; k < Schluessel; ++k) {
                int summe = 0;
                for (int x = k; x > 0; x /= 7)
                    summe += x % 7;
                if (summe <= 6)
                    d[static_cast<std::size_t>(k)] = n++;
            }
            return d;
        }();
        return dicht[static_cast<std::size_t>(schluessel)];
    }
    static constexpr int Dichte = 924;
    using TWerte = std::vector<double>; // by dense number, for the throws of six dice

    struct TZug {
        TWerte w3, w2, w1;
    };

    // Outcomes of n dice as (key, probability), every ordered outcome counted
    // into its multiset.
    static const std::vector<std::pair<int, double>>& Ausgaenge(int n) {
        static const std::array<std::vector<std::pair<int, double>>, 7> alle = [] {
            std::array<std::vector<std::pair<int, double>>, 7> a;
            for (int k = 0; k <= 6; ++k) {
                std::map<int, double> zaehler;
                int gesamt = 1;
                for (int i = 0; i < k; ++i)
                    gesamt *= 6;
                for (int code = 0; code < gesamt; ++code) {
                    std::vector<int> w;
                    int c = code;
                    for (int i = 0; i < k; ++i) {
                        w.push_back(c % 6 + 1);
                        c /= 6;
                    }
                    zaehler[SchluesselVon(w)] += 1.0 / gesamt;
                }
                a[static_cast<std::size_t>(k)].assign(zaehler.begin(), zaehler.end());
            }
            return a;
        }();
        return alle[static_cast<std::size_t>(n)];
    }

    // The throws of six dice: sorted faces, key and probability.
    struct TEinWurf {
        TWurf wuerfel;
        int schluessel;
        double p;
    };
    static const std::vector<TEinWurf>& Wuerfe() {
        static const std::vector<TEinWurf> w = [] {
            std::vector<TEinWurf> v;
            for (int a = 1; a <= 6; ++a)
                for (int b = a; b <= 6; ++b)
                    for (int c = b; c <= 6; ++c)
                        for (int d = c; d <= 6; ++d)
                            for (int e = d; e <= 6; ++e)
                                for (int f = e; f <= 6; ++f) {
                                    const std::vector<int> x = {a, b, c, d, e, f};
                                    const int k = SchluesselVon(x);
                                    double p = 0;
                                    for (const auto& [s, q] : Ausgaenge(6))
                                        if (s == k)
                                            p = q;
                                    v.push_back({{a, b, c, d, e, f}, k, p});
                                }
            return v;
        }();
        return w;
    }

    // For every throw: the best of booking it now and of keeping any proper
    // subset of its dice (by position) and throwing the rest against `nach`.
    static TWerte Frueher(const TWerte& buchen, const TWerte& nach) {
        TWerte gemerkt(Dichte, -1.0);
        TWerte w(Dichte, 0.0);
        for (const TEinWurf& t : Wuerfe()) {
            double best = buchen[static_cast<std::size_t>(Dicht(t.schluessel))];
            for (int maske = 0; maske < 63; ++maske) { // 63 = all six kept: no throw
                int k = 0, behalten = 0;
                for (int i = 0; i < 6; ++i)
                    if ((maske >> i) & 1) {
                        k += Stelle[t.wuerfel[static_cast<std::size_t>(i)]];
                        ++behalten;
                    }
                double& e = gemerkt[static_cast<std::size_t>(Dicht(k))];
                if (e < 0) {
                    e = 0;
                    for (const auto& [aus, p] : Ausgaenge(6 - behalten))
                        e += p * nach[static_cast<std::size_t>(Dicht(k + aus))];
                }
                best = std::max(best, e);
            }
            w[static_cast<std::size_t>(Dicht(t.schluessel))] = best;
        }
        return w;
    }

    // The turn's tables of one state, kept for the states asked about throw by throw.
    const TZug& Zug(std::uint32_t gebucht, int obenSumme) {
        const auto schluessel = std::make_pair(gebucht, obenSumme);
        auto it = zuege_.find(schluessel);
        if (it == zuege_.end())
            it = zuege_.emplace(schluessel, Rechnen(gebucht, obenSumme)).first;
        return it->second;
    }

    TZug Rechnen(std::uint32_t gebucht, int obenSumme) {
        TZug z;
        z.w3.assign(Dichte, 0.0);
        for (const TEinWurf& t : Wuerfe()) {
            double best = -1;
            for (int j = 0; j < 20; ++j)
                if (((gebucht >> j) & 1) == 0)
                    best = std::max(best, WertBuchung(gebucht, obenSumme, j, t.wuerfel));
            z.w3[static_cast<std::size_t>(Dicht(t.schluessel))] = best;
        }
        z.w2 = Frueher(z.w3, z.w3);
        z.w1 = Frueher(z.w3, z.w2);
        return z;
    }

    std::map<std::pair<std::uint32_t, int>, double> werte_;
    std::map<std::pair<std::uint32_t, int>, TZug> zuege_;
};
