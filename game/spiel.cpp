#include "spiel.h"

#include "Text.h"

Feld<std::string, SpielerZahl> SpielerNamen;
std::uint8_t SpielerAnzahl = 0;
Feld<bool, SpielerZahl> SpielerAktiv;
Feld<std::int32_t, WuerfelZahl> Wuerfel;
Feld<TSpalte, SpielerZahl> Spielblock;
std::int32_t WurfZahl = 0;
std::int32_t AktuellerSpieler = 0;
std::int32_t LetzterSpieler = 0;
std::int32_t DurchgangZahl = 0;
std::int32_t GewaehlteZeile = 0;

void ZuruecksetzenSpielstand() {
    SpielerNamen.fill(std::string());
    SpielerAnzahl = 0;
    SpielerAktiv.fill(false);
    Wuerfel.fill(0);
    Spielblock.fill(TSpalte{});
    WurfZahl = 0;
    AktuellerSpieler = 0;
    LetzterSpieler = 0;
    DurchgangZahl = 0;
    GewaehlteZeile = 0;
}

void UebernehmenName(int n, const std::string& text) {
    if (text.empty())
        return;
    ++SpielerAnzahl;
    SpielerAktiv[n] = true;
    SpielerNamen[n] = Abschneiden(text, NamenKapazitaet);
}

void AendernName(int n, const std::string& text) {
    SpielerNamen[n] = Abschneiden(text, NamenKapazitaet);
}

void UebernehmenSpieler(Feld<std::string, SpielerZahl>& Namensfelder) {
    SpielerAnzahl = 0;
    SpielerAktiv.fill(false);
    for (int n = 1; n <= SpielerZahl; ++n)
        UebernehmenName(n, Namensfelder[n]);
    if (SpielerAnzahl == 0) {
        Namensfelder[1] = "Spieler Eins";
        UebernehmenName(1, Namensfelder[1]);
    }
    LetzterSpieler = 1;
    for (int n = SpielerZahl; n >= 1; --n) {
        if (SpielerAktiv[n]) {
            LetzterSpieler = n;
            break;
        }
    }
}

// ---------------------------------------------------------------- scoring

TAnzahl ZaehlenAugen(const Feld<std::int32_t, WuerfelZahl>& wuerfel) {
    TAnzahl anzahl;
    for (std::int32_t w : wuerfel)
        if (w >= 1 && w <= 6)
            ++anzahl[w];
    return anzahl;
}

std::int32_t PunkteAugen(const TAnzahl& anzahl, int augen) {
    return augen * anzahl[augen];
}

std::int32_t PunkteGleiche(const TAnzahl& anzahl, int n) {
    for (int f = 6; f >= 1; --f)
        if (anzahl[f] >= n)
            return n == 6 ? 100 : n * f;
    return 0;
}

std::int32_t PunktePaare(const TAnzahl& anzahl, int n) {
    // n different faces with at least two dice each, highest faces first
    int gefunden = 0;
    std::int32_t summe = 0;
    for (int f = 6; f >= 1 && gefunden < n; --f) {
        if (anzahl[f] >= 2) {
            ++gefunden;
            summe += f;
        }
    }
    return gefunden == n ? 2 * summe : 0;
}

std::int32_t PunkteStrasse(const TAnzahl& anzahl, int slot, int erste, int letzte, int noetig) {
    int zaehler = 0;
    for (int f = erste; f <= letzte; ++f)
        if (anzahl[f] > 0)
            ++zaehler;
    if (zaehler < noetig)
        return 0;
    switch (slot) {
    case Slot::Strasse1:
        return 15;
    case Slot::Strasse2:
        return 20;
    case Slot::Strasse3:
        return 21;
    default:
        return 0;
    }
}

namespace {
// A group of `gross` equal dice (highest face) plus another face with at
// least two dice (highest face other than the group's).
std::int32_t PunkteGruppeMitPaar(const TAnzahl& anzahl, int gross) {
    int t = 0;
    for (int f = 6; f >= 1; --f) {
        if (anzahl[f] >= gross) {
            t = f;
            break;
        }
    }
    if (t == 0)
        return 0;
    for (int f = 6; f >= 1; --f)
        if (f != t && anzahl[f] >= 2)
            return gross * t + 2 * f;
    return 0;
}
} // namespace

std::int32_t PunkteHuette(const TAnzahl& anzahl) {
    return PunkteGruppeMitPaar(anzahl, 3);
}

std::int32_t PunkteSchloss(const TAnzahl& anzahl) {
    return PunkteGruppeMitPaar(anzahl, 4);
}

std::int32_t PunkteHaus(const TAnzahl& anzahl) {
    int erste = 0;
    for (int f = 6; f >= 1; --f) {
        if (anzahl[f] >= 3) {
            if (erste == 0)
                erste = f;
            else
                return 3 * (erste + f);
        }
    }
    return 0;
}

std::int32_t PunkteChance(const TAnzahl& anzahl) {
    std::int32_t summe = 0;
    for (int f = 1; f <= 6; ++f)
        summe += f * anzahl[f];
    return summe;
}

std::int32_t PunkteSlot(const TAnzahl& anzahl, int slot) {
    switch (slot) {
    case Slot::Einsen:
    case Slot::Zweien:
    case Slot::Dreien:
    case Slot::Vieren:
    case Slot::Fuenfen:
    case Slot::Sechsen:
        return PunkteAugen(anzahl, slot);
    case Slot::Paar1:
        return PunkteGleiche(anzahl, 2);
    case Slot::Paar2:
        return PunktePaare(anzahl, 2);
    case Slot::Paar3:
        return PunktePaare(anzahl, 3);
    case Slot::Drilling:
        return PunkteGleiche(anzahl, 3);
    case Slot::Vierling:
        return PunkteGleiche(anzahl, 4);
    case Slot::Fuenfling:
        return PunkteGleiche(anzahl, 5);
    case Slot::Strasse1:
        return PunkteStrasse(anzahl, slot, 1, 5, 5);
    case Slot::Strasse2:
        return PunkteStrasse(anzahl, slot, 2, 6, 5);
    case Slot::Strasse3:
        return PunkteStrasse(anzahl, slot, 1, 6, 6);
    case Slot::Huette:
        return PunkteHuette(anzahl);
    case Slot::Haus:
        return PunkteHaus(anzahl);
    case Slot::Schloss:
        return PunkteSchloss(anzahl);
    case Slot::Chance:
        return PunkteChance(anzahl);
    case Slot::SuperKnobix:
        return PunkteGleiche(anzahl, 6);
    default:
        return 0;
    }
}

// ------------------------------------------------------- into the score pad

namespace {
TAnzahl Anzahl() {
    return ZaehlenAugen(Wuerfel);
}
std::int32_t& Zelle(int spieler, int slot) {
    return Spielblock[spieler][slot].Wert;
}
} // namespace

void BewertenAugen(int spieler, int slot) {
    Zelle(spieler, slot) = PunkteAugen(Anzahl(), slot);
}

void BewertenGleiche(int spieler, int slot, int n) {
    Zelle(spieler, slot) = PunkteGleiche(Anzahl(), n);
}

void BewertenPaare(int spieler, int slot, int n) {
    Zelle(spieler, slot) = PunktePaare(Anzahl(), n);
}

void BewertenStrasse(int spieler, int slot, int erste, int letzte, int noetig) {
    Zelle(spieler, slot) = PunkteStrasse(Anzahl(), slot, erste, letzte, noetig);
}

void BewertenHuette(int spieler, int slot) {
    Zelle(spieler, slot) = PunkteHuette(Anzahl());
}

void BewertenHaus(int spieler, int slot) {
    Zelle(spieler, slot) = PunkteHaus(Anzahl());
}

void BewertenSchloss(int spieler, int slot) {
    Zelle(spieler, slot) = PunkteSchloss(Anzahl());
}

void BewertenChance(int spieler, int slot) {
    Zelle(spieler, slot) = PunkteChance(Anzahl());
}

void BewertenZeile(int spieler, int slot) {
    switch (slot) {
    case Slot::Paar1:
        BewertenGleiche(spieler, slot, 2);
        break;
    case Slot::Paar2:
        BewertenPaare(spieler, slot, 2);
        break;
    case Slot::Paar3:
        BewertenPaare(spieler, slot, 3);
        break;
    case Slot::Drilling:
        BewertenGleiche(spieler, slot, 3);
        break;
    case Slot::Vierling:
        BewertenGleiche(spieler, slot, 4);
        break;
    case Slot::Fuenfling:
        BewertenGleiche(spieler, slot, 5);
        break;
    case Slot::Strasse1:
        BewertenStrasse(spieler, slot, 1, 5, 5);
        break;
    case Slot::Strasse2:
        BewertenStrasse(spieler, slot, 2, 6, 5);
        break;
    case Slot::Strasse3:
        BewertenStrasse(spieler, slot, 1, 6, 6);
        break;
    case Slot::Huette:
        BewertenHuette(spieler, slot);
        break;
    case Slot::Haus:
        BewertenHaus(spieler, slot);
        break;
    case Slot::Schloss:
        BewertenSchloss(spieler, slot);
        break;
    case Slot::Chance:
        BewertenChance(spieler, slot);
        break;
    case Slot::SuperKnobix:
        BewertenGleiche(spieler, slot, 6);
        break;
    default:
        break; // not a lower row: the pad stays as it is
    }
}

void BerechnenSummen(std::int32_t spieler) {
    TSpalte& spalte = Spielblock[spieler];
    spalte[Slot::Bonus].Wert = 0;
    spalte[Slot::Gesamt].Wert = 0;
    for (int s = Slot::Einsen; s <= Slot::Sechsen; ++s)
        spalte[Slot::Bonus].Wert += spalte[s].Wert;
    spalte[Slot::Zwischenstand].Wert = spalte[Slot::Bonus].Wert > BonusSchwelle
                                           ? spalte[Slot::Bonus].Wert + BonusPunkte
                                           : spalte[Slot::Bonus].Wert;
    for (int s = Slot::Zwischenstand; s <= Slot::SuperKnobix; ++s)
        spalte[Slot::Gesamt].Wert += spalte[s].Wert;
}
