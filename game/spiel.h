// The data of one game (names, dice, score pad, turn counters, the state
// of the controls) and the scoring of every row. No window code lives here.
#pragma once

#include "Feld.h"
#include "regeln.h"

#include <cstdint>
#include <string>

inline constexpr int NamenKapazitaet = 60;
// The upper sum must be more than this for the bonus.
inline constexpr int BonusSchwelle = BonusGrenze - 1;
inline constexpr int HoechstePunktzahl = 649; // the best total the rules allow

struct TBlockFeld {
    std::int32_t Wert = 0;
    bool Belegt = false;
    friend bool operator==(const TBlockFeld&, const TBlockFeld&) = default;
};

using TSpalte = Feld<TBlockFeld, SlotZahl>;

// The state of the main window's controls as the game decides it (ablauf.h).
// Texts are Windows-1252.
struct TSteuerung {
    Feld<bool, WuerfelZahl> WuerfelGedrueckt{}; // w1..w6 latched down
    Feld<bool, WuerfelZahl> WuerfelAktiv{};     // w1..w6 enabled
    bool InvertierenAktiv = true;
    bool WuerfelnAktiv = true;
    bool NaechsterAktiv = true;
    std::string NaechsterText = "N\xE4"
                                "chster Zug";
    std::string Sp1, Sp2, Wu1, Pu1, Du1, Th1, Ah1;

    constexpr TSteuerung() { WuerfelAktiv.fill(true); }
    friend bool operator==(const TSteuerung&, const TSteuerung&) = default;
};

// The state of the turn: everything a move taken back puts back.
struct TZugstand {
    Feld<std::int32_t, WuerfelZahl> Wuerfel{};
    Feld<TSpalte, SpielerZahl> Spielblock{};
    std::int32_t WurfZahl = 0;
    std::int32_t AktuellerSpieler = 0;
    std::int32_t DurchgangZahl = 0;
    std::int32_t GewaehlteZeile = 0;
    // the controls as the game's operations leave them; between two
    // operations the same as the controls shown (TSpiel::Steuerung)
    TSteuerung Stand;
    friend bool operator==(const TZugstand&, const TZugstand&) = default;
};

// The running game as one value: who plays, the turn, and the controls the
// main window shows. A copy of it is the whole game; assigning it back puts
// the game back.
struct TSpiel {
    Feld<std::string, SpielerZahl> SpielerNamen{}; // Windows-1252, at most 60 bytes
    std::uint8_t SpielerAnzahl = 0;
    Feld<bool, SpielerZahl> SpielerAktiv{};
    std::int32_t LetzterSpieler = 0;
    TZugstand Zug;
    TSteuerung Steuerung;
    friend bool operator==(const TSpiel&, const TSpiel&) = default;
};

// --- the process-wide game, zero/false/empty at program start ---
extern TSpiel Spiel;
// Its variables under their own names, read and written directly.
inline Feld<std::string, SpielerZahl>& SpielerNamen = Spiel.SpielerNamen;
inline std::uint8_t& SpielerAnzahl = Spiel.SpielerAnzahl;
inline Feld<bool, SpielerZahl>& SpielerAktiv = Spiel.SpielerAktiv;
inline Feld<std::int32_t, WuerfelZahl>& Wuerfel = Spiel.Zug.Wuerfel;
inline Feld<TSpalte, SpielerZahl>& Spielblock = Spiel.Zug.Spielblock;
inline std::int32_t& WurfZahl = Spiel.Zug.WurfZahl;
inline std::int32_t& AktuellerSpieler = Spiel.Zug.AktuellerSpieler;
inline std::int32_t& LetzterSpieler = Spiel.LetzterSpieler;
inline std::int32_t& DurchgangZahl = Spiel.Zug.DurchgangZahl;
inline std::int32_t& GewaehlteZeile = Spiel.Zug.GewaehlteZeile;

// Puts the whole game, its controls included, back to its program-start
// value (tests use it).
void ZuruecksetzenSpielstand();

// --- names ---
// A non-empty field text makes player n take part under its first 60 bytes;
// an empty one changes nothing.
void UebernehmenName(int n, const std::string& text);
// Renames player n without changing who takes part.
void AendernName(int n, const std::string& text);
// The names of a new game: counts and flags cleared, the four fields taken in
// order; with all four empty, field 1 becomes "Spieler Eins" and is taken
// again. Sets LetzterSpieler.
void UebernehmenSpieler(Feld<std::string, SpielerZahl>& Namensfelder);

// --- scoring from the six face counts (no state, no allocation) ---
// Anzahl[f] = number of dice showing face f.
using TAnzahl = Feld<int, 6>;

TAnzahl ZaehlenAugen(const Feld<std::int32_t, WuerfelZahl>& wuerfel);
std::int32_t PunkteAugen(const TAnzahl& anzahl, int augen);
std::int32_t PunkteGleiche(const TAnzahl& anzahl, int n);
std::int32_t PunktePaare(const TAnzahl& anzahl, int n);
std::int32_t PunkteStrasse(const TAnzahl& anzahl, int slot, int erste, int letzte, int noetig);
std::int32_t PunkteHuette(const TAnzahl& anzahl);
std::int32_t PunkteHaus(const TAnzahl& anzahl);
std::int32_t PunkteSchloss(const TAnzahl& anzahl);
std::int32_t PunkteChance(const TAnzahl& anzahl);
// Points of any bookable slot (1..6, 9..22); 0 for every other slot.
std::int32_t PunkteSlot(const TAnzahl& anzahl, int slot);

// --- scoring into the pad: each writes Spielblock[spieler][slot].Wert only ---
void BewertenAugen(int spieler, int slot);
void BewertenZeile(int spieler, int slot); // slots 9..22; any other slot: no change
void BewertenGleiche(int spieler, int slot, int n);
void BewertenPaare(int spieler, int slot, int n);
void BewertenStrasse(int spieler, int slot, int erste, int letzte, int noetig);
void BewertenHuette(int spieler, int slot);
void BewertenHaus(int spieler, int slot);
void BewertenSchloss(int spieler, int slot);
void BewertenChance(int spieler, int slot);
// Slots 7, 8 and 23 of one player from whatever the other cells hold.
void BerechnenSummen(std::int32_t spieler);
