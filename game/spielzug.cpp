#include "spielzug.h"

#include "spiel.h"

#include <algorithm>

namespace {

std::string Zahl(int n) {
    return std::to_string(n);
}

bool EinerMarkiert(const TWuerfelMarken& m) {
    return std::any_of(m.begin(), m.end(), [](bool b) { return b; });
}

std::string VerbotMarkieren(const TSpielerLage& lage, int wuerfel) {
    if (wuerfel < 0 || wuerfel >= WuerfelZahl)
        return "Würfel " + Zahl(KnopfVon(wuerfel)) + " gibt es nicht (1 bis " + Zahl(WuerfelZahl) +
               ").";
    if (lage.Wurf == 0)
        return "der erste Wurf eines Zuges wirft alle sechs Würfel.";
    if (lage.Wurf >= WuerfeJeZug)
        return "nach " + Zahl(WuerfeJeZug) + " Würfen liegen die Würfel fest.";
    return {};
}

std::string VerbotWerfen(const TSpielerLage& lage) {
    if (lage.Wurf >= WuerfeJeZug)
        return "ein Zug hat höchstens " + Zahl(WuerfeJeZug) + " Würfe.";
    if (lage.Wurf == 0 && lage.Markiert != AlleMarkiert())
        return "der erste Wurf eines Zuges wirft alle sechs Würfel.";
    if (!EinerMarkiert(lage.Markiert))
        return "kein Würfel geworfen.";
    return {};
}

std::string VerbotWaehlen(const TSpielerLage& lage, int slot) {
    if (lage.Wurf == 0)
        return "vor dem ersten Wurf wird keine Zeile gewählt.";
    if (!IstBuchbar(slot))
        return Zahl(slot) + " ist keine Zeile, die man buchen kann (1 - 6, 9 - 22).";
    if (lage.IstGebucht(slot))
        return "die Zeile " + Zahl(slot) + " ist schon gebucht.";
    return {};
}

TAnzahl Zaehlen(const TWuerfelAugen& augen) {
    return ZaehlenAugen(NachKnoepfen(augen));
}

} // namespace

std::string Verbot(const TSpielerLage& lage, const TZug& zug) {
    if (AllesGebucht(lage))
        return "alle Zeilen sind gebucht; das Spiel ist zu Ende.";
    switch (zug.Art) {
    case TZug::TArt::Markieren:
        return VerbotMarkieren(lage, zug.Wert);
    case TZug::TArt::Werfen:
        return VerbotWerfen(lage);
    case TZug::TArt::Waehlen:
        return VerbotWaehlen(lage, zug.Wert);
    case TZug::TArt::Buchen:
        return lage.Zeile == 0 ? "es ist keine Zeile gewählt." : "";
    }
    return "unbekannter Zug.";
}

TZugFolge Anwenden(const TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle) {
    TZugFolge f{lage, Verbot(lage, zug)};
    if (!f.Erlaubt())
        return f;
    TSpielerLage& neu = f.Lage;
    switch (zug.Art) {
    case TZug::TArt::Markieren: {
        const auto k = static_cast<std::size_t>(zug.Wert);
        neu.Markiert[k] = !neu.Markiert[k];
        break;
    }
    case TZug::TArt::Werfen:
        for (int w = 0; w < WuerfelZahl; ++w) {
            const auto k = static_cast<std::size_t>(w);
            if (!neu.Markiert[k])
                continue;
            const int augen = quelle ? quelle(w) : 0;
            if (augen < 1 || augen > AugenZahl) {
                f.Lage = lage;
                f.Grund = "Würfel " + Zahl(KnopfVon(w)) + " zeigt " + Zahl(augen) +
                          " statt 1 bis " + Zahl(AugenZahl) + " Augen.";
                return f;
            }
            neu.Augen[k] = augen;
            neu.Markiert[k] = false;
        }
        ++neu.Wurf;
        neu.Zeile = 0;
        break;
    case TZug::TArt::Waehlen:
        neu.Zeile = zug.Wert;
        break;
    case TZug::TArt::Buchen:
        neu.Punkte[neu.Zeile] = Vorlaeufig(lage);
        neu.Gebucht |= std::uint32_t{1} << neu.Zeile;
        neu.Zeile = 0;
        neu.Wurf = 0;
        neu.Markiert = AlleMarkiert();
        break;
    }
    return f;
}

bool AllesGebucht(const TSpielerLage& lage) {
    for (int s = 1; s <= SlotZahl; ++s)
        if (IstBuchbar(s) && !lage.IstGebucht(s))
            return false;
    return true;
}

bool WurfUebrig(const TSpielerLage& lage) {
    return lage.Wurf < WuerfeJeZug;
}

int Vorlaeufig(const TSpielerLage& lage) {
    return lage.Zeile == 0 ? 0 : PunkteSlot(Zaehlen(lage.Augen), lage.Zeile);
}

int ObenSumme(const TSpielerLage& lage) {
    int summe = 0;
    for (int s = Slot::Einsen; s <= Slot::Sechsen; ++s)
        if (lage.IstGebucht(s))
            summe += lage.Punkte[s];
    return summe;
}

int Bonus(int obenSumme) {
    return obenSumme >= BonusGrenze ? BonusPunkte : 0;
}

int Endstand(const TSpielerLage& lage) {
    int summe = 0;
    for (int s = 1; s <= SlotZahl; ++s)
        if (IstBuchbar(s) && lage.IstGebucht(s))
            summe += lage.Punkte[s];
    return summe + Bonus(ObenSumme(lage));
}

TAmZug NaechsterAmZug(const Feld<bool, SpielerZahl>& aktiv, TAmZug jetzt) {
    for (int p = std::max(jetzt.Platz, 0) + 1; p <= SpielerZahl; ++p)
        if (aktiv[p])
            return {p, jetzt.Durchgang};
    TAmZug naechster{1, jetzt.Durchgang + 1};
    for (int p = 1; p <= SpielerZahl; ++p) {
        if (aktiv[p]) {
            naechster.Platz = p;
            break;
        }
    }
    return naechster;
}

bool SpielVorbei(TAmZug am) {
    return am.Durchgang > Durchgaenge;
}

bool LetzterZug(TAmZug am, int letzterPlatz) {
    return am.Durchgang >= Durchgaenge && am.Platz == letzterPlatz;
}
