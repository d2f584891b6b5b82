/*
 * Plays many simulated games for one computer level and summarizes their final totals. Simulieren
 * hands portions of 64 games to the threads, and each thread keeps its own TZugSpeicherung cache
 * of turn tables. Every game derives its own seed from the shared seed and its index. Spielen then
 * drives the rules' moves through Ziehen while tracking the state used to look up the tables.
 * Auswerten turns the results into mean, spread, extremes, nearest-rank percentiles and the bonus
 * and "Super - Knobix" shares.
 */
#include "Simulation.h"

#include "Berater.h"
#include "Beratung.h"
#include "Parallel.h"
#include "Selbstspiel.h"
#include "spiel.h"
#include "spielzug.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace strategie {

namespace {

std::uint64_t SpielSaat(std::uint64_t saat, std::int64_t spiel) {
    // The game index is spread by an odd multiplier and the first draw is thrown away, so
    // neighbouring games get unrelated seeds.
    TWuerfelZufall z(saat ^ (static_cast<std::uint64_t>(spiel) * 0xD1B54A32D192ED03ull));
    z.Naechste();
    return z.Naechste();
}

// The turn tables of recently met states; the first turns of a game repeat often.
class TZugSpeicherung {
public:
    TZugSpeicherung(const TWertTabelle& tabelle, TSpielerArt stufe)
        : tabelle_(tabelle), stufe_(stufe) {}

    const TZugTabelle& Zug(const TZustand& z) {
        // The key packs Unten from bit 0, Oben from bit 14 and Summe from bit 20.
        const std::uint32_t schluessel = z.Unten | z.Oben << 14 | z.Summe << 20;
        const auto it = gespeichert_.find(schluessel);
        if (it != gespeichert_.end())
            return *it->second;
        // Once 2048 tables are stored, a new state is computed into frei_, which the next uncached
        // call overwrites; the reference holds only until then.
        TZugTabelle* zug = &frei_;
        std::unique_ptr<TZugTabelle> neu;
        if (gespeichert_.size() < Hoechstens) {
            neu = std::make_unique<TZugTabelle>();
            zug = neu.get();
        }
        ZugFuerStufe(stufe_, &tabelle_, z, *zug);
        if (neu)
            gespeichert_.emplace(schluessel, std::move(neu));
        return *zug;
    }

private:
    static constexpr std::size_t Hoechstens = 2048;
    const TWertTabelle& tabelle_;
    TSpielerArt stufe_;
    std::unordered_map<std::uint32_t, std::unique_ptr<TZugTabelle>> gespeichert_;
    TZugTabelle frei_;
};

// The position at the table's root (its upper sum capped at the bonus's
// threshold, which gives the same bonus).
TSpielerLage LageAusWurzel(const TWurzel& wurzel) {
    TSpielerLage lage;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (!wurzel.Zustand.Frei(j))
            lage.Gebucht |= std::uint32_t{1} << SlotVonZeile(j);
    lage.ObenSumme = wurzel.Zustand.Summe;
    lage.Summe = wurzel.Punkte;
    return lage;
}

// Mittel's mistakes come from a generator of their own, so the dice of a
// game are the same for every level. The game is played through the moves of
// the rules.
TSpielErgebnis Spielen(const TWurzel& wurzel, TSpielerArt stufe, TZugSpeicherung& zuege,
                       TWuerfelZufall& zufall, std::mt19937_64& fehler) {
    TZustand z = wurzel.Zustand;
    TSpielerLage lage = LageAusWurzel(wurzel);
    const TWuerfelQuelle quelle = [&zufall](int) { return zufall.Wuerfel() + 1; };
    TSpielErgebnis ergebnis;
    while (!z.Ende()) {
        const TZugTabelle& zug = zuege.Zug(z);
        Ziehen(lage, TZug::Werfen(), quelle, "Simulation");
        for (int wurf = 1;; ++wurf) {
            // `wurf` counts this turn's throws from 1, so the choice knows how many remain.
            const TOption o = WaehlenOption(stufe, zug, z, wurf, Wurfmenge(lage), fehler);
            if (o.Buchen) {
                const int slot = SlotVonZeile(o.Zeile);
                Ziehen(lage, TZug::Waehlen(slot), {}, "Simulation");
                // The provisional score is read before booking, because afterwards it is part of
                // the total.
                const int punkte = Vorlaeufig(lage);
                Ziehen(lage, TZug::Buchen(), {}, "Simulation");
                if (slot == Slot::SuperKnobix && punkte == 100)
                    ergebnis.SuperKnobix = true;
                z = NachBuchung(z, o.Zeile, punkte);
                break;
            }
            const TWuerfelMarken werfen = MarkenFuer(lage.Augen, o.Behalten);
            // Only dice whose mark differs from the wanted one are toggled, since each Markieren
            // flips one die.
            for (int w = 0; w < WuerfelZahl; ++w)
                if (werfen[static_cast<std::size_t>(w)] !=
                    lage.Markiert[static_cast<std::size_t>(w)])
                    Ziehen(lage, TZug::Markieren(w), {}, "Simulation");
            Ziehen(lage, TZug::Werfen(), quelle, "Simulation");
        }
    }
    ergebnis.Bonus = Bonus(lage.ObenSumme) > 0;
    ergebnis.Endstand = Endstand(lage);
    return ergebnis;
}

} // namespace

std::vector<TSpielErgebnis> Simulieren(const TWertTabelle& tabelle, TSpielerArt stufe,
                                       std::int64_t spiele, std::uint64_t saat, int faeden) {
    // A negative game count gives no games.
    std::vector<TSpielErgebnis> ergebnisse(std::max<std::int64_t>(spiele, 0));
    constexpr std::size_t Portion = 64; // games a thread takes at a time
    Parallel(
        ergebnisse.size(), Portion, faeden,
        [&] { return std::make_unique<TZugSpeicherung>(tabelle, stufe); },
        [&](std::unique_ptr<TZugSpeicherung>& zuege, std::size_t anfang, std::size_t ende) {
            for (std::size_t g = anfang; g < ende; ++g) {
                const std::uint64_t s = SpielSaat(saat, static_cast<std::int64_t>(g));
                TWuerfelZufall zufall(s);
                // The xor gives the mistake generator a stream apart from the dice drawn from the
                // same seed.
                std::mt19937_64 fehler(s ^ 0x6A09E667F3BCC909ull);
                ergebnisse[g] = Spielen(tabelle.Wurzel(), stufe, *zuege, zufall, fehler);
            }
        });
    return ergebnisse;
}

TStatistik Auswerten(const std::vector<TSpielErgebnis>& ergebnisse) {
    TStatistik s;
    s.Spiele = ergebnisse.size();
    if (ergebnisse.empty())
        return s;
    std::vector<int> staende;
    staende.reserve(ergebnisse.size());
    double summe = 0;
    std::int64_t bonus = 0, super = 0;
    for (const TSpielErgebnis& e : ergebnisse) {
        staende.push_back(e.Endstand);
        summe += e.Endstand;
        bonus += e.Bonus;
        super += e.SuperKnobix;
    }
    const double n = static_cast<double>(ergebnisse.size());
    s.Mittelwert = summe / n;
    double quadrate = 0;
    for (int x : staende)
        quadrate += (x - s.Mittelwert) * (x - s.Mittelwert);
    // Sample deviation divides by n - 1; a single game has none and gets 0.
    s.Standardabweichung = ergebnisse.size() > 1 ? std::sqrt(quadrate / (n - 1)) : 0.0;
    std::sort(staende.begin(), staende.end());
    s.Minimum = staende.front();
    s.Maximum = staende.back();
    for (int i = 0; i < 9; ++i) {
        const auto rang =
            static_cast<std::size_t>(std::ceil(TStatistik::Perzentile[i] / 100.0 * n));
        s.Perzentil[i] = staende[std::max<std::size_t>(rang, 1) - 1];
    }
    s.AnteilBonus = bonus / n;
    s.AnteilSuperKnobix = super / n;
    return s;
}

} // namespace strategie
