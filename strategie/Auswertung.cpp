/*
 * Evaluates a recorded game against a value table, one player at a time. AuswertenPartie gives
 * each player a TSpielerLauf and feeds it that player's turns in record order. Turns are skipped,
 * though their bookings still advance the state and points, until the table first holds the
 * player's state. From then on every throw yields a decision: luck is the change in expectation
 * caused by the throw, and cost is the best option's value minus the value of the move made. The
 * remaining functions turn these results into move texts, the costliest decisions, a rounded
 * balance sheet and an interleaved replay order.
 */
#include "Auswertung.h"

#include "Berater.h"
#include "Beratung.h"
#include "spiel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace strategie {

// The thresholds are checked from the highest down, so a cost that passes several of them gets the
// worst verdict, and a cost below SchwelleUngenau, including the best move's 0, is Gut.
TUrteil Beurteilen(double kosten) {
    if (kosten >= SchwelleGrob)
        return TUrteil::Grob;
    if (kosten >= SchwelleFehler)
        return TUrteil::Fehler;
    if (kosten >= SchwelleUngenau)
        return TUrteil::Ungenau;
    return TUrteil::Gut;
}

const char* UrteilText(TUrteil urteil) {
    switch (urteil) {
    case TUrteil::Gut:
        return "";
    case TUrteil::Ungenau:
        return "ungenau";
    case TUrteil::Fehler:
        return "Fehler";
    case TUrteil::Grob:
        return "grober Fehler";
    }
    // This is reached only for a value outside the enumerators.
    return "";
}

// A kept set lists its faces in ascending order, each as often as it is kept, for example "3 5 5
// behalten, …", and the number thrown anew is the dice count minus the set's size.
std::string WahlText(const TWahl& wahl) {
    if (wahl.Buchen)
        return "„" + Utf8AusWindows1252(ZeilenName(ZeileVonSlot(wahl.Slot))) + "“ buchen (" +
               std::to_string(wahl.Punkte) + (wahl.Punkte == 1 ? " Punkt)" : " Punkte)");
    const TWuerfelmengen& m = Mengen();
    const auto k = static_cast<std::size_t>(wahl.Menge);
    const int neu = WuerfelZahl - m.Groesse[k];
    if (neu == WuerfelZahl)
        return "alle 6 Würfel neu werfen";
    std::string s;
    for (int f = 0; f < AugenZahl; ++f)
        for (int c = 0; c < m.Anzahl[k][static_cast<std::size_t>(f)]; ++c)
            s.append(s.empty() ? "" : " ").append(std::to_string(f + 1));
    return s + " behalten, " + std::to_string(neu) + " Würfel neu werfen";
}

namespace {

// The expected total is the points booked so far plus the table's value of booking row j after
// throw t.
TWahl Buchung(const TZugTabelle& zug, int j, int t, double punkte) {
    TWahl w;
    w.Buchen = true;
    w.Slot = SlotVonZeile(j);
    w.Punkte = Mengen().Punkte[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)];
    w.Erwartet = punkte + zug.BuchungsWert(j, t);
    return w;
}

// Throw 1 reads its value from Vor2 and any other throw reads it from Vor3.
TWahl Behalten(const TZugTabelle& zug, int wurf, int k, const TWuerfelAugen& augen, double punkte) {
    TWahl w;
    w.Menge = k;
    w.Werfen = MarkenFuer(augen, k);
    w.Erwartet = punkte + (wurf == 1 ? zug.Vor2 : zug.Vor3)[k];
    return w;
}

// One player's turns in the record, analysed from the first one the table holds.
class TSpielerLauf {
public:
    TSpielerLauf(const TWertTabelle& tabelle, TSpielerAuswertung& a) : tabelle_(tabelle), a_(a) {}

    // ZugAusTabelle refills tafel_ for the current state before any throw of the turn is judged.
    // Once Ausgewertet is set, every later turn is analysed.
    void Zug(const TPartieZug& zug, std::size_t nummer) {
        if (!a_.Ausgewertet && !Beginnen()) {
            ++a_.Uebersprungen;
            if (zug.Slot != 0)
                Buchen(ZeileVonSlot(zug.Slot), zug.Punkte);
            return;
        }
        ZugAusTabelle(tabelle_, z_, tafel_);
        for (std::size_t w = 0; w < zug.Wuerfe.size(); ++w) {
            TEntscheidung e;
            e.Zug = nummer;
            e.Durchgang = zug.Durchgang;
            e.Wurf = static_cast<int>(w) + 1;
            e.Augen = zug.Wuerfe[w].Nachher;
            // the decision: the next throw's dice, else the booking (if made)
            const TWurf* naechster = w + 1 < zug.Wuerfe.size() ? &zug.Wuerfe[w + 1] : nullptr;
            // The last throw is decided by the turn's booking slot, or by 0 when the turn ended
            // without one, which marks the decision as open.
            Entscheiden(e, naechster, naechster ? 0 : zug.Slot);
            a_.Entscheidungen.push_back(e);
        }
        // The booking is applied only after every throw has been judged, so all of the turn's
        // decisions are valued in the state before the booking.
        if (zug.Slot != 0)
            Buchen(ZeileVonSlot(zug.Slot), zug.Punkte);
    }

    void Abschliessen() {
        // a player without a held turn counts from where he stands
        if (!a_.Ausgewertet)
            Beginnen();
        // A player who was never analysed keeps an Endstand of 0.
        a_.Fertig = z_.Ende();
        a_.Endstand = a_.Ausgewertet ? erwartet_ : 0;
    }

private:
    // At the table's root state with the root's points, the stored start value is used. Anywhere
    // else the start is the booked points plus the table's value of the state. If the table lacks
    // the state, this returns false and changes nothing.
    bool Beginnen() {
        if (!tabelle_.Enthaelt(z_))
            return false;
        const TWurzel& w = tabelle_.Wurzel();
        erwartet_ = z_ == w.Zustand && punkte_ == w.Punkte ? tabelle_.StartWert()
                                                           : punkte_ + tabelle_.Wert(z_);
        a_.Start = erwartet_;
        a_.Ausgewertet = true;
        return true;
    }

    // The luck of the throw to e.Augen and the cost of what followed it:
    // the dice thrown in `naechster`, or booking `slot` (0: not decided yet).
    void Entscheiden(TEntscheidung& e, const TWurf* naechster, int slot) {
        const int t = WurfIndex(e.Augen);
        const TOption beste = BesteOption(tafel_, z_, e.Wurf, t);
        e.Beste = beste.Buchen ? Buchung(tafel_, beste.Zeile, t, punkte_)
                               : Behalten(tafel_, e.Wurf, beste.Behalten, e.Augen, punkte_);
        // Luck is the best expected total reachable after the throw minus the expectation held
        // before it.
        e.Glueck = e.Beste.Erwartet - erwartet_;
        a_.Glueck += e.Glueck;
        double wert = 0; // the move made, as the engine values it
        if (naechster) {
            const int k = BehalteneMenge(e.Augen, naechster->Geworfen);
            e.Gewaehlt = Behalten(tafel_, e.Wurf, k, e.Augen, punkte_);
            wert = (e.Wurf == 1 ? tafel_.Vor2 : tafel_.Vor3)[k];
        } else if (slot != 0) {
            e.Gewaehlt = Buchung(tafel_, ZeileVonSlot(slot), t, punkte_);
            wert = tafel_.BuchungsWert(ZeileVonSlot(slot), t);
        } else {
            e.Offen = true;
            // An open decision gets no cost or verdict and is not counted in Fehler or Anzahl. The
            // expectation simply moves to the best option.
            e.Erwartet = erwartet_ = e.Beste.Erwartet;
            return;
        }
        // the same float values on both sides: the best move costs exactly 0
        e.Kosten = beste.Wert - wert;
        e.Urteil = Beurteilen(e.Kosten);
        e.Erwartet = erwartet_ = e.Gewaehlt.Erwartet;
        // Fehler sums every cost and Anzahl counts verdicts, so Entschieden equals the number of
        // decisions that received a cost.
        a_.Fehler += e.Kosten;
        ++a_.Anzahl[static_cast<std::size_t>(e.Urteil)];
    }

    void Buchen(int j, int punkte) {
        z_ = NachBuchung(z_, j, punkte);
        punkte_ += punkte;
    }

    const TWertTabelle& tabelle_;
    TSpielerAuswertung& a_;
    TZustand z_;
    int punkte_ = 0;      // booked, bonus not included
    double erwartet_ = 0; // expected final total where the player stands
    TZugTabelle tafel_{};
};

} // namespace

// A cost is visible once it rounds to at least one unit of the last shown decimal. If Stellen were
// 2, a cost of 0.004 would become 0.4, round to 0 and stay hidden, while 0.01 would show.
bool Sichtbar(double kosten) {
    return std::round(kosten * std::pow(10.0, Stellen)) >= 1;
}

// The indices are sorted by descending cost, stably, so equal costs keep record order. The loop
// stops at three entries or at the first invisible cost, because every cost after it is no larger.
std::vector<std::size_t> Teuerste(const std::vector<TEntscheidung>& e) {
    std::vector<std::size_t> i(e.size());
    std::iota(i.begin(), i.end(), std::size_t{0});
    std::stable_sort(i.begin(), i.end(),
                     [&](std::size_t a, std::size_t b) { return e[a].Kosten > e[b].Kosten; });
    std::vector<std::size_t> ergebnis;
    for (std::size_t k : i) {
        if (ergebnis.size() == 3 || !Sichtbar(e[k].Kosten))
            break;
        ergebnis.push_back(k);
    }
    return ergebnis;
}

// Start, Fehler and Endstand are rounded to whole units first, and Glueck is derived from them, so
// the printed equation balances exactly. For example, Start 1000, Fehler 30 and Endstand 980 give
// Glueck 10.
TGleichung Gleichung(const TSpielerAuswertung& s) {
    const double schritt = std::pow(10.0, Stellen);
    TGleichung g;
    g.Start = std::llround(s.Start * schritt);
    g.Fehler = std::llround(s.Fehler * schritt);
    g.Endstand = std::llround(s.Endstand * schritt);
    g.Glueck = g.Endstand - g.Start + g.Fehler;
    return g;
}

TAuswertung AuswertenPartie(const TPartie& partie, const TWertTabelle& tabelle) {
    PruefenPartie(partie);
    TAuswertung a;
    for (const TTeilnehmer& t : partie.Spieler) {
        TSpielerAuswertung s;
        s.Spieler = t;
        // one turn's tables take 7 KB: on the heap
        auto lauf = std::make_unique<TSpielerLauf>(tabelle, s);
        // k is the turn's index in the whole record, not in this player's own turns.
        for (std::size_t k = 0; k < partie.Zuege.size(); ++k)
            if (partie.Zuege[k].Platz == t.Platz)
                lauf->Zug(partie.Zuege[k], k);
        lauf->Abschliessen();
        s.Teuerste = Teuerste(s.Entscheidungen);
        a.Spieler.push_back(std::move(s));
    }
    return a;
}

int Entschieden(const TSpielerAuswertung& spieler) {
    return std::accumulate(spieler.Anzahl.begin(), spieler.Anzahl.end(), 0);
}

// This is the mean cost over the decisions that got a verdict, and 0 when there are none.
double MittlererVerlust(const TSpielerAuswertung& spieler) {
    const int n = Entschieden(spieler);
    return n == 0 ? 0.0 : spieler.Fehler / n;
}

// The pairs are built player by player and then stable-sorted on Zug alone. Throws of one turn
// therefore keep their order, and the players' turns interleave as recorded.
std::vector<std::pair<std::size_t, std::size_t>> Spielfolge(const TAuswertung& a) {
    std::vector<std::pair<std::size_t, std::size_t>> folge;
    for (std::size_t s = 0; s < a.Spieler.size(); ++s)
        for (std::size_t e = 0; e < a.Spieler[s].Entscheidungen.size(); ++e)
            folge.emplace_back(s, e);
    // a player's decisions are in order already: by turn, then by throw
    std::stable_sort(folge.begin(), folge.end(), [&](const auto& x, const auto& y) {
        const TEntscheidung& ex = a.Spieler[x.first].Entscheidungen[x.second];
        const TEntscheidung& ey = a.Spieler[y.first].Entscheidungen[y.second];
        return ex.Zug < ey.Zug;
    });
    return folge;
}

// This is the compact form. A kept set becomes its faces as adjacent digits, such as "behalten
// 355", and an empty set becomes "alle neu".
std::string WahlKurz(const TWahl& wahl) {
    if (wahl.Buchen) {
        std::string name = Utf8AusWindows1252(ZeilenName(ZeileVonSlot(wahl.Slot)));
        // "Hütte (2 + 3)": the row's note in brackets is left out
        if (const std::size_t klammer = name.find(" ("); klammer != std::string::npos)
            name.resize(klammer);
        return name + " " + std::to_string(wahl.Punkte);
    }
    const TWuerfelmengen& m = Mengen();
    const auto k = static_cast<std::size_t>(wahl.Menge);
    if (m.Groesse[k] == 0)
        return "alle neu";
    std::string s = "behalten ";
    for (int f = 0; f < AugenZahl; ++f)
        s.append(static_cast<std::size_t>(m.Anzahl[k][static_cast<std::size_t>(f)]),
                 static_cast<char>('1' + f));
    return s;
}

// This is empty for a player who was never analysed. Otherwise it holds the start expectation
// followed by the expectation after each decision, one entry more than Entscheidungen.
std::vector<double> Verlauf(const TSpielerAuswertung& spieler) {
    std::vector<double> v;
    if (!spieler.Ausgewertet)
        return v;
    v.push_back(spieler.Start);
    for (const TEntscheidung& e : spieler.Entscheidungen)
        v.push_back(e.Erwartet);
    return v;
}

} // namespace strategie
