/*
 * Tracks each player's chance to win through a recorded game. TVerfolger replays the record's
 * bookings up to a given turn, keeping every player's position and caching each end distribution
 * until that player books again. VerfolgenSiegchance walks the decisions in Spielfolge order,
 * advancing the tracker before each one. For every decision it compares the chances after the move
 * made with those after the best move. It also records the chances where the first decision's turn
 * begins and where the record ends.
 */
#include "Siegverlauf.h"

#include "Beratung.h"
#include "Wuerfelmengen.h"

#include <optional>

namespace strategie {

namespace {

bool GleicheWahl(const TWahl& a, const TWahl& b) {
    // Two bookings match by slot and two keeps by kept set; the points are not compared.
    return a.Buchen == b.Buchen && (a.Buchen ? a.Slot == b.Slot : a.Menge == b.Menge);
}

// Where a player stands after a move following throw `wurf`.
TSpielerPosition Nach(const TSpielerPosition& vorher, int wurf, const TWahl& wahl) {
    // A booking advances the state and resets the turn fields; keeping dice leaves state and
    // points and stores the throw number and the kept set.
    if (wahl.Buchen)
        return {NachBuchung(vorher.Zustand, ZeileVonSlot(wahl.Slot), wahl.Punkte),
                vorher.Punkte + wahl.Punkte, 0, -1, false};
    return {vorher.Zustand, vorher.Punkte, wurf, wahl.Menge, true};
}

class TVerfolger {
public:
    TVerfolger(const TPartie& partie, const TSiegTabellen& t)
        : partie_(partie), t_(t), stand_(partie.Spieler.size()),
          verteilung_(partie.Spieler.size()) {}

    // Books the turns of the record before turn `zug`.
    void Bis(std::size_t zug) {
        // gebucht_ only grows, so calls must come with non-decreasing turns; an earlier turn books
        // nothing, and the record's end caps the loop.
        for (; gebucht_ < zug && gebucht_ < partie_.Zuege.size(); ++gebucht_) {
            const TPartieZug& z = partie_.Zuege[gebucht_];
            const std::size_t s = Spieler(z.Platz);
            // Slot 0 books nothing, as in a turn broken off, so the position stays.
            if (z.Slot == 0)
                continue;
            TSpielerPosition& p = stand_[s];
            p.Zustand = NachBuchung(p.Zustand, ZeileVonSlot(z.Slot), z.Punkte);
            p.Punkte += z.Punkte;
            // The position changed, so its cached end distribution no longer holds.
            verteilung_[s].reset();
        }
    }

    const TSpielerPosition& Stand(std::size_t s) const { return stand_[s]; }

    bool Gehalten(const TSpielerPosition& p) const {
        return t_.Werte.Enthaelt(p.Zustand) && t_.Streuung.Enthaelt(p.Zustand);
    }

    // Everyone's chance with player `s` at `p` (the others where they stand);
    // nullopt when a position is not held.
    std::optional<std::vector<double>> Chancen(std::size_t s, const TSpielerPosition& p) {
        std::vector<TVerteilung> v;
        for (std::size_t i = 0; i < stand_.size(); ++i) {
            if (!Gehalten(i == s ? p : stand_[i]))
                return std::nullopt;
            if (i == s) {
                // The distribution for `p` is not cached, since `p` may differ from where player
                // `s` stands.
                v.push_back(Endverteilung(t_, p));
                continue;
            }
            if (!verteilung_[i])
                verteilung_[i] = Endverteilung(t_, stand_[i]);
            v.push_back(*verteilung_[i]);
        }
        std::vector<double> c;
        for (const TSiegchance& x : Siegchancen(v))
            c.push_back(x.Chance);
        return c;
    }

private:
    std::size_t Spieler(int platz) const {
        for (std::size_t i = 0; i < partie_.Spieler.size(); ++i)
            if (partie_.Spieler[i].Platz == platz)
                return i;
        return 0; // a checked record names only its seats
    }

    const TPartie& partie_;
    const TSiegTabellen& t_;
    std::vector<TSpielerPosition> stand_;
    std::vector<std::optional<TVerteilung>> verteilung_; // between turns, while it holds
    std::size_t gebucht_ = 0;
};

} // namespace

TSiegverlauf VerfolgenSiegchance(const TPartie& partie, const TAuswertung& auswertung,
                                 const TSiegTabellen& tabellen) {
    TSiegverlauf v;
    TVerfolger f(partie, tabellen);
    const auto folge = Spielfolge(auswertung);
    if (!folge.empty()) {
        // The bookings before the first decision's turn are made, so Anfang has every player at
        // their standing position.
        f.Bis(auswertung.Spieler[folge[0].first].Entscheidungen[folge[0].second].Zug);
        v.Anfang = f.Chancen(0, f.Stand(0)).value_or(std::vector<double>{});
    }
    for (const auto& [s, i] : folge) {
        const TEntscheidung& e = auswertung.Spieler[s].Entscheidungen[i];
        f.Bis(e.Zug);
        const TSpielerPosition vorher = f.Stand(s);
        const auto gewaehlt =
            e.Offen ? std::nullopt : f.Chancen(s, Nach(vorher, e.Wurf, e.Gewaehlt));
        if (!gewaehlt) {
            ++v.Ausgelassen;
            continue;
        }
        TSiegSchritt schritt{s, i, *gewaehlt, 0};
        if (!GleicheWahl(e.Gewaehlt, e.Beste))
            if (const auto beste = f.Chancen(s, Nach(vorher, e.Wurf, e.Beste)))
                schritt.Kosten = (*beste)[s] - (*gewaehlt)[s];
        v.Schritte.push_back(std::move(schritt));
    }
    // the end: every booking made; a turn broken off stands after its last throw
    f.Bis(partie.Zuege.size());
    std::size_t s = 0;
    TSpielerPosition p = f.Stand(0);
    // A last turn without a booking: its player's seat is looked up and the position gets the
    // throw count and the last kept dice, e.g. three throws give Wurf 3.
    if (!partie.Zuege.empty() && partie.Zuege.back().Slot == 0) {
        const TPartieZug& z = partie.Zuege.back();
        for (s = 0; s < partie.Spieler.size() && partie.Spieler[s].Platz != z.Platz; ++s) {
        }
        p = f.Stand(s);
        p.Wurf = static_cast<int>(z.Wuerfe.size());
        p.Menge = WurfIndex(z.Wuerfe.back().Nachher);
    }
    v.Ende = f.Chancen(s, p).value_or(std::vector<double>{});
    return v;
}

} // namespace strategie
