/*
 * Maps rows to their command-line keys and pad captions, and parses a row from a key or a slot
 * number. It fills a turn's inputs (TZugTabelle) for state z, either from a value table or
 * greedily from this turn's points, and lets BerechnenZugTabelle derive the values from them.
 * BesteOption and Optionen then walk the moves that JedeOption yields over those inputs, so the
 * inputs must first be filled for the same z. NachBuchung gives the successor state whose value
 * ZugAusTabelle looks up.
 */
#include "Berater.h"

#include "spiel.h"
#include "zeilen.h"

#include <algorithm>
#include <charconv>

namespace strategie {

namespace {
constexpr const char* Schluessel[ZeilenZahl] = {
    "einsen",   "zweien",    "dreien",        "vieren",       "fuenfen",
    "sechsen",  "einpaar",   "zweipaar",      "dreipaar",     "drilling",
    "vierling", "fuenfling", "unterestrasse", "oberestrasse", "grossestrasse",
    "huette",   "haus",      "schloss",       "chance",       "superknobix"};
} // namespace

const char* ZeilenSchluessel(int j) {
    return Schluessel[j];
}
const char* ZeilenName(int j) {
    return Zeilen[SlotVonZeile(j)].Name;
}

// Keys are tried first. Only then is the text read as a decimal slot number, which must use up the
// whole text: "9" goes on to ZeileVonSlot(9), while "9x" and "" give -1.
int ZeileVonText(std::string_view text) {
    for (int j = 0; j < ZeilenZahl; ++j)
        if (text == Schluessel[j])
            return j;
    int slot = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), slot);
    if (fehler != std::errc() || ende != text.data() + text.size() || text.empty())
        return -1;
    return ZeileVonSlot(slot);
}

// Scans the score of row j in every throw of six dice and succeeds at the first that scores
// exactly p; a j outside the rows is rejected before any indexing.
bool MoeglichePunkte(int j, int p) {
    if (j < 0 || j >= ZeilenZahl)
        return false;
    const TWuerfelmengen& m = Mengen();
    for (int t = 0; t < WurfZahl6; ++t)
        if (m.Punkte[t][j] == p)
            return true;
    return false;
}

// Booking an upper row sets bit j in Oben and adds p to the upper sum, capped at ObenGrenze, so
// all sums past the cap are one state: 80 plus 12 stays at 84. A lower row sets bit j - ObenZahl
// in Unten and leaves the sum alone.
TZustand NachBuchung(const TZustand& z, int j, int p) {
    TZustand n = z;
    if (j < ObenZahl) {
        n.Oben = static_cast<std::uint8_t>(n.Oben | (1u << j));
        n.Summe = static_cast<std::uint8_t>(std::min(ObenGrenze, n.Summe + p));
    } else {
        n.Unten = static_cast<std::uint16_t>(n.Unten | (1u << (j - ObenZahl)));
    }
    return n;
}

// Lower entries take the successor's table value with p 0, because lower points do not change the
// state. Upper entries for c dice showing u + 1 add the points (u + 1) * c to the successor's
// value, because those points move the upper sum. Closed rows get 0, and every open successor must
// be in the table.
void ZugAusTabelle(const TWertTabelle& tabelle, const TZustand& z, TZugTabelle& zug) {
    TZugEingabe1& e = zug.Eingabe;
    e.UntenOffen = z.UntenFrei();
    e.ObenOffen = z.ObenFrei();
    for (int r = 0; r < UntenZahl; ++r)
        e.Unten[r] = (e.UntenOffen >> r) & 1 ? tabelle.Wert(NachBuchung(z, ObenZahl + r, 0)) : 0.0f;
    for (int u = 0; u < ObenZahl; ++u)
        for (int c = 0; c < GrosseGewinne; ++c) {
            const int p = (u + 1) * c;
            e.Oben[u][c] = (e.ObenOffen >> u) & 1
                               ? static_cast<float>(p) + tabelle.Wert(NachBuchung(z, u, p))
                               : 0.0f;
        }
    BerechnenZugTabelle(zug);
}

// Lower entries are 0. Upper entries are the points plus BonusPunkte only when this booking
// carries the sum from below ObenGrenze to at least it: a sum of 70 plus three fives (15) reaches
// 85 and gets the bonus, while a sum already at the cap gets none.
void ZugGierig(const TZustand& z, TZugTabelle& zug) {
    TZugEingabe1& e = zug.Eingabe;
    e.UntenOffen = z.UntenFrei();
    e.ObenOffen = z.ObenFrei();
    for (int r = 0; r < UntenZahl; ++r)
        e.Unten[r] = 0.0f;
    for (int u = 0; u < ObenZahl; ++u)
        for (int c = 0; c < GrosseGewinne; ++c) {
            const int p = (u + 1) * c;
            const bool bonus = z.Summe < ObenGrenze && z.Summe + p >= ObenGrenze;
            e.Oben[u][c] = static_cast<float>(p + (bonus ? BonusPunkte : 0));
        }
    BerechnenZugTabelle(zug);
}

TOption BesteOption(const TZugTabelle& zug, const TZustand& z, int wurf, int t) {
    // in the order of JedeOption bookings come first, so a booking wins ties
    TOption beste;
    // Any option worth more than -1 replaces this start. The strict comparison keeps the first of
    // equal values.
    beste.Wert = -1;
    JedeOption(zug, z, wurf, t, [&](const TOption& o) {
        if (o.Wert > beste.Wert)
            beste = o;
    });
    return beste;
}

std::vector<TOption> Optionen(const TZugTabelle& zug, const TZustand& z, int wurf, int t) {
    std::vector<TOption> liste;
    JedeOption(zug, z, wurf, t, [&](const TOption& o) { liste.push_back(o); });
    // The order is by value, highest first, and among equal values bookings come before keeps;
    // stable_sort keeps JedeOption's order beyond that, so front() is the option that BesteOption
    // picks.
    std::stable_sort(liste.begin(), liste.end(), [](const TOption& a, const TOption& b) {
        if (a.Wert != b.Wert)
            return a.Wert > b.Wert;
        return a.Buchen && !b.Buchen;
    });
    return liste;
}

} // namespace strategie
