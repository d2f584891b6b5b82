// The coach's advice as data: for the game as the game model reports it,
// every text the coach shows and which of its parts and rows are shown.
// TBeraterfenster shows it; nothing here knows a widget.
#pragma once

#include "Beratung.h"
#include "Partie.h"
#include "Siegberatung.h"
#include "stellung.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TSpielmeldung;

// A line with six dice: keep the coloured ones, throw the grey ones again.
struct TRatWahl {
    strategie::TWuerfelAugen Augen{};
    strategie::TWuerfelMarken Werfen{};
    QString Erwartet, Kosten;
    bool Hervorgehoben = false; // the player's own marking keeps these dice
};

// A row that may be booked now.
struct TRatBuchung {
    QString Name, Punkte, Erwartet, Kosten;
    bool Hervorgehoben = false; // the row chosen on the score pad
};

// One player's chance to win.
struct TRatSieg {
    QString Name;
    QString Chance;     // "Siegchance: 63 %"
    QString Erklaerung; // alone first, tied first, what is assumed
    bool AmZug = false; // the player on turn
};

struct TRatschlag {
    TStellung Stellung;            // the position advised on
    strategie::TBeratung Beratung; // the table's figures
    // The head: the player's name (shortened by the view to fit) and his
    // turn; with no game running only Name, "Keine Partie im Gange".
    QString Name, Zug;
    QStringList Hinweise;         // notes under the head
    std::optional<QString> Jetzt; // the expected final total now

    // After throw 1 or 2: the keeps, best first, and the player's marking.
    bool BehaltenZeigen = false;
    std::optional<QString> BuchenBesser; // booking now is best
    std::vector<TRatWahl> Behalten;
    std::optional<TRatWahl> Markierung; // nothing marked: none

    // After throw 3, or while a row is chosen: every free row, best first.
    bool ZeilenZeigen = false;
    std::vector<TRatBuchung> Zeilen;

    // In a game of two or more players: each player's chance to win, in the
    // order of the seats; while the tables are missing, or do not hold the
    // game, SiegHinweis in their place.
    bool SiegZeigen = false;
    std::vector<TRatSieg> Siegchancen;
    QString SiegHinweis;
    // After a throw, when the move for the most points and the move for the
    // best chance to win differ: which is which.
    std::optional<QString> SiegVergleich;
    strategie::TSiegberatung Siegberatung; // the engine's figures
};

// The advice for the player on turn in `meldung`; `tabelle` nullptr while
// the table is still loaded.
TRatschlag Raten(const TSpielmeldung& meldung, const strategie::TWertTabelle* tabelle);

// Adds the chances to win to Raten's advice `r` for the same `meldung`.
// `tabellen` nullptr while they are missing: then `hinweis` says why (that
// they are computed, how far); `berater` keeps what the others' positions
// give from one call to the next.
void RatenSieg(TRatschlag& r, const TSpielmeldung& meldung,
               const strategie::TSiegTabellen* tabellen, strategie::TSiegberater& berater,
               const QString& hinweis);
// The number of players in the game of `meldung` (0 when none runs).
int SpielendeZahl(const TSpielmeldung& meldung);
