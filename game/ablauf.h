// The course of a game: new game, throws, row choice, passing the turn,
// the end of the game. The controls' state is a plain model (Steuerung);
// what needs a window goes through TSpielfenster.
//
// How the window and the game talk:
// - The window shows Steuerung. An operation works on the game's own copy of
//   the controls and makes it Steuerung when the outermost operation ends
//   (operations call one another), with one SteuerungGeaendert() if anything
//   changed: one refresh of the controls per click. So every request made
//   meanwhile (ZeichnenSpalte, ZeigenWuerfel, SchreibenNamensfeld) finds the
//   window showing Steuerung. One step is shown on its own: at the end of a
//   game the controls are shown disabled before the first congratulation,
//   which appears over them; the best scores follow at the end.
//   SteuerungGeaendert() must not throw.
// - The game owns a die's pressed state. A click on die button i calls
//   UmschaltenWuerfel(i), which toggles Steuerung.WuerfelGedrueckt[i] and runs
//   wClick(); the button does not latch by itself, it shows Steuerung.
//   wClick() also serves a caller that wrote a pressed state into Steuerung
//   itself; it and InvertierenClick() always end with SteuerungGeaendert().
// - Before the first game Steuerung holds the controls as designed (all
//   enabled, none pressed, the designed caption of Naechster, labels empty).
// - Input that does not fit the state does nothing: wuerfelnClick,
//   InvertierenClick, NaechsterClick and UmschaltenWuerfel while their control
//   is disabled in Steuerung; a fourth throw in a turn; WaehlenZeile on a
//   fixed row or on a slot that is not bookable (1..6, 9..22); and every
//   handler of the window before the first game. So a program driving the
//   game (a bot, the computer players) cannot break its course.
// - The end of a game offers every active player's total to the high score
//   list even if writing "Hi_Score.dat" fails for one of them; the first such
//   failure is thrown again once all were offered and the labels are shown.
#pragma once

#include "Feld.h"
#include "bedienung.h"
#include "spiel.h"
#include "stellung.h"

#include <cstdint>
#include <optional>
#include <string>

enum class THintergrund { Weiss, Grau };

// The controls the main window shows (TSteuerung, spiel.h).
inline TSteuerung& Steuerung = Spiel.Steuerung;

// What the game asks of the main window.
class TSpielfenster {
public:
    virtual ~TSpielfenster() = default;
    // Redraw the column of AktuellerSpieler on white or grey.
    virtual void ZeichnenSpalte(THintergrund hintergrund) = 0;
    // Die button i now shows face `augen` (1..6).
    virtual void ZeigenWuerfel(int i, int augen) = 0;
    // Disable the main window and show the congratulation with this text.
    virtual void Gratulieren(const std::string& text) = 0;
    // Steuerung has changed; show it.
    virtual void SteuerungGeaendert() = 0;
    // The name fields Edit1..Edit4 of the main window.
    virtual std::string LesenNamensfeld(int n) = 0;
    virtual void SchreibenNamensfeld(int n, const std::string& text) = 0;
};

// The window the game talks to; nullptr means nobody listens (and the
// name fields read as empty).
void SetzenSpielfenster(TSpielfenster* fenster);
TSpielfenster* Spielfenster();

// Dice: seeded from the clock at every new game unless a fixed seed is set.
// With a fixed seed the generator is seeded with it at once and again at
// every new game, so a game with the same names runs the same; std::nullopt
// goes back to the clock.
void SetzenStartwert(std::optional<std::uint32_t> startwert);
int ZufallsAugen(); // one face 1..6, uniformly

// The congratulation for a player who entered the high score list:
// "Gratuliere " + name + " !", cut to 71 bytes before the ending and to 73
// with it.
std::string Glueckwunsch(const std::string& name);

// --- operations, named after the main window's handlers ---
// (the clicks of a player, NeuesSpiel, wuerfelnClick, UmschaltenWuerfel,
// InvertierenClick, WaehlenZeile and NaechsterClick, in bedienung.h)
void AktivierenNaechster();
void Setzen(int i);
void wClick();
void RuecksetzenAusgabe(THintergrund hintergrund);
void DeaktivierenWuerfel();
void BeendenSpiel();
