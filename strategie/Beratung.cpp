#include "Beratung.h"

#include "spiel.h"

#include <algorithm>

namespace strategie {

int WurfIndex(const TWuerfelAugen& augen) {
    TAugen anzahl{};
    for (int a : augen) {
        if (a < 1 || a > AugenZahl)
            return -1;
        ++anzahl[static_cast<std::size_t>(a - 1)];
    }
    return Mengen().Index(anzahl);
}

int BehalteneMenge(const TWuerfelAugen& augen, const TWuerfelMarken& werfen) {
    TAugen anzahl{};
    for (std::size_t i = 0; i < augen.size(); ++i) {
        if (augen[i] < 1 || augen[i] > AugenZahl)
            return -1;
        if (!werfen[i])
            ++anzahl[static_cast<std::size_t>(augen[i] - 1)];
    }
    return Mengen().Index(anzahl);
}

TWuerfelMarken MarkenFuer(const TWuerfelAugen& augen, int menge) {
    TAugen rest = Mengen().Anzahl[static_cast<std::size_t>(menge)];
    TWuerfelMarken werfen{};
    for (std::size_t i = 0; i < augen.size(); ++i) {
        std::uint8_t& r = rest[static_cast<std::size_t>(augen[i] - 1)];
        if (r > 0)
            --r;
        else
            werfen[i] = true;
    }
    return werfen;
}

TZustand ZustandAus(const TStellung& stellung) {
    TZustand z;
    for (int j = 0; j < ZeilenZahl; ++j) {
        if (((stellung.Gebucht >> SlotVonZeile(j)) & 1) == 0)
            continue;
        if (j < ObenZahl)
            z.Oben = static_cast<std::uint8_t>(z.Oben | (1u << j));
        else
            z.Unten = static_cast<std::uint16_t>(z.Unten | (1u << (j - ObenZahl)));
    }
    z.Summe = static_cast<std::uint8_t>(std::clamp(stellung.ObenSumme, 0, ObenGrenze));
    return z;
}

namespace {

TWuerfelAugen Augen(const TStellung& s) {
    TWuerfelAugen a{};
    for (int i = 0; i < WuerfelZahl; ++i)
        a[static_cast<std::size_t>(i)] = s.Augen[i + 1];
    return a;
}

TWuerfelMarken Marken(const TStellung& s) {
    TWuerfelMarken m{};
    for (int i = 0; i < WuerfelZahl; ++i)
        m[static_cast<std::size_t>(i)] = s.Markiert[i + 1];
    return m;
}

// The value of keeping multiset k after throw `wurf` (1 or 2).
double BehaltenWert(const TZugTabelle& zug, int wurf, int k) {
    return (wurf == 1 ? zug.Vor2 : zug.Vor3)[k];
}

} // namespace

TBeratung Beraten(const TWertTabelle& tabelle, const TStellung& stellung) {
    TBeratung b;
    const TZustand z = ZustandAus(stellung);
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
    const TWuerfelAugen augen = Augen(stellung);
    const int t = WurfIndex(augen);
    if (t < 0)
        return b;

    TZugTabelle zug;
    ZugAusTabelle(tabelle, z, zug);
    const TOption beste = BesteOption(zug, z, stellung.Wurf, t);
    b.Gueltig = true;
    b.Jetzt = punkte + beste.Wert;
    b.BuchenBesser = beste.Buchen;

    for (const TOption& o : Optionen(zug, z, stellung.Wurf, t)) {
        if (o.Buchen) {
            b.Zeilen.push_back({SlotVonZeile(o.Zeile), o.Punkte, punkte + o.Wert});
        } else if (b.Behalten.size() < BeratungBehalten) {
            b.Behalten.push_back({MarkenFuer(augen, o.Behalten), o.Behalten, punkte + o.Wert});
        }
    }

    const TWuerfelMarken werfen = Marken(stellung);
    if (stellung.Wurf < WuerfeJeZug &&
        std::find(werfen.begin(), werfen.end(), true) != werfen.end()) {
        b.MarkierungGueltig = true;
        const double wert = BehaltenWert(zug, stellung.Wurf, BehalteneMenge(augen, werfen));
        b.Markierung = punkte + wert;
        b.MarkierungKosten = beste.Wert - wert;
    }
    const int j = ZeileVonSlot(stellung.Zeile);
    if (j >= 0 && z.Frei(j)) {
        b.GewaehlteZeile = stellung.Zeile;
        b.ZeilenKosten = beste.Wert - zug.BuchungsWert(j, t);
    }
    return b;
}

} // namespace strategie
