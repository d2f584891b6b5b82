// What the main window shows of a game, as a value: the running game's, or
// a past position's that a game played aside (a record played again) had.
#pragma once

#include "ablauf.h"

#include <functional>

// What the main window shows of a game: every column of the score pad with
// its background, the dice, the controls and the names. The window draws it
// with the same code whether it is the running game's or a past position's.
struct TSpielbild {
    Feld<TSpalte, SpielerZahl> Block;
    Feld<bool, SpielerZahl> Weiss{}; // the column stands on white (the player on turn)
    int Spieler = 0;                 // AktuellerSpieler
    int Zeile = 0;                   // GewaehlteZeile, blue in the column of Spieler
    Feld<std::int32_t, WuerfelZahl> Wuerfel{};
    TSteuerung Steuerung;
    Feld<std::string, SpielerZahl> Namen; // the name fields, Windows-1252
    friend bool operator==(const TSpielbild&, const TSpielbild&) = default;
};

// The running game as the window shows it, the names from the window's fields
// (empty without a window). Only between operations.
TSpielbild AktuellesSpielbild();

// Runs `lauf` on a game of its own, which the game's operations play as
// always: before it the running game (its state and controls, the dice's
// generator, the count of games, its window, its observer and its question
// who enters the high score list) is put aside, and after it, also when
// `lauf` throws, it is back exactly as it was. Meanwhile the game talks to
// `fenster` (it gives the names), nobody observes and nobody enters the high
// score list, and each die thrown shows what `wuerfel` gives for its button
// (1..6). Not from inside an operation.
void AbseitsSpielen(TSpielfenster& fenster, const std::function<int(int knopf)>& wuerfel,
                    const std::function<void()>& lauf);
