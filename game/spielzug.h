// The rules of a turn and of a game as pure functions: one player's
// position and the moves on it (mark a die, throw, choose a row, book), and
// who is on turn after whom. A move applied to a position gives the next
// position or, in German, why the move is not allowed. No state, no window:
// the running game (ablauf), the check of a game record and the simulation
// all ask these.
#pragma once

#include "Feld.h"
#include "regeln.h"

#include <cstdint>
#include <functional>
#include <string>

// Every die marked: how a turn begins.
constexpr TWuerfelMarken AlleMarkiert() {
    TWuerfelMarken m{};
    m.fill(true);
    return m;
}

// One player's position: his booked rows and, while his turn runs, the
// dice, the dice marked to be thrown next, the throws made and the row
// chosen. Between two turns Wurf is 0 and all dice are marked: the first
// throw of a turn throws all six.
struct TSpielerLage {
    std::uint32_t Gebucht = 0; // bit s set: slot s (1..6, 9..22) is booked
    int ObenSumme = 0;         // points of the booked upper rows
    int Summe = 0;             // points of all booked rows, bonus not included
    int Wurf = 0;              // throws made in this turn, 0..3
    TWuerfelAugen Augen{};     // the dice 0..5; 0 before the first throw of the game
    TWuerfelMarken Markiert = AlleMarkiert();
    int Zeile = 0; // the row chosen, 0 if none

    bool IstGebucht(int slot) const { return (Gebucht >> slot) & 1; }
    friend bool operator==(const TSpielerLage&, const TSpielerLage&) = default;
};

struct TZug {
    enum class TArt : std::uint8_t {
        Markieren, // die Wert (0..5) is marked or unmarked to be thrown
        Werfen,    // the marked dice are thrown
        Waehlen,   // row Wert (a slot) is chosen; another choice replaces it
        Buchen,    // the chosen row is booked with the points of the dice; the turn ends
    };
    TArt Art = TArt::Werfen;
    int Wert = 0;

    static constexpr TZug Markieren(int wuerfel) { return {TArt::Markieren, wuerfel}; }
    static constexpr TZug Werfen() { return {TArt::Werfen, 0}; }
    static constexpr TZug Waehlen(int slot) { return {TArt::Waehlen, slot}; }
    static constexpr TZug Buchen() { return {TArt::Buchen, 0}; }
};

// The faces of a throw: asked once for each die thrown (0..5), in the order
// of the dice. A face outside 1..6 makes the throw fail.
using TWuerfelQuelle = std::function<int(int wuerfel)>;

struct TZugFolge {
    TSpielerLage Lage; // the position after the move; the old one if it is not allowed
    std::string Grund; // empty: the move is allowed
    bool Erlaubt() const { return Grund.empty(); }
};

// Why the move is not allowed ("" when it is). A throw is judged without its
// faces.
std::string Verbot(const TSpielerLage& lage, const TZug& zug);
// The same as a question, without the text.
bool Erlaubt(const TSpielerLage& lage, const TZug& zug);
// The rule of a throw alone, for a player with rows left: after `wurf`
// throws of the turn, with these dice marked.
bool WerfenErlaubt(int wurf, const TWuerfelMarken& markiert);
// The move applied. A throw takes its faces from `quelle`.
TZugFolge Anwenden(const TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle = {});

// The slots a player books, as bits.
constexpr std::uint32_t AlleZeilen() {
    std::uint32_t maske = 0;
    for (int s = 1; s <= SlotZahl; ++s)
        if (IstBuchbar(s))
            maske |= std::uint32_t{1} << s;
    return maske;
}
// All rows booked: the player's game is over.
inline bool AllesGebucht(const TSpielerLage& lage) {
    return (lage.Gebucht & AlleZeilen()) == AlleZeilen();
}
// Another throw may follow in this turn (before the last one).
inline bool WurfUebrig(const TSpielerLage& lage) {
    return lage.Wurf < WuerfeJeZug;
}
// The points the chosen row would bring now, and would bring when booked
// (0 if none is chosen).
int Vorlaeufig(const TSpielerLage& lage);
// The bonus for an upper sum, and the total with the bonus.
inline int Bonus(int obenSumme) {
    return obenSumme >= BonusGrenze ? BonusPunkte : 0;
}
inline int Endstand(const TSpielerLage& lage) {
    return lage.Summe + Bonus(lage.ObenSumme);
}

// --- the order of turns ---
struct TAmZug {
    int Platz = 0;     // seat 1..4
    int Durchgang = 0; // round; past Durchgaenge the game is over
    friend bool operator==(const TAmZug&, const TAmZug&) = default;
};
// Before the first turn: the state from which NaechsterAmZug gives the first.
inline constexpr TAmZug VorDemSpiel{SpielerZahl, 0};
// The next seat taking part in this round, else the first one of the next
// round (seat 1 when none takes part).
TAmZug NaechsterAmZug(const Feld<bool, SpielerZahl>& aktiv, TAmZug jetzt);
inline bool SpielVorbei(TAmZug am) {
    return am.Durchgang > Durchgaenge;
}
// The last turn of the game: the last round and the last seat taking part.
inline bool LetzterZug(TAmZug am, int letzterPlatz) {
    return am.Durchgang >= Durchgaenge && am.Platz == letzterPlatz;
}
