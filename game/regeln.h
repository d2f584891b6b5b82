// The numbers of the game, each in this one place: players, dice, rows,
// rounds, throws and the bonus; the slots of a player's column; and the one
// numbering of the dice. The course of a game (ablauf), the rules of a turn
// (spielzug), the game record and the strategy engine all take them from here.
#pragma once

#include "Feld.h"

#include <array>

inline constexpr int SpielerZahl = 4; // seats 1..4
inline constexpr int WuerfelZahl = 6;
inline constexpr int AugenZahl = 6; // faces 1..6
inline constexpr int ObenZahl = 6;  // the upper rows, one per face
inline constexpr int UntenZahl = 14;
inline constexpr int ZeilenZahl = ObenZahl + UntenZahl; // the rows a player books
inline constexpr int Durchgaenge = ZeilenZahl;          // one row booked in every round
inline constexpr int WuerfeJeZug = 3;
inline constexpr int BonusGrenze = 84; // points of the upper rows that earn the bonus
inline constexpr int BonusPunkte = 100;

// Slots of a player's column: 1..6 upper rows, 7 upper sum, 8 upper sum with
// bonus, 9..22 lower rows, 23 grand total.
namespace Slot {
inline constexpr int Einsen = 1;
inline constexpr int Zweien = 2;
inline constexpr int Dreien = 3;
inline constexpr int Vieren = 4;
inline constexpr int Fuenfen = 5;
inline constexpr int Sechsen = 6;
inline constexpr int ObenSumme = 7;
inline constexpr int Zwischenstand = 8;
inline constexpr int Paar1 = 9;
inline constexpr int Paar2 = 10;
inline constexpr int Paar3 = 11;
inline constexpr int Drilling = 12;
inline constexpr int Vierling = 13;
inline constexpr int Fuenfling = 14;
inline constexpr int Strasse1 = 15;
inline constexpr int Strasse2 = 16;
inline constexpr int Strasse3 = 17;
inline constexpr int Huette = 18;
inline constexpr int Haus = 19;
inline constexpr int Schloss = 20;
inline constexpr int Chance = 21;
inline constexpr int SuperKnobix = 22;
inline constexpr int Gesamt = 23;
} // namespace Slot

inline constexpr int SlotZahl = 23;

inline constexpr bool IstOben(int slot) {
    return slot >= Slot::Einsen && slot <= Slot::Sechsen;
}
inline constexpr bool IstUnten(int slot) {
    return slot >= Slot::Paar1 && slot <= Slot::SuperKnobix;
}
inline constexpr bool IstBuchbar(int slot) {
    return IstOben(slot) || IstUnten(slot);
}
static_assert(Slot::Sechsen - Slot::Einsen + 1 == ObenZahl);
static_assert(Slot::SuperKnobix - Slot::Paar1 + 1 == UntenZahl);

// The dice are numbered 0..5 in the rules, the game record and the strategy
// engine. The main window's dice (Wuerfel, the buttons w1..w6, TStellung)
// keep the numbers 1..6 of their names; they meet the rest only here.
using TWuerfelAugen = std::array<int, WuerfelZahl>;   // faces 1..6; 0 before the first throw
using TWuerfelMarken = std::array<bool, WuerfelZahl>; // the die is thrown (again)

template <class T> constexpr std::array<T, WuerfelZahl> AusKnoepfen(const Feld<T, WuerfelZahl>& f) {
    return f.daten;
}
template <class T>
constexpr Feld<T, WuerfelZahl> NachKnoepfen(const std::array<T, WuerfelZahl>& a) {
    return Feld<T, WuerfelZahl>{a};
}
// The button (1..6) of die w (0..5), and back.
constexpr int KnopfVon(int wuerfel) {
    return wuerfel + 1;
}
constexpr int WuerfelVon(int knopf) {
    return knopf - 1;
}
