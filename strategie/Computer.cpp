/*
 * Turns a position into a computer's next move. ZustandAus and WurfAus turn the position into the
 * engine's state and throw index, ZugFuerStufe fills the turn's inputs by level, and WaehlenOption
 * picks an option. AlsZug then turns that option back into a slot, or into dice marks through
 * WerfenFuer. EntscheidenSieger uses the win-chance tables instead and falls back to Stark play
 * when they cannot serve the state.
 */
#include "Computer.h"

#include "Sieger.h"
#include "spiel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <memory>

namespace strategie {

namespace {

// A number in [0, 1) with 53 random bits: the same on every platform.
double Gleichverteilt(std::mt19937_64& zufall) {
    // The top 53 of the 64 bits, times 2^-53, give an exact double from 0 up to (2^53 - 1) / 2^53,
    // never 1.
    return static_cast<double>(zufall() >> 11) * 0x1.0p-53;
}

// Mittel: a move drawn among the near-best ones, by weight exp(-loss / T).
TOption WaehlenMittel(const TZugTabelle& zug, const TZustand& z, int wurf, int t,
                      std::mt19937_64& zufall) {
    // A first pass sums the weights of the candidates within MittelGrenze of the best. A second
    // pass, in the same order, adds them up until the running sum passes u * summe. The best
    // always weighs 1, so summe >= 1. With weights 1 and 0.368 in that order, u = 0.8 gives ziel
    // 1.094, which passes the first option and picks the second. If rounding leaves nothing
    // picked, the best stays.
    const TOption beste = BesteOption(zug, z, wurf, t);
    const double u = Gleichverteilt(zufall);
    double summe = 0;
    JedeOption(zug, z, wurf, t, [&](const TOption& o) {
        const double verlust = beste.Wert - o.Wert;
        if (verlust <= MittelGrenze)
            summe += std::exp(-verlust / MittelTemperatur);
    });
    const double ziel = u * summe;
    double bisher = 0;
    TOption gewaehlt = beste;
    bool fertig = false;
    JedeOption(zug, z, wurf, t, [&](const TOption& o) {
        const double verlust = beste.Wert - o.Wert;
        if (fertig || verlust > MittelGrenze)
            return;
        bisher += std::exp(-verlust / MittelTemperatur);
        if (ziel < bisher) {
            gewaehlt = o;
            fertig = true;
        }
    });
    return gewaehlt;
}

// Counts the faces of the dice, skipping those set in ohne. A face outside 1..6 would index out of
// range, so callers check AlleGeworfen first.
TAugen Zaehlen(const TStellung& s, const TWuerfelMarken* ohne) {
    const TWuerfelAugen augen = s.WuerfelAugen();
    TAugen a{};
    for (std::size_t k = 0; k < augen.size(); ++k) {
        if (ohne && (*ohne)[k])
            continue;
        ++a[static_cast<std::size_t>(augen[k] - 1)];
    }
    return a;
}

bool AlleGeworfen(const TStellung& s) {
    return std::all_of(s.Augen.begin(), s.Augen.end(), [](int a) { return a >= 1 && a <= 6; });
}

} // namespace

TSpielerPosition PositionAus(const TSpielerStellung& spieler) {
    // Only the booked slots and the upper sum are carried over, so that ZustandAus can read them.
    TStellung s;
    s.Gebucht = spieler.Gebucht;
    s.ObenSumme = spieler.ObenSumme;
    return {ZustandAus(s), spieler.Punkte, 0, -1, false};
}

TZustand ZustandAus(const TStellung& stellung) {
    TZustand z;
    for (int j = 0; j < ZeilenZahl; ++j) {
        // Gebucht is a bitmask by slot number, so row j is tested at bit SlotVonZeile(j). Upper
        // rows go to Oben bit j and lower rows to Unten bit j - ObenZahl.
        if (!((stellung.Gebucht >> SlotVonZeile(j)) & 1))
            continue;
        if (j < ObenZahl)
            z.Oben = static_cast<std::uint8_t>(z.Oben | (1u << j));
        else
            z.Unten = static_cast<std::uint16_t>(z.Unten | (1u << (j - ObenZahl)));
    }
    // The clamp to 0..ObenGrenze matches the cap that NachBuchung keeps.
    z.Summe = static_cast<std::uint8_t>(std::clamp(stellung.ObenSumme, 0, ObenGrenze));
    return z;
}

int WurfAus(const TStellung& stellung) {
    if (!AlleGeworfen(stellung))
        return -1;
    return Mengen().Index(Zaehlen(stellung, nullptr));
}

int BehaltenAus(const TStellung& stellung, const TWuerfelMarken& werfen) {
    if (!AlleGeworfen(stellung))
        return -1;
    return Mengen().Index(Zaehlen(stellung, &werfen));
}

int BehaltenAus(const TStellung& stellung) {
    return BehaltenAus(stellung, stellung.WuerfelMarken());
}

TWuerfelMarken WerfenFuer(const TStellung& stellung, int behalten) {
    // All dice start marked to throw, with the face counts of the multiset to keep. The unmarked
    // dice are passed first and then the marked ones, and a die is kept while its face still has a
    // count left. For the dice 3 5 3 3 1 6 with die 0 marked and {3, 3} kept, dice 2 and 3 are
    // kept and die 0 stays marked.
    TAugen rest = Mengen().Anzahl[static_cast<std::size_t>(behalten)];
    const TWuerfelAugen augen = stellung.WuerfelAugen();
    const TWuerfelMarken marken = stellung.WuerfelMarken();
    TWuerfelMarken werfen;
    werfen.fill(true);
    // first the dice not marked yet, then the marked ones, each by number
    for (const bool markiert : {false, true})
        for (std::size_t k = 0; k < augen.size(); ++k) {
            if (marken[k] != markiert)
                continue;
            auto& n = rest[static_cast<std::size_t>(augen[k] - 1)];
            if (n > 0) {
                --n;
                werfen[k] = false;
            }
        }
    return werfen;
}

void ZugFuerStufe(TSpielerArt stufe, const TWertTabelle* tabelle, const TZustand& z,
                  TZugTabelle& zug) {
    // The precondition that the table holds z is checked only by the assert.
    if (stufe == TSpielerArt::Leicht) {
        ZugGierig(z, zug);
    } else {
        assert(tabelle && tabelle->Enthaelt(z));
        ZugAusTabelle(*tabelle, z, zug);
    }
}

TOption WaehlenOption(TSpielerArt stufe, const TZugTabelle& zug, const TZustand& z, int wurf, int t,
                      std::mt19937_64& zufall) {
    if (stufe == TSpielerArt::Mittel)
        return WaehlenMittel(zug, z, wurf, t, zufall);
    return BesteOption(zug, z, wurf, t);
}

namespace {

TComputerZug AlsZug(const TStellung& stellung, const TOption& o) {
    TComputerZug ergebnis;
    // A booking becomes its slot. A keep becomes the marks that WerfenFuer derives, which keep the
    // player's existing marks where the faces allow.
    if (o.Buchen) {
        ergebnis.Buchen = true;
        ergebnis.Slot = SlotVonZeile(o.Zeile);
    } else {
        ergebnis.Werfen = WerfenFuer(stellung, o.Behalten);
    }
    return ergebnis;
}

} // namespace

TComputerZug EntscheidenSieger(const TSiegTabellen& tabellen, const TStellung& stellung,
                               const std::vector<TSpielerPosition>& andere) {
    const TZustand z = ZustandAus(stellung);
    // Before the first throw, or when either table lacks z, Stark plays from the value table.
    // Stark never draws from the default-seeded generator.
    if (stellung.Wurf < 1 || !tabellen.Werte.Enthaelt(z) || !tabellen.Streuung.Enthaelt(z)) {
        std::mt19937_64 zufall;
        return EntscheidenComputer(TSpielerArt::Stark, &tabellen.Werte, stellung, zufall);
    }
    auto zug = std::make_unique<TSiegerZug>();
    BerechnenSiegerZug(tabellen, z, stellung.Punkte, AndereVerteilungen(tabellen, andere), *zug);
    // A throw count above WuerfeJeZug is treated as the last throw.
    return AlsZug(stellung,
                  WaehlenSieger(*zug, std::min(stellung.Wurf, WuerfeJeZug), WurfAus(stellung)));
}

TComputerZug EntscheidenComputer(TSpielerArt stufe, const TWertTabelle* tabelle,
                                 const TStellung& stellung, std::mt19937_64& zufall) {
    TComputerZug ergebnis;
    // Before the first throw all six dice are marked to be thrown.
    if (stellung.Wurf < 1) {
        ergebnis.Werfen.fill(true);
        return ergebnis;
    }
    const TZustand z = ZustandAus(stellung);
    const int t = WurfAus(stellung);
    assert(!z.Ende() && t >= 0);
    // Without a table that holds z, the level drops to Leicht, so that ZugFuerStufe uses the
    // greedy inputs instead of asserting.
    if (!tabelle || !tabelle->Enthaelt(z))
        stufe = TSpielerArt::Leicht;
    TZugTabelle zug;
    ZugFuerStufe(stufe, tabelle, z, zug);
    return AlsZug(stellung,
                  WaehlenOption(stufe, zug, z, std::min(stellung.Wurf, WuerfeJeZug), t, zufall));
}

} // namespace strategie
