/*
 * Plays whole games of several seats and finishes one player's game the way Stark plays it.
 * SpielenWettkampf starts every seat at the root of the tables. It then plays rounds in which each
 * seat, in order, takes a turn through SpielenZug, which drives the rules' own moves (throw, mark,
 * choose, book) with dice from one seeded source. Stark seats take their choices from StarkZug, a
 * per-thread cache of turn tables keyed by the engine state. A Sieger seat first builds a plan
 * from the other seats' positions. WeiterspielenStark skips the moves and steps through dice
 * multisets directly.
 */
#include "Wettkampf.h"

#include "Berater.h"
#include "Beratung.h"
#include "Sieger.h"
#include "spiel.h"
#include "spielzug.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace strategie {

namespace {

// Stark's turn tables of the states met lately (the first turns repeat).
const TZugTabelle& StarkZug(const TWertTabelle& werte, const TZustand& z) {
    // The cache is per thread, so threads never share it. Each table sits behind its own pointer,
    // so its address survives a rehash of the map.
    thread_local std::unordered_map<std::uint32_t, std::unique_ptr<TZugTabelle>> gespeichert;
    thread_local const TWertTabelle* fuer = nullptr;
    // Switching tables or reaching 4096 entries empties the cache. A reference returned earlier is
    // then gone, so callers use it only until their next call.
    if (fuer != &werte || gespeichert.size() >= 4096) {
        gespeichert.clear();
        fuer = &werte;
    }
    // The lower-row bits fill bits 0..13, the upper-row bits start at bit 14 and the upper sum at
    // bit 20.
    const std::uint32_t schluessel = z.Unten | static_cast<std::uint32_t>(z.Oben) << 14 |
                                     static_cast<std::uint32_t>(z.Summe) << 20;
    std::unique_ptr<TZugTabelle>& zug = gespeichert[schluessel];
    if (!zug) {
        zug = std::make_unique<TZugTabelle>();
        ZugAusTabelle(werte, z, *zug);
    }
    return *zug;
}

// The kept dice k completed by fresh ones.
int Werfen(int k, TWuerfelZufall& zufall) {
    const TWuerfelmengen& m = Mengen();
    // Each step adds one die of a random face through Kinder until k is a throw of six. From
    // LeereMenge that takes six draws; from a throw it takes none.
    while (k >= WurfZahl6)
        k = m.Kinder[k - WurfZahl6][zufall.Wuerfel()];
    return k;
}

struct TSitz {
    TSpielerArt Art;
    TSpielerLage Lage;
    TZustand Zustand;
};

// One turn of seat i, through the moves of the rules.
void SpielenZug(const TSiegTabellen& t, std::vector<TSitz>& sitze, std::size_t i,
                const TWuerfelQuelle& quelle, TSiegerZug& sieger) {
    TSitz& s = sitze[i];
    const bool alsSieger = s.Art == TSpielerArt::Sieger;
    if (alsSieger) {
        // The other seats become positions at throw 0, which WeiterspielenStark treats as not yet
        // thrown.
        std::vector<TSpielerPosition> andere;
        for (std::size_t j = 0; j < sitze.size(); ++j)
            if (j != i)
                andere.push_back({sitze[j].Zustand, sitze[j].Lage.Summe, 0, -1});
        BerechnenSiegerZug(t, s.Zustand, s.Lage.Summe, AndereVerteilungen(t, andere), sieger);
    }
    const TZugTabelle& zug = StarkZug(t.Werte, s.Zustand);
    Ziehen(s.Lage, TZug::Werfen(), quelle, "Wettkampf");
    for (int wurf = 1;; ++wurf) {
        const int menge = Wurfmenge(s.Lage);
        const TOption o = alsSieger ? WaehlenSieger(sieger, wurf, menge)
                                    : BesteOption(zug, s.Zustand, wurf, menge);
        // Booking is three moves in this order: choose the slot, read its provisional points,
        // book. Those same points advance Zustand, keeping it in step with Lage.
        if (o.Buchen) {
            Ziehen(s.Lage, TZug::Waehlen(SlotVonZeile(o.Zeile)), {}, "Wettkampf");
            const int punkte = Vorlaeufig(s.Lage);
            Ziehen(s.Lage, TZug::Buchen(), {}, "Wettkampf");
            s.Zustand = NachBuchung(s.Zustand, o.Zeile, punkte);
            return;
        }
        // A Markieren move is made only for a die whose current mark differs from the one wanted
        // for the kept dice.
        const TWuerfelMarken werfen = MarkenFuer(s.Lage.Augen, o.Behalten);
        for (int w = 0; w < WuerfelZahl; ++w)
            if (werfen[w] != s.Lage.Markiert[w])
                Ziehen(s.Lage, TZug::Markieren(w), {}, "Wettkampf");
        Ziehen(s.Lage, TZug::Werfen(), quelle, "Wettkampf");
    }
}

} // namespace

std::vector<int> SpielenWettkampf(const TSiegTabellen& t, const std::vector<TSpielerArt>& arten,
                                  std::uint64_t saat) {
    // every seat starts at the table's root (the whole game: the empty pad)
    const TWurzel& w = t.Werte.Wurzel();
    // One position is built from the root and copied to every seat. Rows booked in the root become
    // booked slots, and its upper sum and points carry over.
    TSpielerLage lage;
    for (int j = 0; j < ZeilenZahl; ++j)
        if (!w.Zustand.Frei(j))
            lage.Gebucht |= std::uint32_t{1} << SlotVonZeile(j);
    lage.ObenSumme = w.Zustand.Summe;
    lage.Summe = w.Punkte;
    std::vector<TSitz> sitze;
    for (TSpielerArt a : arten)
        sitze.push_back({a, lage, w.Zustand});
    TWuerfelZufall zufall(saat);
    // The argument is ignored. All seats draw from one sequence, so the seed and the seat order
    // fix the whole game.
    const TWuerfelQuelle quelle = [&zufall](int) { return zufall.Wuerfel() + 1; };
    auto sieger = std::make_unique<TSiegerZug>();
    // Rounds start at the number of rows already booked in the root, so a deep root plays only the
    // remaining rounds.
    for (int runde = w.Zustand.Gebucht(); runde < Durchgaenge; ++runde)
        for (std::size_t i = 0; i < sitze.size(); ++i)
            SpielenZug(t, sitze, i, quelle, *sieger);
    std::vector<int> endstand;
    for (const TSitz& s : sitze)
        endstand.push_back(Endstand(s.Lage));
    return endstand;
}

int WeiterspielenStark(const TWertTabelle& werte, const TSpielerPosition& p,
                       TWuerfelZufall& zufall) {
    TZustand z = p.Zustand;
    int punkte = p.Punkte, wurf = p.Wurf, t = p.Menge;
    while (!z.Ende()) {
        const TZugTabelle& zug = StarkZug(werte, z);
        // A position before its first throw gets six fresh dice. Every later state starts this
        // way, since wurf is reset to 0 after each booking.
        if (wurf < 1) {
            t = Werfen(LeereMenge, zufall);
            wurf = 1;
        }
        for (;; ++wurf) {
            const TOption o = BesteOption(zug, z, wurf, t);
            if (o.Buchen) {
                punkte += o.Punkte;
                z = NachBuchung(z, o.Zeile, o.Punkte);
                break;
            }
            t = Werfen(o.Behalten, zufall);
        }
        wurf = 0;
    }
    // The bonus comes once, at the end, from the final upper sum.
    return punkte + (z.Summe >= ObenGrenze ? BonusPunkte : 0);
}

} // namespace strategie
