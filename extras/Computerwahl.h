// Who plays each of the four seats and at which pace the computers play:
// the choice of the dialog "Computerspieler", kept for the next start in
// the extras mode in the settings file (QSettings, organisation and
// application "knobix": $XDG_CONFIG_HOME/knobix/knobix.conf).
#pragma once

#include "Feld.h"
#include "Spielerart.h"
#include "stellung.h"

#include <QString>

enum class TTempo { Langsam, Normal, Schnell };

struct TComputerwahl {
    Feld<strategie::TSpielerArt, SpielerZahl> Sitze{}; // all Mensch
    TTempo Tempo = TTempo::Normal;
    friend bool operator==(const TComputerwahl&, const TComputerwahl&) = default;
};

// The names of strategie::SpielerArten as QString:
// "Mensch", "Computer leicht" ...: the dialog's caption.
QString SitzName(strategie::TSpielerArt art);
// "Comp. leicht" ...: the name a computer seat gets in its name field, short
// enough to show in full there (empty for Mensch).
QString SitzFeldname(strategie::TSpielerArt art);
// The figures of a level: "im Mittel 323 Punkte"; of Sieger its mean total
// against Stark and the share of those games it wins; empty for Mensch.
QString SitzMittel(strategie::TSpielerArt art);
// "langsam", "normal", "schnell".
QString TempoName(TTempo tempo);
// Milliseconds between two visible steps of a computer's turn.
int Schrittzeit(TTempo tempo);

// The choice stored last; all seats Mensch and pace normal when there is none
// (or what is stored cannot be read).
TComputerwahl LadenComputerwahl();
void SpeichernComputerwahl(const TComputerwahl& wahl);
