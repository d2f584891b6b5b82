// What a player does to the game: the operations behind the main window's
// clicks. Whoever plays beyond the shared screen (the computer players of
// the extras mode) acts through these alone; input that does not fit the
// state does nothing (see ablauf.h).
#pragma once

void NeuesSpiel();
void wuerfelnClick();
void UmschaltenWuerfel(int i); // a click on die button i
void InvertierenClick();
void WaehlenZeile(int slot);
void NaechsterClick();
