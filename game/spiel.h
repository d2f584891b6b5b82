// The data of one game (names, dice, score pad, turn counters) and the
// scoring of every row. No window code lives here.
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

// --- process-wide game state, zero/false/empty at program start ---
extern Feld<std::string, SpielerZahl> SpielerNamen; // Windows-1252, at most 60 bytes
extern std::uint8_t SpielerAnzahl;
extern Feld<bool, SpielerZahl> SpielerAktiv;
extern Feld<std::int32_t, WuerfelZahl> Wuerfel;
extern Feld<TSpalte, SpielerZahl> Spielblock;
extern std::int32_t WurfZahl;
extern std::int32_t AktuellerSpieler;
extern std::int32_t LetzterSpieler;
extern std::int32_t DurchgangZahl;
extern std::int32_t GewaehlteZeile;

// Puts every variable above back to its program-start value (tests use it).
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
