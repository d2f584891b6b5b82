// The coach, the game record and its analysis in the extras mode, hung on
// the menu "Extras": the record follows every game, "&Berater" opens and
// closes the coach (open again at the next start if it was open at the
// end), "Partie &auswerten" shows the analysis, "Partie &speichern…" writes
// the record. A human who had the coach open during one of his turns is not
// offered to the high score list for that game.
#pragma once

#include "Partie.h"

#include <functional>

class QMenu;
class QSettings;
class TAuswertungsfenster;
class TBeraterfenster;
class TKnobix;
class TPartieakte;

namespace strategie {
class TWertTabelle;
}

// Called once by StartenExtras with the menu "Extras", the settings of the
// extras (may be nullptr: nothing is remembered) and what asks for the
// table of optimal play (loaded or computed; called when the coach or the
// analysis opens while there is none).
void EinrichtenAuswertung(TKnobix& hauptfenster, QMenu& menue, QSettings* einstellungen,
                          std::function<void()> tabelleAnfordern = {});

// The table of optimal play for the coach and the analysis; nullptr while
// it is still being loaded.
void SetzenAuswertungsTabelle(const strategie::TWertTabelle* tabelle);

// The kind of each seat (human or computer level); empty: all human.
void SetzenSitzArten(std::function<strategie::TSpielerArt(int platz)> art);

// Whether player p's total may go to the high score list as far as the
// coach is concerned (false when he had it open during one of his turns);
// the extras' question to the game (SetzenBestenlistenFrage) asks this.
bool BestenlisteOhneBerater(int spieler);

// The parts, nullptr outside the extras mode.
TBeraterfenster* Beraterfenster();
TAuswertungsfenster* Auswertungsfenster();
TPartieakte* Partieakte();
