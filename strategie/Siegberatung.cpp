/*
 * Gives win advice for a position of several players. Beraten returns each player's chance of
 * winning. When a move chosen by points is passed in mid-turn, Vergleichen also sets that move
 * against Sieger's choice and scores both. TGemerkt remembers the last question, each player's end
 * distribution and Sieger's tables for the turn, so repeating a question or throwing again costs
 * little. All of it is dropped when the tables themselves change.
 */
#include "Siegberatung.h"

#include <algorithm>

namespace strategie {

namespace {

// Compares every field that a cached distribution or question depends on; any difference makes the
// cache stale.
bool Gleich(const TSpielerPosition& a, const TSpielerPosition& b) {
    return a.Zustand == b.Zustand && a.Punkte == b.Punkte && a.Wurf == b.Wurf &&
           a.Menge == b.Menge && a.Behalten == b.Behalten;
}

bool Gleich(const std::vector<TSpielerPosition>& a, const std::vector<TSpielerPosition>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const TSpielerPosition& x, const TSpielerPosition& y) { return Gleich(x, y); });
}

// Sieger's worth of a move after throw `wurf` (as WaehlenSieger weighs it).
double Wert(const TSiegerZug& zug, int wurf, const TOption& o) {
    // A booking's worth is looked up by row and points. Keeping dice is looked up by the kept set,
    // in the table for throw 2 after throw 1, else in the table for throw 3.
    if (o.Buchen)
        return zug.Buchung[static_cast<std::size_t>(o.Zeile)][static_cast<std::size_t>(o.Punkte)];
    return (wurf == 1 ? zug.Vor2 : zug.Vor3)[static_cast<std::size_t>(o.Behalten)];
}

// A worth of Sieger's as a chance (it carries a trace of the expected total
// to break ties).
double AlsChance(double wert) {
    // Clamping keeps the tie-breaking trace from pushing a chance below 0 or above 1.
    return std::clamp(wert, 0.0, 1.0);
}

} // namespace

bool GleicherZug(const TOption& a, const TOption& b) {
    // Two bookings count as the same move when they use the same row, whatever their points. Two
    // keeps count as the same when they keep the same set.
    return a.Buchen == b.Buchen && (a.Buchen ? a.Zeile == b.Zeile : a.Behalten == b.Behalten);
}

struct TSiegberater::TGemerkt {
    const TWertTabelle* Werte = nullptr;
    const TStreuung* Streuung = nullptr;

    // the last question
    bool Beantwortet = false;
    std::vector<TSpielerPosition> Spieler;
    std::size_t AmZug = 0;
    std::optional<TOption> Punkte;

    // each player's distribution at his last position
    struct TVerteilt {
        TSpielerPosition Position;
        TVerteilung Verteilung;
    };
    std::vector<std::optional<TVerteilt>> Verteilungen;

    // Sieger's tables of the turn, for the player at Zug.Zustand and
    // Zug.Punkte against the others at SiegerAndere
    bool SiegerDa = false;
    std::vector<TSpielerPosition> SiegerAndere;
    TSiegerZug Zug;
};

TSiegberater::TSiegberater() : gemerkt_(std::make_unique<TGemerkt>()) {}
TSiegberater::~TSiegberater() = default;

bool TSiegberater::Gehalten(const TSiegTabellen& t, const TSpielerPosition& p) const {
    return t.Werte.Enthaelt(p.Zustand) && t.Streuung.Enthaelt(p.Zustand);
}

const TVerteilung& TSiegberater::Verteilung(const TSiegTabellen& t, std::size_t i,
                                            const TSpielerPosition& p) {
    auto& v = gemerkt_->Verteilungen;
    if (v.size() <= i)
        v.resize(i + 1);
    // Each player's distribution is computed again only when that player's position differs from
    // the one cached at index i.
    if (!v[i] || !Gleich(v[i]->Position, p))
        v[i] = TGemerkt::TVerteilt{p, Endverteilung(t, p)};
    return v[i]->Verteilung;
}

const TSiegberatung& TSiegberater::Beraten(const TSiegTabellen& t,
                                           const std::vector<TSpielerPosition>& spieler,
                                           std::size_t amZug, const TOption* punkte) {
    TGemerkt& g = *gemerkt_;
    // The tables are recognised by address. When either one changes, everything remembered came
    // from the old tables and is reset.
    if (g.Werte != &t.Werte || g.Streuung != &t.Streuung) {
        g = TGemerkt{};
        g.Werte = &t.Werte;
        g.Streuung = &t.Streuung;
    }
    // The two questions match when neither has a points move, or when both have one and they are
    // the same move by GleicherZug.
    const bool gleichePunkte =
        punkte ? g.Punkte && GleicherZug(*g.Punkte, *punkte) : !g.Punkte.has_value();
    if (g.Beantwortet && g.AmZug == amZug && gleichePunkte && Gleich(g.Spieler, spieler))
        return rat_;
    g.Beantwortet = true;
    g.Spieler = spieler;
    g.AmZug = amZug;
    g.Punkte = punkte ? std::optional<TOption>(*punkte) : std::nullopt;

    rat_ = {};
    // When any position lies outside the tables, the cleared advice is returned as it stands.
    if (!std::all_of(spieler.begin(), spieler.end(),
                     [&](const TSpielerPosition& p) { return Gehalten(t, p); }))
        return rat_;
    std::vector<TVerteilung> verteilungen;
    for (std::size_t i = 0; i < spieler.size(); ++i)
        verteilungen.push_back(Verteilung(t, i, spieler[i]));
    rat_.Chancen = Siegchancen(verteilungen);
    rat_.Gueltig = true;
    const TSpielerPosition& p = spieler[amZug];
    // The comparison runs only mid-turn: the throw is in 1..WuerfeJeZug, nothing is kept yet, and
    // Menge is a valid set index.
    if (punkte && p.Wurf >= 1 && p.Wurf <= WuerfeJeZug && !p.Behalten && p.Menge >= 0 &&
        p.Menge < WurfZahl6)
        Vergleichen(t, spieler, amZug, *punkte);
    return rat_;
}

void TSiegberater::Vergleichen(const TSiegTabellen& t, const std::vector<TSpielerPosition>& spieler,
                               std::size_t amZug, const TOption& punkte) {
    TGemerkt& g = *gemerkt_;
    const TSpielerPosition& p = spieler[amZug];
    std::vector<TSpielerPosition> andere;
    for (std::size_t i = 0; i < spieler.size(); ++i)
        if (i != amZug)
            andere.push_back({spieler[i].Zustand, spieler[i].Punkte, 0, -1, false});
    // Sieger's tables depend only on the mover's state and points and on the others' standing. So
    // later throws of the same turn reuse them.
    if (!g.SiegerDa || !(g.Zug.Zustand == p.Zustand) || g.Zug.Punkte != p.Punkte ||
        !Gleich(g.SiegerAndere, andere)) {
        BerechnenSiegerZug(t, p.Zustand, p.Punkte, AndereVerteilungen(t, andere), g.Zug);
        g.SiegerAndere = andere;
        g.SiegerDa = true;
    }
    rat_.Vergleich = true;
    rat_.Punkte = punkte;
    rat_.Sieg = WaehlenSieger(g.Zug, p.Wurf, p.Menge);
    rat_.PunkteChance = AlsChance(Wert(g.Zug, p.Wurf, punkte));
    rat_.SiegChance = AlsChance(rat_.Sieg.Wert);
    // A difference is reported only when the moves differ and Sieger's chance leads by at least
    // SiegVorsprung.
    rat_.Verschieden =
        !GleicherZug(punkte, rat_.Sieg) && rat_.SiegChance - rat_.PunkteChance >= SiegVorsprung;
}

} // namespace strategie
