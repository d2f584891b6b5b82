// Who plays each of the four seats and at which pace the computers play:
// the choice of the dialog "Computerspieler", kept for the next start in
// the extras mode in the settings file (QSettings, organisation and
// application "knobix": $XDG_CONFIG_HOME/knobix/knobix.conf).
#pragma once

#include "Feld.h"
#include "stellung.h"

#include <QString>

enum class TSitz { Mensch, Leicht, Mittel, Stark };
enum class TTempo { Langsam, Normal, Schnell };

struct TComputerwahl {
    Feld<TSitz, SpielerZahl> Sitze{}; // all Mensch
    TTempo Tempo = TTempo::Normal;
    friend bool operator==(const TComputerwahl&, const TComputerwahl&) = default;
};

// "Mensch", "Computer leicht", "Computer mittel", "Computer stark": the
// dialog's caption and the name a computer seat gets in its name field.
QString SitzName(TSitz sitz);
// The mean total of a level: "im Mittel 323 Punkte"; empty for Mensch.
QString SitzMittel(TSitz sitz);
// "langsam", "normal", "schnell".
QString TempoName(TTempo tempo);
// Milliseconds between two visible steps of a computer's turn.
int Schrittzeit(TTempo tempo);
// Mittel and Stark play by the strategy table.
inline bool BrauchtTabelle(TSitz sitz) {
    return sitz == TSitz::Mittel || sitz == TSitz::Stark;
}

// The choice stored last; all seats Mensch and pace normal when there is none
// (or what is stored cannot be read).
TComputerwahl LadenComputerwahl();
void SpeichernComputerwahl(const TComputerwahl& wahl);
