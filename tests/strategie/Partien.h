// Whole recorded games with random dice for the tests of the game record,
// its analysis and the coach: each seat plays optimally (the adviser's best
// move from a table), greedily (the most points of the turn alone) or at
// random among the legal moves. A game may book some rows first with fixed
// dice, so that it reaches the root of an endgame table.
#pragma once

#include "Berater.h"
#include "Beratung.h"
#include "Partie.h"
#include "spiel.h"

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

enum class TSpielweise { Optimal, Gierig, Zufall };

// A row booked first: the engine's row and the dice of its single throw.
struct TVorab {
    int zeile;
    strategie::TWuerfelAugen augen;
};

// Upper rows for 64 points, the sixes free, so that the bonus is still to
// be had with four sixes; the lower rows with whatever 1 1 2 3 4 5 scores.
// Free: Sechsen, Zwei Paar, Drilling, Haus, Chance.
inline std::vector<TVorab> Vorab() {
    std::vector<TVorab> v = {{0, {1, 1, 1, 2, 3, 4}},
                             {1, {2, 2, 2, 2, 5, 6}},
                             {2, {3, 3, 3, 3, 5, 6}},
                             {3, {4, 4, 4, 4, 1, 2}},
                             {4, {5, 5, 5, 5, 5, 1}}};
    for (int j : {6, 8, 10, 11, 12, 13, 14, 15, 17, 19})
        v.push_back({j, {1, 1, 2, 3, 4, 5}});
    return v;
}

// The root the rows booked first lead to.
inline strategie::TWurzel WurzelNach(const std::vector<TVorab>& vorab) {
    strategie::TWurzel w;
    for (const TVorab& v : vorab) {
        const int p = PunkteSlot(ZaehlenAugen({{v.augen[0], v.augen[1], v.augen[2], v.augen[3],
                                                v.augen[4], v.augen[5]}}),
                                 strategie::SlotVonZeile(v.zeile));
        w.Zustand = strategie::NachBuchung(w.Zustand, v.zeile, p);
        w.Punkte += p;
    }
    return w;
}

class TPartieSpieler {
public:
    TPartieSpieler(const strategie::TWertTabelle* tabelle, std::uint64_t saat)
        : tabelle_(tabelle), zufall_(saat) {}

    // A game of the seats 1, 2, ... playing `weisen`, cut after `zuege` turns
    // (and, with `wuerfe`, after that many throws of the next turn).
    strategie::TPartie Spielen(const std::vector<TSpielweise>& weisen,
                               const std::vector<TVorab>& vorab = {}, std::size_t zuege = 1000,
                               int wuerfe = 0) {
        using namespace strategie;
        TPartie p;
        for (std::size_t i = 0; i < weisen.size(); ++i)
            p.Spieler.push_back({static_cast<int>(i) + 1, "Spieler " + std::to_string(i + 1),
                                 weisen[i] == TSpielweise::Optimal  ? TSpielerArt::Stark
                                 : weisen[i] == TSpielweise::Gierig ? TSpielerArt::Leicht
                                                                    : TSpielerArt::Mensch});
        std::vector<TZustand> z(weisen.size());
        for (int d = 1; d <= PartieDurchgaenge; ++d)
            for (std::size_t s = 0; s < weisen.size(); ++s) {
                if (p.Zuege.size() == zuege) {
                    if (wuerfe > 0)
                        p.Zuege.push_back(
                            Zug(weisen[s], z[s], d, static_cast<int>(s) + 1, nullptr, wuerfe));
                    return p;
                }
                const std::size_t k = static_cast<std::size_t>(d - 1);
                p.Zuege.push_back(Zug(weisen[s], z[s], d, static_cast<int>(s) + 1,
                                      k < vorab.size() ? &vorab[k] : nullptr));
                const TPartieZug& zug = p.Zuege.back();
                z[s] = NachBuchung(z[s], ZeileVonSlot(zug.Slot), zug.Punkte);
            }
        return p;
    }

private:
    int Wuerfel() { return std::uniform_int_distribution<int>(1, 6)(zufall_); }

    strategie::TPartieZug Zug(TSpielweise weise, const strategie::TZustand& z, int durchgang,
                              int platz, const TVorab* vorab, int bisWurf = 4) {
        using namespace strategie;
        TPartieZug zug;
        zug.Platz = platz;
        zug.Durchgang = durchgang;
        TWurf wurf;
        wurf.Geworfen.fill(true);
        for (int& a : wurf.Nachher)
            a = Wuerfel();
        if (vorab) {
            wurf.Nachher = vorab->augen;
            zug.Wuerfe.push_back(wurf);
            Buchen(zug, vorab->zeile);
            return zug;
        }
        if (weise == TSpielweise::Optimal)
            ZugAusTabelle(*tabelle_, z, *tafel_);
        else if (weise == TSpielweise::Gierig)
            ZugGierig(z, *tafel_);
        for (int w = 1;; ++w) {
            zug.Wuerfe.push_back(wurf);
            if (w == bisWurf)
                return zug;
            const int t = WurfIndex(wurf.Nachher);
            TOption o;
            if (weise == TSpielweise::Zufall)
                o = Zufallszug(z, w, t);
            else
                o = BesteOption(*tafel_, z, w, t);
            if (o.Buchen) {
                Buchen(zug, o.Zeile);
                return zug;
            }
            TWurf neu;
            neu.Vorher = wurf.Nachher;
            neu.Geworfen = MarkenFuer(wurf.Nachher, o.Behalten);
            neu.Nachher = wurf.Nachher;
            for (std::size_t i = 0; i < neu.Nachher.size(); ++i)
                if (neu.Geworfen[i])
                    neu.Nachher[i] = Wuerfel();
            wurf = neu;
        }
    }

    // A legal move drawn at random: after the last throw a free row; before
    // it a row one time in three, else some dice to throw again.
    strategie::TOption Zufallszug(const strategie::TZustand& z, int wurf, int t) {
        using namespace strategie;
        TOption o;
        if (wurf == WuerfeJeZug || std::uniform_int_distribution<int>(0, 2)(zufall_) == 0) {
            std::vector<int> frei;
            for (int j = 0; j < ZeilenZahl; ++j)
                if (z.Frei(j))
                    frei.push_back(j);
            o.Buchen = true;
            o.Zeile = frei[std::uniform_int_distribution<std::size_t>(0, frei.size() - 1)(zufall_)];
            return o;
        }
        const int marken = std::uniform_int_distribution<int>(1, 63)(zufall_);
        TAugen behalten{};
        const TAugen& alle = Mengen().Anzahl[static_cast<std::size_t>(t)];
        // keep die i of the sorted throw unless its bit is set
        int i = 0;
        for (int f = 0; f < AugenZahl; ++f)
            for (int c = 0; c < alle[static_cast<std::size_t>(f)]; ++c, ++i)
                if (((marken >> i) & 1) == 0)
                    ++behalten[static_cast<std::size_t>(f)];
        o.Behalten = Mengen().Index(behalten);
        return o;
    }

    static void Buchen(strategie::TPartieZug& zug, int zeile) {
        const strategie::TWuerfelAugen& a = zug.Wuerfe.back().Nachher;
        zug.Slot = strategie::SlotVonZeile(zeile);
        zug.Punkte = PunkteSlot(ZaehlenAugen({{a[0], a[1], a[2], a[3], a[4], a[5]}}), zug.Slot);
    }

    const strategie::TWertTabelle* tabelle_;
    std::mt19937_64 zufall_;
    std::unique_ptr<strategie::TZugTabelle> tafel_ = std::make_unique<strategie::TZugTabelle>();
};
