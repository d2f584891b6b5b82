/*
 * Wraps the position helpers of Computer.h for a bare array of dice by building a position that
 * holds only those dice, and computes the coach's advice. Beraten fills the turn's inputs from the
 * table for the player's state and takes the best option. It adds the points already booked to
 * each option's value to give expected final totals. The player's marking and chosen row are
 * costed against that best option.
 */
#include "Beratung.h"

#include "spiel.h"

#include <algorithm>

namespace strategie {

namespace {

// Only the dice are set; every other field of the position keeps its default.
TStellung MitAugen(const TWuerfelAugen& augen) {
    TStellung s;
    s.Augen = NachKnoepfen(augen);
    return s;
}

} // namespace

int WurfIndex(const TWuerfelAugen& augen) {
    return WurfAus(MitAugen(augen));
}

int BehalteneMenge(const TWuerfelAugen& augen, const TWuerfelMarken& werfen) {
    return BehaltenAus(MitAugen(augen), werfen);
}

TWuerfelMarken MarkenFuer(const TWuerfelAugen& augen, int menge) {
    return WerfenFuer(MitAugen(augen), menge);
}

namespace {

// The value of keeping multiset k after throw `wurf` (1 or 2).
double BehaltenWert(const TZugTabelle& zug, int wurf, int k) {
    // After throw 1 the kept multiset is valued before throw 2 (Vor2); after throw 2 it is valued
    // before throw 3 (Vor3).
    return (wurf == 1 ? zug.Vor2 : zug.Vor3)[k];
}

} // namespace

TBeratung Beraten(const TWertTabelle& tabelle, const TStellung& stellung) {
    TBeratung b;
    const TZustand z = ZustandAus(stellung);
    // Gueltig stays false when no turn runs, when Wurf lies outside 0..WuerfeJeZug, when the game
    // is over, or when the table lacks the state. Dice that do not all show a face (t < 0) also
    // give an invalid advice.
    if (!stellung.ImZug || stellung.Wurf < 0 || stellung.Wurf > WuerfeJeZug || z.Ende() ||
        !tabelle.Enthaelt(z))
        return b;
    const double punkte = stellung.Punkte;
    b.Wurf = stellung.Wurf;
    if (stellung.Wurf == 0) {
        b.Gueltig = true;
        b.Jetzt = punkte + tabelle.Wert(z);
        return b;
    }
    const int t = WurfAus(stellung);
    if (t < 0)
        return b;

    TZugTabelle zug;
    ZugAusTabelle(tabelle, z, zug);
    const TOption beste = BesteOption(zug, z, stellung.Wurf, t);
    b.Gueltig = true;
    b.Jetzt = punkte + beste.Wert;
    b.BuchenBesser = beste.Buchen;

    // Optionen comes best first, so Zeilen lists every free row best first, and Behalten keeps
    // only the first BeratungBehalten keeps: the best one and the five after it.
    for (const TOption& o : Optionen(zug, z, stellung.Wurf, t)) {
        if (o.Buchen) {
            b.Zeilen.push_back({SlotVonZeile(o.Zeile), o.Punkte, punkte + o.Wert});
        } else if (b.Behalten.size() < BeratungBehalten) {
            b.Behalten.push_back({WerfenFuer(stellung, o.Behalten), o.Behalten, punkte + o.Wert});
        }
    }

    const bool markiert = std::find(stellung.Markiert.begin(), stellung.Markiert.end(), true) !=
                          stellung.Markiert.end();
    // The marking is valued only after throw 1 or 2 with at least one die marked. Its cost is the
    // best option's value minus that of keeping the unmarked dice, and the best option may be a
    // booking.
    if (stellung.Wurf < WuerfeJeZug && markiert) {
        b.MarkierungGueltig = true;
        const double wert = BehaltenWert(zug, stellung.Wurf, BehaltenAus(stellung));
        b.Markierung = punkte + wert;
        b.MarkierungKosten = beste.Wert - wert;
    }
    const int j = ZeileVonSlot(stellung.Zeile);
    // A slot that maps to no row, or to a booked row, leaves GewaehlteZeile at 0 and gives no row
    // cost.
    if (j >= 0 && z.Frei(j)) {
        b.GewaehlteZeile = stellung.Zeile;
        b.ZeilenKosten = beste.Wert - zug.BuchungsWert(j, t);
    }
    return b;
}

} // namespace strategie
