#include "spiel.h"

#include "Text.h"
#include "zeilen.h"

#include <utility>

// Not constinit: clang does not evaluate libstdc++ 12's empty std::string as a
// constant; the names bound to its members are constant all the same.
TSpiel Spiel;

void ZuruecksetzenSpielstand() {
    Spiel = TSpiel{};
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
    if (zaehler < noetig || slot < 1 || slot > SlotZahl)
        return 0;
    return Zeilen[slot].Punkte; // 0 for a slot that is no straight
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

namespace {
// The points of slot S, with the row's parameters from the table as
// constants, so that each slot gets code of its own.
template <int S> std::int32_t PunkteVon(const TAnzahl& anzahl) {
    constexpr TZeile z = Zeilen[S];
    if constexpr (z.Wertung == TWertung::Augen)
        return PunkteAugen(anzahl, z.N);
    else if constexpr (z.Wertung == TWertung::Gleiche)
        return PunkteGleiche(anzahl, z.N);
    else if constexpr (z.Wertung == TWertung::Paare)
        return PunktePaare(anzahl, z.N);
    else if constexpr (z.Wertung == TWertung::Strasse)
        return PunkteStrasse(anzahl, S, z.Erste, z.Letzte, z.Noetig);
    else if constexpr (z.Wertung == TWertung::Huette)
        return PunkteHuette(anzahl);
    else if constexpr (z.Wertung == TWertung::Haus)
        return PunkteHaus(anzahl);
    else if constexpr (z.Wertung == TWertung::Schloss)
        return PunkteSchloss(anzahl);
    else if constexpr (z.Wertung == TWertung::Chance)
        return PunkteChance(anzahl);
    else
        return 0; // a total: not scored from the dice
}

// PunkteVon of the slot: the comparisons compile to one jump table, and
// inlined into PunkteSlot the choice costs no more than a switch.
template <std::size_t... I>
[[gnu::always_inline]] inline std::int32_t PunkteWaehlen(const TAnzahl& anzahl, int slot,
                                                         std::index_sequence<I...>) {
    std::int32_t punkte = 0;
    static_cast<void>(((slot == static_cast<int>(I) + 1 &&
                        (punkte = PunkteVon<static_cast<int>(I) + 1>(anzahl), true)) ||
                       ...));
    return punkte;
}
} // namespace

std::int32_t PunkteSlot(const TAnzahl& anzahl, int slot) {
    return PunkteWaehlen(anzahl, slot, std::make_index_sequence<SlotZahl>{});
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
    if (IstUnten(slot)) // any other slot: the pad stays as it is
        Zelle(spieler, slot) = PunkteSlot(Anzahl(), slot);
}

void BerechnenSummen(std::int32_t spieler) {
    TSpalte& spalte = Spielblock[spieler];
    spalte[Slot::ObenSumme].Wert = 0;
    spalte[Slot::Gesamt].Wert = 0;
    for (int s = Slot::Einsen; s <= Slot::Sechsen; ++s)
        spalte[Slot::ObenSumme].Wert += spalte[s].Wert;
    spalte[Slot::Zwischenstand].Wert = spalte[Slot::ObenSumme].Wert > BonusSchwelle
                                           ? spalte[Slot::ObenSumme].Wert + BonusPunkte
                                           : spalte[Slot::ObenSumme].Wert;
    for (int s = Slot::Zwischenstand; s <= Slot::SuperKnobix; ++s)
        spalte[Slot::Gesamt].Wert += spalte[s].Wert;
}
