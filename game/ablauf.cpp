// The course of a game: turns of up to three throws, the provisional row,
// passing the turn, 20 rounds and the end of the game.
#include "ablauf.h"

#include "HiScore.h"
#include "Text.h"

#include <chrono>
#include <exception>
#include <random>
#include <utility>

TSteuerung Steuerung;

namespace {

constexpr int WuerfeProZug = 3;
constexpr int Durchgaenge = 20;

const char* const TextNaechster = "N\xE4"
                                  "chster";
const char* const TextFertig = "Fertig";

TSpielfenster* Fenster = nullptr;
std::optional<std::uint32_t> Startwert;
std::mt19937 Zufall;

// Steuerung changed since the window last heard of it.
bool Geaendert = false;

void Stellen(bool& schalter, bool wert) {
    if (schalter != wert) {
        schalter = wert;
        Geaendert = true;
    }
}

void Schreiben(std::string& text, std::string wert) {
    if (text != wert) {
        text = std::move(wert);
        Geaendert = true;
    }
}

// Lets the window show what changed, before it is asked to show more or when
// an operation ends.
void Melden() {
    if (!Geaendert)
        return;
    Geaendert = false;
    if (Fenster)
        Fenster->SteuerungGeaendert();
}

bool ImSpiel() {
    return AktuellerSpieler >= 1 && AktuellerSpieler <= SpielerZahl;
}

void Saeen() {
    if (Startwert) {
        Zufall.seed(*Startwert);
        return;
    }
    const auto jetzt =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto takt =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq saat{static_cast<std::uint32_t>(jetzt), static_cast<std::uint32_t>(jetzt >> 32),
                       static_cast<std::uint32_t>(takt), static_cast<std::uint32_t>(takt >> 32)};
    Zufall.seed(saat);
}

// Clears the provisional values of the current player: every cell that is
// not fixed goes back to 0.
void LeerenOffeneZellen(int ausser) {
    TSpalte& spalte = Spielblock[AktuellerSpieler];
    for (int s = 1; s <= SlotZahl; ++s)
        if (s != ausser && !spalte[s].Belegt)
            spalte[s].Wert = 0;
}

bool EinWuerfelGedrueckt() {
    for (bool gedrueckt : Steuerung.WuerfelGedrueckt)
        if (gedrueckt)
            return true;
    return false;
}

} // namespace

void SetzenSpielfenster(TSpielfenster* fenster) {
    Fenster = fenster;
}

TSpielfenster* Spielfenster() {
    return Fenster;
}

void SetzenStartwert(std::optional<std::uint32_t> startwert) {
    Startwert = startwert;
    if (Startwert)
        Zufall.seed(*Startwert);
}

int ZufallsAugen() {
    // Only the largest multiple of 6 below 2^32 is used, so every face is
    // equally likely.
    constexpr std::uint64_t bereich = std::uint64_t{1} << 32;
    constexpr std::uint64_t grenze = bereich - bereich % 6;
    for (;;) {
        const std::uint64_t zahl = Zufall();
        if (zahl < grenze)
            return static_cast<int>(zahl % 6) + 1;
    }
}

std::string Glueckwunsch(const std::string& name) {
    std::string text = Abschneiden("Gratuliere " + name, 71);
    return Abschneiden(text + " !", 73);
}

void NeuesSpiel() {
    Saeen();

    Feld<std::string, SpielerZahl> felder;
    bool alleLeer = true;
    for (int n = 1; n <= SpielerZahl; ++n) {
        if (Fenster)
            felder[n] = Fenster->LesenNamensfeld(n);
        alleLeer = alleLeer && felder[n].empty();
    }
    UebernehmenSpieler(felder); // sets LetzterSpieler too
    if (alleLeer) {
        Melden();
        if (Fenster)
            Fenster->SchreibenNamensfeld(1, felder[1]);
    }

    for (int i = 1; i <= SpielerZahl; ++i) {
        AktuellerSpieler = i;
        Spielblock[i] = TSpalte{};
        RuecksetzenAusgabe(THintergrund::Grau);
    }

    Stellen(Steuerung.NaechsterAktiv, true);
    Schreiben(Steuerung.NaechsterText, TextNaechster);

    DurchgangZahl = 0;
    AktuellerSpieler = SpielerZahl;
    NaechsterClick();

    Schreiben(Steuerung.Th1, std::to_string(TagesMaximum));
    Schreiben(Steuerung.Ah1, std::to_string(GesamtMaximum));
    Melden();
}

void AktivierenNaechster() {
    if (!ImSpiel())
        return;
    WurfZahl = 0;
    for (int i = 1; i <= WuerfelZahl; ++i) {
        Stellen(Steuerung.WuerfelAktiv[i], true);
        Stellen(Steuerung.WuerfelGedrueckt[i], true);
    }
    Stellen(Steuerung.WuerfelnAktiv, true);
    Stellen(Steuerung.InvertierenAktiv, true);
    wuerfelnClick();
    Melden();
}

void wuerfelnClick() {
    if (!ImSpiel() || !Steuerung.WuerfelnAktiv || WurfZahl >= WuerfeProZug || DurchgangZahl < 1 ||
        DurchgangZahl > Durchgaenge)
        return;
    RuecksetzenAusgabe(THintergrund::Weiss);
    Stellen(Steuerung.NaechsterAktiv, false);
    for (int i = 1; i <= WuerfelZahl; ++i)
        Setzen(i);
    ++WurfZahl;
    Schreiben(Steuerung.Wu1, Rechtsbuendig(WurfZahl, 1));
    std::int32_t summe = 0;
    for (std::int32_t w : Wuerfel)
        summe += w;
    Schreiben(Steuerung.Pu1, Rechtsbuendig(summe, 2));
    if (WurfZahl == WuerfeProZug)
        DeaktivierenWuerfel();
    Stellen(Steuerung.WuerfelnAktiv, false);
    Melden();
}

void Setzen(int i) {
    if (i < 1 || i > WuerfelZahl || !Steuerung.WuerfelGedrueckt[i])
        return;
    Stellen(Steuerung.WuerfelGedrueckt[i], false);
    Wuerfel[i] = ZufallsAugen();
    Melden();
    if (Fenster)
        Fenster->ZeigenWuerfel(i, Wuerfel[i]);
}

void wClick() {
    if (ImSpiel())
        Stellen(Steuerung.WuerfelnAktiv, EinWuerfelGedrueckt());
    // the window changed a pressed state in Steuerung itself
    Geaendert = true;
    Melden();
}

void InvertierenClick() {
    if (!ImSpiel() || !Steuerung.InvertierenAktiv)
        return;
    for (bool& gedrueckt : Steuerung.WuerfelGedrueckt)
        gedrueckt = !gedrueckt;
    Geaendert = true;
    wClick();
}

void WaehlenZeile(int slot) {
    if (!ImSpiel() || !IstBuchbar(slot))
        return;
    if (Spielblock[AktuellerSpieler][slot].Belegt)
        return;
    GewaehlteZeile = slot;
    if (!(DurchgangZahl > Durchgaenge && AktuellerSpieler == LetzterSpieler))
        Stellen(Steuerung.NaechsterAktiv, true);
    if (IstOben(slot))
        BewertenAugen(AktuellerSpieler, slot);
    else
        BewertenZeile(AktuellerSpieler, slot);
    LeerenOffeneZellen(slot);
    BerechnenSummen(AktuellerSpieler);
    Melden();
    if (Fenster)
        Fenster->ZeichnenSpalte(THintergrund::Weiss);
}

void RuecksetzenAusgabe(THintergrund hintergrund) {
    if (!ImSpiel())
        return;
    GewaehlteZeile = 0;
    LeerenOffeneZellen(0);
    BerechnenSummen(AktuellerSpieler);
    Melden();
    if (Fenster)
        Fenster->ZeichnenSpalte(hintergrund);
}

void NaechsterClick() {
    if (!ImSpiel() || !Steuerung.NaechsterAktiv)
        return;
    if (GewaehlteZeile != 0)
        Spielblock[AktuellerSpieler][GewaehlteZeile].Belegt = true;
    RuecksetzenAusgabe(THintergrund::Grau);

    bool gefunden = false;
    while (AktuellerSpieler < SpielerZahl) {
        ++AktuellerSpieler;
        if (SpielerAktiv[AktuellerSpieler]) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        AktuellerSpieler = 1;
        for (int n = 1; n <= SpielerZahl; ++n) {
            if (SpielerAktiv[n]) {
                AktuellerSpieler = n;
                break;
            }
        }
        ++DurchgangZahl;
        Schreiben(Steuerung.Du1, Rechtsbuendig(DurchgangZahl, 2));
    }

    if (DurchgangZahl >= Durchgaenge && AktuellerSpieler == LetzterSpieler)
        Schreiben(Steuerung.NaechsterText, TextFertig);
    if (DurchgangZahl > Durchgaenge) {
        BeendenSpiel();
        return;
    }
    Schreiben(Steuerung.Sp1, Rechtsbuendig(AktuellerSpieler, 2));
    Schreiben(Steuerung.Sp2, SpielerNamen[AktuellerSpieler]);
    AktivierenNaechster();
    Melden();
}

void DeaktivierenWuerfel() {
    for (bool& aktiv : Steuerung.WuerfelAktiv)
        Stellen(aktiv, false);
    Stellen(Steuerung.InvertierenAktiv, false);
    Melden();
}

void BeendenSpiel() {
    DeaktivierenWuerfel();
    Stellen(Steuerung.WuerfelnAktiv, false);
    Stellen(Steuerung.NaechsterAktiv, false);
    Melden();

    // A failure to write the list must not cost the other players their
    // offer; it is passed on once everybody was offered.
    std::exception_ptr fehler;
    for (int p = 1; p <= SpielerZahl; ++p) {
        if (!SpielerAktiv[p])
            continue;
        bool eingetragen = false;
        try {
            EintragenHighscore(Spielblock[p][Slot::Gesamt].Wert, SpielerNamen[p], eingetragen);
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
        if (eingetragen && Fenster)
            Fenster->Gratulieren(Glueckwunsch(SpielerNamen[p]));
    }

    Schreiben(Steuerung.Th1, std::to_string(TagesMaximum));
    Schreiben(Steuerung.Ah1, std::to_string(GesamtMaximum));
    Melden();
    if (fehler)
        std::rethrow_exception(fehler);
}
