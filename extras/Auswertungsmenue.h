// The coach, the game record and its analysis in the extras mode, hung on
// the menu "Extras": the record follows every game, "&Berater" opens and
// closes the coach (open again at the next start if it was open at the
// end), "Partie &auswerten" shows the analysis, "Partie &speichern…" writes
// the record, "Partie &nachspielen…" reviews a record file decision by
// decision (the analysis window reviews the game just played). All of them
// follow the game through the game model.
#pragma once

#include <functional>

class QMenu;
class QSettings;
class TAuswertungsfenster;
class QString;
class TBeraterfenster;
class TNachspielfenster;
class TPartieakte;
class TSpielmodell;
class TSpieltisch;

namespace strategie {
class TWertTabelle;
struct TStreuung;
} // namespace strategie

// Called once by StartenExtras with the game model, the main window (the
// parent of the windows), the menu "Extras", the settings of the extras (may
// be nullptr: nothing is remembered) and what asks for the table of optimal
// play (loaded or computed; called when the coach or the analysis opens
// while there is none).
// `siegAnfordern` asks for the tables of the chance to win (the table of
// optimal play and the spread, Streuung.h), called through
// SiegtabellenBrauchen.
void EinrichtenAuswertung(TSpielmodell& modell, TSpieltisch& hauptfenster, QMenu& menue,
                          QSettings* einstellungen, std::function<void()> tabelleAnfordern = {},
                          std::function<void()> siegAnfordern = {});

// The table of optimal play for the coach and the analysis; nullptr while
// it is still being loaded.
void SetzenAuswertungsTabelle(const strategie::TWertTabelle* tabelle);

// The spread of the points to come for the chance to win in the coach and
// the analysis (with the table of optimal play); nullptr while it is missing.
void SetzenSiegTabelle(const strategie::TStreuung* streuung);
// While it is missing: what the coach and the analysis say in place of the
// chances (that it is being computed and how far, or why there is none);
// empty when there is nothing to say.
void SetzenSiegHinweis(const QString& text);
// A window would show a chance to win (a game of two or more players) and
// the tables are missing: they are asked for (once; nothing when they are
// there or on their way).
void SiegtabellenBrauchen();

// The parts, nullptr outside the extras mode.
TBeraterfenster* Beraterfenster();
TAuswertungsfenster* Auswertungsfenster();
TPartieakte* Partieakte();
TNachspielfenster* Nachspielfenster();

// Opens the record file in review; a file refused is told in a message box
// and the running game goes on (false then).
bool NachspielenDatei(const QString& pfad);
