// The course of a game: turns of up to three throws, the provisional row,
// passing the turn, the rounds and the end of the game. What a move may do
// and what follows from it the rules decide (spielzug.h); here the game's
// variables, its controls and its window follow them.
#include "ablauf.h"
#include "spielbild.h"

#include "HiScore.h"
#include "Text.h"
#include "spielstand.h"
#include "spielzug.h"

#include <chrono>
#include <exception>
#include <functional>
#include <random>
#include <utility>

namespace {

const char* const TextNaechster = "N\xE4"
                                  "chster";
const char* const TextFertig = "Fertig";

// What the course of games keeps beside the game itself: whom it talks to,
// the dice's generator, the count of games and the operations running.
struct TAblauf {
    TSpielfenster* Fenster = nullptr;
    TSpielbeobachter* Beobachter = nullptr;
    TBestenlistenFrage Bestenliste;
    std::uint64_t Partien = 0;
    std::optional<std::uint32_t> Startwert;
    std::mt19937 Zufall;
    // The dice of a game played aside (AbseitsSpielen); empty: the generator's.
    std::function<int(int knopf)> Wuerfelquelle;
    // Spiel.Zug.Stand changed since it was last made Steuerung.
    bool Geaendert = false;
    // Operations running (they call one another); the outermost one reports.
    int Tiefe = 0;
};
TAblauf Ablauf;

TSpielfenster*& Fenster = Ablauf.Fenster;
TSpielbeobachter*& Beobachter = Ablauf.Beobachter;
TBestenlistenFrage& Bestenliste = Ablauf.Bestenliste;
std::uint64_t& Partien = Ablauf.Partien;
std::optional<std::uint32_t>& Startwert = Ablauf.Startwert;
std::mt19937& Zufall = Ablauf.Zufall;
std::function<int(int knopf)>& Wuerfelquelle = Ablauf.Wuerfelquelle;
bool& Geaendert = Ablauf.Geaendert;
int& Tiefe = Ablauf.Tiefe;

// The controls as the running operation leaves them. Operations read and
// change this copy; Melden() makes it Steuerung and lets the window show it.
TSteuerung& Stand = Spiel.Zug.Stand;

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

// Makes Stand the controls the window shows, if it changed.
void Melden() {
    if (!Geaendert)
        return;
    Geaendert = false;
    Steuerung = Stand;
    if (Fenster)
        Fenster->SteuerungGeaendert();
}

// One operation: it starts from the controls as the window shows them, and
// the window is told of the result once, when the outermost operation ends.
class TVorgang {
public:
    TVorgang() : aussen_(Tiefe++ == 0) {
        if (aussen_)
            Stand = Steuerung;
    }
    ~TVorgang();
    TVorgang(const TVorgang&) = delete;
    TVorgang& operator=(const TVorgang&) = delete;

private:
    bool aussen_;
};

// Not inlined: GCC 12.2 miscompiles the inlined copy at -O3. Its sinking of
// stores (-ftree-sink, a pass that runs at -O2 as well; without it, or
// without -ftree-dse, the code is right) lost the decrement of Tiefe on the
// path where an exception leaves BeendenSpiel (a failed write of the high
// score list): no operation reported again and the window stood still.
// test_ablauf at -O3 (script/test) shows it.
[[gnu::noinline]] TVorgang::~TVorgang() {
    --Tiefe;
    if (!aussen_)
        return;
    Melden();
    if (Beobachter)
        Beobachter->VorgangBeendet();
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

// The position of the player on turn as the rules see it, the dice pressed
// in `steuerung` being the dice marked to be thrown. The sums of the booked
// rows only when asked for (no move depends on them; left 0 otherwise).
TSpielerLage LageAmZug(const TSteuerung& steuerung, bool mitSummen = false) {
    TSpielerLage lage;
    const TSpalte& spalte = Spielblock[AktuellerSpieler];
    for (int slot = Slot::Einsen; slot <= Slot::Sechsen; ++slot)
        lage.Gebucht |= std::uint32_t{spalte[slot].Belegt} << slot;
    for (int slot = Slot::Paar1; slot <= Slot::SuperKnobix; ++slot)
        lage.Gebucht |= std::uint32_t{spalte[slot].Belegt} << slot;
    for (int slot = 1; mitSummen && slot <= SlotZahl; ++slot) {
        if (!lage.IstGebucht(slot))
            continue;
        lage.Summe += spalte[slot].Wert;
        lage.ObenSumme += IstOben(slot) ? spalte[slot].Wert : 0;
    }
    lage.Wurf = WurfZahl;
    lage.Augen = AusKnoepfen(Wuerfel);
    lage.Markiert = AusKnoepfen(steuerung.WuerfelGedrueckt);
    lage.Zeile = GewaehlteZeile;
    return lage;
}

TSpielerLage LageAmZug() {
    return LageAmZug(Stand);
}

TAmZug AmZug() {
    return {AktuellerSpieler, DurchgangZahl};
}

// A round of the game runs (not before the first turn, not after the last).
bool ZugLaeuft() {
    return ImSpiel() && DurchgangZahl >= 1 && !SpielVorbei(AmZug());
}

} // namespace

void SetzenSpielfenster(TSpielfenster* fenster) {
    Fenster = fenster;
}

TSpielfenster* Spielfenster() {
    return Fenster;
}

void SetzenBeobachter(TSpielbeobachter* beobachter) {
    Beobachter = beobachter;
}

void SetzenBestenlistenFrage(TBestenlistenFrage frage) {
    Bestenliste = std::move(frage);
}

TStellung AktuelleStellung() {
    const TSteuerung& steuerung = Tiefe > 0 ? Stand : Steuerung;
    TStellung s;
    s.Partie = Partien;
    s.ImZug = ZugLaeuft();
    if (!ImSpiel())
        return s;
    const TSpielerLage lage = LageAmZug(steuerung, true);
    s.Spieler = AktuellerSpieler;
    s.Durchgang = DurchgangZahl;
    s.Gebucht = lage.Gebucht;
    s.ObenSumme = lage.ObenSumme;
    s.Punkte = lage.Summe;
    s.Wurf = WurfZahl;
    s.Augen = Wuerfel;
    s.Markiert = steuerung.WuerfelGedrueckt;
    s.Zeile = GewaehlteZeile;
    s.WerfenMoeglich = s.ImZug && steuerung.WuerfelnAktiv && WurfUebrig(lage);
    s.NaechsterMoeglich = s.ImZug && steuerung.NaechsterAktiv;
    return s;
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
    const TVorgang vorgang;
    Saeen();
    ++Partien;

    Feld<std::string, SpielerZahl> felder;
    bool alleLeer = true;
    for (int n = 1; n <= SpielerZahl; ++n) {
        if (Fenster)
            felder[n] = Fenster->LesenNamensfeld(n);
        alleLeer = alleLeer && felder[n].empty();
    }
    UebernehmenSpieler(felder); // sets LetzterSpieler too
    if (alleLeer && Fenster)
        Fenster->SchreibenNamensfeld(1, felder[1]);

    for (int i = 1; i <= SpielerZahl; ++i) {
        AktuellerSpieler = i;
        Spielblock[i] = TSpalte{};
        RuecksetzenAusgabe(THintergrund::Grau);
    }

    Stellen(Stand.NaechsterAktiv, true);
    Schreiben(Stand.NaechsterText, TextNaechster);

    DurchgangZahl = 0;
    AktuellerSpieler = SpielerZahl;
    if (Beobachter)
        Beobachter->SpielBegonnen(AktuelleStellung());
    NaechsterClick();

    Schreiben(Stand.Th1, std::to_string(TagesMaximum));
    Schreiben(Stand.Ah1, std::to_string(GesamtMaximum));
}

void AktivierenNaechster() {
    const TVorgang vorgang;
    if (!ImSpiel())
        return;
    const TSpielerLage beginn; // how the rules begin a turn
    WurfZahl = beginn.Wurf;
    for (int i = 1; i <= WuerfelZahl; ++i) {
        Stellen(Stand.WuerfelAktiv[i], true);
        Stellen(Stand.WuerfelGedrueckt[i],
                beginn.Markiert[static_cast<std::size_t>(WuerfelVon(i))]);
    }
    Stellen(Stand.WuerfelnAktiv, true);
    Stellen(Stand.InvertierenAktiv, true);
    wuerfelnClick();
}

void wuerfelnClick() {
    const TVorgang vorgang;
    if (!ZugLaeuft() || !Stand.WuerfelnAktiv)
        return;
    const TSpielerLage vorher = LageAmZug();
    if (!Erlaubt(vorher, TZug::Werfen()))
        return;
    if (Beobachter)
        Beobachter->WurfBeginnt(AktuelleStellung());
    RuecksetzenAusgabe(THintergrund::Weiss);
    Stellen(Stand.NaechsterAktiv, false);
    // each die the rules throw is set and shown by Setzen
    const TZugFolge wurf = Anwenden(vorher, TZug::Werfen(), [](int w) {
        Setzen(KnopfVon(w));
        return Wuerfel[KnopfVon(w)];
    });
    WurfZahl = wurf.Lage.Wurf;
    Schreiben(Stand.Wu1, Rechtsbuendig(WurfZahl, 1));
    std::int32_t summe = 0;
    for (std::int32_t w : Wuerfel)
        summe += w;
    Schreiben(Stand.Pu1, Rechtsbuendig(summe, 2));
    if (!WurfUebrig(wurf.Lage))
        DeaktivierenWuerfel();
    Stellen(Stand.WuerfelnAktiv, false);
    if (Beobachter)
        Beobachter->WurfGemacht(AktuelleStellung());
}

void Setzen(int i) {
    const TVorgang vorgang;
    if (i < 1 || i > WuerfelZahl || !Stand.WuerfelGedrueckt[i])
        return;
    Stellen(Stand.WuerfelGedrueckt[i], false);
    Wuerfel[i] = Wuerfelquelle ? Wuerfelquelle(i) : ZufallsAugen();
    if (Fenster)
        Fenster->ZeigenWuerfel(i, Wuerfel[i]);
}

void UmschaltenWuerfel(int i) {
    const TVorgang vorgang;
    if (!ImSpiel() || i < 1 || i > WuerfelZahl || !Stand.WuerfelAktiv[i])
        return;
    const TZugFolge f = Anwenden(LageAmZug(), TZug::Markieren(WuerfelVon(i)));
    if (!f.Erlaubt())
        return;
    Stand.WuerfelGedrueckt = NachKnoepfen(f.Lage.Markiert);
    wClick();
}

void wClick() {
    const TVorgang vorgang;
    if (ImSpiel())
        Stellen(Stand.WuerfelnAktiv, WerfenErlaubt(WurfZahl, AusKnoepfen(Stand.WuerfelGedrueckt)));
    // a pressed state has changed, perhaps written into Steuerung by the caller
    Geaendert = true;
}

void InvertierenClick() {
    const TVorgang vorgang;
    if (!ImSpiel() || !Stand.InvertierenAktiv)
        return;
    TSpielerLage lage = LageAmZug();
    for (int w = 0; w < WuerfelZahl; ++w) {
        const TZugFolge f = Anwenden(lage, TZug::Markieren(w));
        if (!f.Erlaubt())
            return;
        lage = f.Lage;
    }
    Stand.WuerfelGedrueckt = NachKnoepfen(lage.Markiert);
    wClick();
}

void WaehlenZeile(int slot) {
    const TVorgang vorgang;
    if (!ImSpiel())
        return;
    const TZugFolge f = Anwenden(LageAmZug(), TZug::Waehlen(slot));
    if (!f.Erlaubt())
        return;
    GewaehlteZeile = f.Lage.Zeile;
    if (!(SpielVorbei(AmZug()) && AktuellerSpieler == LetzterSpieler))
        Stellen(Stand.NaechsterAktiv, true);
    if (IstOben(slot))
        BewertenAugen(AktuellerSpieler, slot);
    else
        BewertenZeile(AktuellerSpieler, slot);
    LeerenOffeneZellen(slot);
    BerechnenSummen(AktuellerSpieler);
    if (Fenster)
        Fenster->ZeichnenSpalte(THintergrund::Weiss);
}

void RuecksetzenAusgabe(THintergrund hintergrund) {
    if (!ImSpiel())
        return;
    GewaehlteZeile = 0;
    LeerenOffeneZellen(0);
    BerechnenSummen(AktuellerSpieler);
    if (Fenster)
        Fenster->ZeichnenSpalte(hintergrund);
}

namespace {
// Books the row chosen with the points the rules give it.
void Buchen() {
    const TSpielerLage lage = LageAmZug();
    if (!Erlaubt(lage, TZug::Buchen()))
        return;
    const int slot = lage.Zeile;
    const int punkte = Vorlaeufig(lage);
    if (Beobachter)
        Beobachter->ZeileGebucht(AktuelleStellung(), slot, punkte);
    Spielblock[AktuellerSpieler][slot] = {punkte, true};
}
} // namespace

void NaechsterClick() {
    const TVorgang vorgang;
    if (!ImSpiel() || !Stand.NaechsterAktiv)
        return;
    if (GewaehlteZeile != 0)
        Buchen();
    RuecksetzenAusgabe(THintergrund::Grau);

    const TAmZug naechster = NaechsterAmZug(SpielerAktiv, AmZug());
    const bool neueRunde = naechster.Durchgang != DurchgangZahl;
    AktuellerSpieler = naechster.Platz;
    DurchgangZahl = naechster.Durchgang;
    if (neueRunde)
        Schreiben(Stand.Du1, Rechtsbuendig(DurchgangZahl, 2));

    if (LetzterZug(naechster, LetzterSpieler))
        Schreiben(Stand.NaechsterText, TextFertig);
    if (SpielVorbei(naechster)) {
        BeendenSpiel();
        return;
    }
    Schreiben(Stand.Sp1, Rechtsbuendig(AktuellerSpieler, 2));
    Schreiben(Stand.Sp2, SpielerNamen[AktuellerSpieler]);
    AktivierenNaechster();
}

void DeaktivierenWuerfel() {
    const TVorgang vorgang;
    for (bool& aktiv : Stand.WuerfelAktiv)
        Stellen(aktiv, false);
    Stellen(Stand.InvertierenAktiv, false);
}

void BeendenSpiel() {
    const TVorgang vorgang;
    DeaktivierenWuerfel();
    Stellen(Stand.WuerfelnAktiv, false);
    Stellen(Stand.NaechsterAktiv, false);
    if (Beobachter)
        Beobachter->SpielBeendet();

    // A failure to write the list must not cost the other players their
    // offer; it is passed on once everybody was offered.
    std::exception_ptr fehler;
    for (int p = 1; p <= SpielerZahl; ++p) {
        if (!SpielerAktiv[p] || (Bestenliste && !Bestenliste(p)))
            continue;
        bool eingetragen = false;
        try {
            EintragenHighscore(Spielblock[p][Slot::Gesamt].Wert, SpielerNamen[p], eingetragen);
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
        if (eingetragen && Fenster) {
            // the congratulation shows over the controls of the game's end;
            // the best scores follow
            Melden();
            Fenster->Gratulieren(Glueckwunsch(SpielerNamen[p]));
        }
    }

    Schreiben(Stand.Th1, std::to_string(TagesMaximum));
    Schreiben(Stand.Ah1, std::to_string(GesamtMaximum));
    if (fehler) {
        Melden(); // the window shows the game's end before the failure is passed on
        std::rethrow_exception(fehler);
    }
}

// ------------------------------------------------------------ a move taken back

struct TSpielstand::TDaten {
    std::uint64_t Partie = 0;
    TZugstand Zug;
};

TSpielstand::TSpielstand() = default;
TSpielstand::~TSpielstand() = default;
TSpielstand::TSpielstand(const TSpielstand&) = default;
TSpielstand& TSpielstand::operator=(const TSpielstand&) = default;

bool TSpielstand::Gueltig() const {
    return daten_ != nullptr;
}

TSpielstand SichernSpielstand() {
    TSpielstand stand;
    if (!ZugLaeuft())
        return stand;
    auto d = std::make_shared<TSpielstand::TDaten>(TSpielstand::TDaten{Partien, Spiel.Zug});
    if (Tiefe == 0)
        d->Zug.Stand = Steuerung; // between operations: the controls shown
    stand.daten_ = std::move(d);
    return stand;
}

namespace {
int ZahlGebucht(int spieler) {
    int n = 0;
    for (const TBlockFeld& feld : Spielblock[spieler])
        n += feld.Belegt;
    return n;
}
} // namespace

bool WiederherstellenSpielstand(const TSpielstand& stand) {
    const TVorgang vorgang;
    const TSpielstand::TDaten* d = stand.daten_.get();
    if (!d || d->Partie != Partien || !ZugLaeuft())
        return false;
    // the column of the player on turn now goes grey, as when a turn passes
    if (AktuellerSpieler != d->Zug.AktuellerSpieler)
        RuecksetzenAusgabe(THintergrund::Grau);
    const int gebucht = ZahlGebucht(d->Zug.AktuellerSpieler);
    // the turn and its controls as they were; the best totals and the name
    // as they are now
    TZugstand zug = d->Zug;
    zug.Stand.Th1 = Stand.Th1;
    zug.Stand.Ah1 = Stand.Ah1;
    zug.Stand.Sp2 = SpielerNamen[zug.AktuellerSpieler];
    Geaendert = Geaendert || !(zug.Stand == Stand);
    Spiel.Zug = std::move(zug);
    if (Fenster) {
        for (int i = 1; i <= WuerfelZahl; ++i)
            Fenster->ZeigenWuerfel(i, Wuerfel[i]);
        Fenster->ZeichnenSpalte(THintergrund::Weiss);
    }
    if (Beobachter)
        Beobachter->Zurueckgenommen(AktuelleStellung(), ZahlGebucht(AktuellerSpieler) != gebucht);
    return true;
}

TSpielbild AktuellesSpielbild() {
    TSpielbild b;
    b.Block = Spielblock;
    b.Spieler = AktuellerSpieler;
    b.Zeile = GewaehlteZeile;
    // a column is drawn on white when its player throws, grey when his turn
    // ends and at a new game
    if (ZugLaeuft() && WurfZahl >= 1)
        b.Weiss[AktuellerSpieler] = true;
    b.Wuerfel = Wuerfel;
    b.Steuerung = Steuerung;
    for (int n = 1; n <= SpielerZahl && Fenster; ++n)
        b.Namen[n] = Fenster->LesenNamensfeld(n);
    return b;
}

namespace {

// The running game and its course, put aside while a game is played aside.
struct TAbseits {
    TSpiel spiel = Spiel;
    TAblauf ablauf = Ablauf;

    ~TAbseits() {
        Spiel = std::move(spiel);
        Ablauf = std::move(ablauf);
    }
};

} // namespace

void AbseitsSpielen(TSpielfenster& fenster, const std::function<int(int knopf)>& wuerfel,
                    const std::function<void()>& lauf) {
    if (Tiefe != 0)
        return;
    const TAbseits abseits;
    Fenster = &fenster;
    Beobachter = nullptr;
    Bestenliste = [](int) { return false; };
    Wuerfelquelle = wuerfel;
    Startwert = 0; // the generator is not used; seeding it costs nothing
    lauf();
}
