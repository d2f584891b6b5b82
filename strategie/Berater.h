// Advice for one situation of a turn: the value of every booking and of
// every choice of dice to keep, from a table of values (optimal play) or
// from the points of this turn alone (the greedy one-turn strategy).
#pragma once

#include "Tabelle.h"
#include "Zug.h"

#include <string>
#include <string_view>
#include <vector>

namespace strategie {

// The ASCII key of row j (0..19) on the command line ("einsen", "zweipaar" ...).
const char* ZeilenSchluessel(int j);
// The caption of row j as the score pad shows it (Windows-1252).
const char* ZeilenName(int j);
// Row from its key or its slot number ("1".."6", "9".."22"); -1 if neither.
int ZeileVonText(std::string_view text);
// True when row j can score p points with some throw.
bool MoeglichePunkte(int j, int p);

// The inputs of a turn: booking values after it from the table (all
// successors must be in it) or, greedy, just the points of the row plus the
// bonus when it is reached by this booking.
void ZugAusTabelle(const TWertTabelle& tabelle, const TZustand& z, TZugTabelle& zug);
void ZugGierig(const TZustand& z, TZugTabelle& zug);

struct TOption {
    bool Buchen = false;
    int Zeile = -1;    // the row booked (Buchen)
    int Punkte = 0;    // its points
    int Behalten = -1; // multiset index of the dice kept (not Buchen); fewer than six
    double Wert = 0;   // expected points from here to the end of the game, this turn's included
};

// Calls f(option) for every move after throw `wurf`: each free row booked,
// then (before the third throw) each part of the throw kept.
template <class F>
void JedeOption(const TZugTabelle& zug, const TZustand& z, int wurf, int t, F&& f) {
    const TWuerfelmengen& m = Mengen();
    for (int j = 0; j < ZeilenZahl; ++j) {
        if (!z.Frei(j))
            continue;
        TOption o;
        o.Buchen = true;
        o.Zeile = j;
        o.Punkte = m.Punkte[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)];
        o.Wert = zug.BuchungsWert(j, t);
        f(o);
    }
    if (wurf >= WuerfeJeZug)
        return;
    const float* vorher = wurf == 1 ? zug.Vor2 : zug.Vor3;
    for (int i = m.TeileAnfang[static_cast<std::size_t>(t)];
         i < m.TeileAnfang[static_cast<std::size_t>(t) + 1]; ++i) {
        TOption o;
        o.Behalten = m.Teile[static_cast<std::size_t>(i)];
        o.Wert = vorher[o.Behalten];
        f(o);
    }
}

// The best move after throw `wurf` (1..3) with throw t (multiset index of six
// dice) in state z; a booking wins ties.
TOption BesteOption(const TZugTabelle& zug, const TZustand& z, int wurf, int t);
// Every move, best first.
std::vector<TOption> Optionen(const TZugTabelle& zug, const TZustand& z, int wurf, int t);

// The state after booking row j with p points.
TZustand NachBuchung(const TZustand& z, int j, int p);

} // namespace strategie
