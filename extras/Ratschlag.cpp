/*
 * Turns the table's figures for the position on turn into the texts and flags of a TRatschlag.
 * Raten calls strategie::Beraten only when a table is given. It then fills the head, the expected
 * total now, the keeps after throw 1 or 2, and the rows after throw 3 or while a row is chosen.
 * RatenSieg is called afterwards on the same advice: it reads r.Beratung for the coach's move by
 * points, so Raten must run first. Numbers are formatted through Zahl and Kosten, and no-break
 * spaces keep percent signs and row names in one piece.
 */
#include "Ratschlag.h"

#include "Auswertungszahlen.h"
#include "Spielmodell.h"
#include "Wuerfelmengen.h"
#include "Zeichensatz.h"
#include "zeilen.h"

#include <algorithm>

namespace {

QString ZeilenText(int slot) {
    return ZuQString(Zeilen[slot].Name);
}

strategie::TWuerfelAugen AugenAus(const TStellung& s) {
    return s.WuerfelAugen();
}

strategie::TWuerfelMarken MarkenAus(const TStellung& s) {
    return s.WuerfelMarken();
}

// A game counts as running only while someone is on turn and his seat lies within 1..SpielerZahl.
// Kopf's name lookup and SpielendeZahl depend on that range.
bool ImZug(const TStellung& s) {
    return s.ImZug && s.Spieler >= 1 && s.Spieler <= SpielerZahl;
}

// The head and its notes.
void Kopf(TRatschlag& r, const TSpielmeldung& m, bool tabelleDa) {
    const TStellung& s = r.Stellung;
    // With no game running only the name is set, and no notes follow.
    if (!ImZug(s)) {
        r.Name = QStringLiteral("Keine Partie im Gange");
        return;
    }
    r.Name = ZuQString(m.Spieler[s.Spieler].Name);
    r.Zug = QStringLiteral(" \u2013 Durchgang %1, Wurf %2").arg(s.Durchgang).arg(s.Wurf);
    const strategie::TSpielerArt art = m.Arten[s.Spieler];
    if (art != strategie::TSpielerArt::Mensch)
        r.Hinweise << QStringLiteral("Ein %1 spielt. So sieht die Tabelle seine Lage:")
                          .arg(QString::fromStdString(strategie::ArtName(art)));
    // A missing table is reported first. With a table present, advice that is not valid means the
    // position is not in it.
    if (!tabelleDa)
        r.Hinweise << QStringLiteral("Die Strategietabelle wird noch geladen \u2026");
    else if (!r.Beratung.Gueltig)
        r.Hinweise << QStringLiteral("Diese Lage kennt die Strategietabelle nicht.");
}

// The keeps after throw 1 or 2, and the player's own marking.
void Behalten(TRatschlag& r) {
    const strategie::TBeratung& b = r.Beratung;
    r.BehaltenZeigen = b.Gueltig && (b.Wurf == 1 || b.Wurf == 2) && !b.Behalten.empty();
    if (!r.BehaltenZeigen)
        return;
    const strategie::TWuerfelAugen augen = AugenAus(r.Stellung);
    const strategie::TWuerfelMarken marken = MarkenAus(r.Stellung);
    if (b.BuchenBesser && !b.Zeilen.empty()) {
        const strategie::TZeilenWahl& z = b.Zeilen.front();
        r.BuchenBesser =
            QStringLiteral("Am besten jetzt \u201e%1\u201c buchen (%2 Punkte): %3 erwartet.")
                .arg(ZeilenText(z.Slot))
                .arg(z.Punkte)
                .arg(Zahl(z.Erwartet, 1));
    }
    // eigene is -1 when the marking is not valid. A keep line is highlighted where its Menge
    // equals eigene, the set that the player's own marked dice keep.
    const int eigene = b.MarkierungGueltig ? strategie::BehalteneMenge(augen, marken) : -1;
    // At most BeratungBehalten keeps are listed. Each cost is the drop from the best expectation
    // Jetzt: Jetzt 180.4 and a keep expecting 176.9 give a cost of 3.5.
    for (std::size_t i = 0; i < b.Behalten.size() && i < strategie::BeratungBehalten; ++i) {
        const strategie::TBehaltenWahl& w = b.Behalten[i];
        r.Behalten.push_back({augen, w.Werfen, Zahl(w.Erwartet, 1), Kosten(b.Jetzt - w.Erwartet, 1),
                              w.Menge == eigene});
    }
    if (b.MarkierungGueltig)
        r.Markierung =
            TRatWahl{augen, marken, Zahl(b.Markierung, 1), Kosten(b.MarkierungKosten, 1), false};
}

// Every free row after throw 3 or while a row is chosen.
void Buchungen(TRatschlag& r) {
    const strategie::TBeratung& b = r.Beratung;
    // Rows show after the last throw (WuerfeJeZug) or while GewaehlteZeile is set. The chosen row
    // is highlighted by matching its slot.
    r.ZeilenZeigen =
        b.Gueltig && !b.Zeilen.empty() && (b.Wurf == strategie::WuerfeJeZug || b.GewaehlteZeile);
    if (!r.ZeilenZeigen)
        return;
    for (const strategie::TZeilenWahl& w : b.Zeilen)
        r.Zeilen.push_back({ZeilenText(w.Slot), QString::number(w.Punkte), Zahl(w.Erwartet, 1),
                            Kosten(b.Jetzt - w.Erwartet, 1), w.Slot == b.GewaehlteZeile});
}

} // namespace

TRatschlag Raten(const TSpielmeldung& meldung, const strategie::TWertTabelle* tabelle) {
    TRatschlag r;
    r.Stellung = meldung.Stellung;
    // Without a table Beratung keeps its default value, and Kopf notes that the table is still
    // loading.
    if (tabelle)
        r.Beratung = strategie::Beraten(*tabelle, r.Stellung);
    Kopf(r, meldung, tabelle != nullptr);
    if (r.Beratung.Gueltig)
        r.Jetzt = QStringLiteral("Jetzt: %1 Punkte erwartet").arg(Zahl(r.Beratung.Jetzt, 1));
    Behalten(r);
    Buchungen(r);
    return r;
}

// --- the chance to win ---

namespace {

// (the sign never parted from its number at a break of the line)
QString Prozent(double chance, int stellen = 0) {
    // With stellen 0, 0.634 gives "63 %", the sign joined to the number by a no-break space.
    return Zahl(chance * 100, stellen) + QStringLiteral("\u00a0%");
}

// A chance as the list shows it: whole percent, but never 0 or 100 % for a
// game not yet decided.
QString Chancentext(double chance) {
    // Rounding alone would show 0.003 as "0 %" and 0.996 as "100 %", so those undecided cases get
    // wording instead. An exact 0 or 1 still shows as 0 % or 100 %.
    const double prozent = chance * 100;
    if (chance > 0 && prozent < 0.5)
        return QStringLiteral("unter 1\u00a0%");
    if (chance < 1 && prozent >= 99.5)
        return QStringLiteral("\u00fcber 99\u00a0%");
    return Prozent(chance);
}

// Two chances side by side, with a decimal where whole percent would show
// them equal.
std::pair<QString, QString> Chancenpaar(double a, double b) {
    // One decimal is shown only when both round to the same whole percent: 0.412 and 0.408 both
    // round to 41, so they show as 41.2 % and 40.8 %.
    const int stellen = qRound(a * 100) == qRound(b * 100) ? 1 : 0;
    return {Prozent(a, stellen), Prozent(b, stellen)};
}

// A move in words: „Dreien“ buchen (9 Punkte), 5 5 behalten; a row's name
// is never broken across lines (no-break spaces, a word joiner after a
// hyphen).
QString Zugtext(const strategie::TOption& o) {
    if (o.Buchen)
        return QStringLiteral("\u201e%1\u201c buchen (%2\u00a0Punkte)")
            .arg(ZeilenText(strategie::SlotVonZeile(o.Zeile))
                     .replace(QLatin1Char(' '), QChar(0xA0))
                     .replace(QLatin1Char('-'), QStringLiteral("-\u2060")))
            .arg(o.Punkte);
    // Anzahl gives the count of each face in the kept set. Faces are listed from AugenZahl down,
    // so two fives and a two give "5 5 2 behalten", and an empty set gives "alle neu werfen".
    const strategie::TAugen& anzahl =
        strategie::Mengen().Anzahl[static_cast<std::size_t>(o.Behalten)];
    QStringList augen;
    for (int f = strategie::AugenZahl; f >= 1; --f)
        for (int n = 0; n < anzahl[static_cast<std::size_t>(f - 1)]; ++n)
            augen << QString::number(f);
    return augen.isEmpty() ? QStringLiteral("alle neu werfen")
                           : augen.join(QLatin1Char(' ')) + QStringLiteral(" behalten");
}

// The coach's best move by expected points, in the engine's terms.
std::optional<strategie::TOption> PunkteZug(const strategie::TBeratung& b) {
    strategie::TOption o;
    // There is no move before the first throw or without valid advice.
    if (!b.Gueltig || b.Wurf < 1)
        return std::nullopt;
    // Booking is chosen when the table prefers it or when there is no keep to choose; the best row
    // is the first in Zeilen.
    if (b.BuchenBesser || b.Behalten.empty()) {
        if (b.Zeilen.empty())
            return std::nullopt;
        o.Buchen = true;
        o.Zeile = strategie::ZeileVonSlot(b.Zeilen.front().Slot);
        o.Punkte = b.Zeilen.front().Punkte;
    } else {
        o.Behalten = b.Behalten.front().Menge;
    }
    return o;
}

// The player on turn includes his throw.
strategie::TSpielerPosition Position(const TStellung& s) {
    // The player on turn is built from the position itself, so his current throw counts. A
    // negative t, or Wurf below 1, leaves Wurf 0 and Menge -1; otherwise Wurf is capped at
    // WuerfeJeZug.
    strategie::TSpielerPosition p{strategie::ZustandAus(s), s.Punkte, 0, -1, false};
    const int t = s.Wurf >= 1 ? strategie::WurfAus(s) : -1;
    if (t >= 0) {
        p.Wurf = std::min(s.Wurf, strategie::WuerfeJeZug);
        p.Menge = t;
    }
    return p;
}

QString Erklaerung(const strategie::TSiegchance& c) {
    QString text = QStringLiteral("Allein vorn: %1").arg(Prozent(c.Allein, 1));
    if (c.Geteilt > 0)
        text += QStringLiteral("\nGleichauf vorn: %1 (der Sieg z\u00e4hlt geteilt)")
                    .arg(Prozent(c.Geteilt, 1));
    return text + QStringLiteral("\nAngenommen: ab jetzt spielt jeder auf seine meisten Punkte.");
}

void Vergleich(TRatschlag& r) {
    const strategie::TSiegberatung& b = r.Siegberatung;
    // The comparison is written only when the engine compared the two moves and found them
    // different.
    if (!b.Vergleich || !b.Verschieden)
        return;
    const auto [sieg, punkte] = Chancenpaar(b.SiegChance, b.PunkteChance);
    r.SiegVergleich = QStringLiteral("F\u00fcr die meisten Punkte: %1\nF\u00fcr die beste "
                                     "Siegchance (%2 statt %3): %4")
                          .arg(Zugtext(b.Punkte), sieg, punkte, Zugtext(b.Sieg));
}

} // namespace

int SpielendeZahl(const TSpielmeldung& meldung) {
    if (!ImZug(meldung.Stellung))
        return 0;
    return static_cast<int>(std::count_if(meldung.Spieler.begin(), meldung.Spieler.end(),
                                          [](const TSpielerStellung& s) { return s.Aktiv; }));
}

void RatenSieg(TRatschlag& r, const TSpielmeldung& meldung,
               const strategie::TSiegTabellen* tabellen, strategie::TSiegberater& berater,
               const QString& hinweis) {
    // Chances are shown only with at least two active players in a running game.
    r.SiegZeigen = SpielendeZahl(meldung) >= 2;
    if (!r.SiegZeigen)
        return;
    if (!tabellen) {
        r.SiegHinweis =
            hinweis.isEmpty() ? QStringLiteral("Die Tabelle der Siegchancen fehlt noch.") : hinweis;
        return;
    }
    const TStellung& s = meldung.Stellung;
    std::vector<strategie::TSpielerPosition> positionen;
    std::vector<int> plaetze;
    std::size_t amZug = 0;
    // Only active seats become positions. plaetze keeps each one's seat number so that Chancen[k]
    // can be matched back to its name. amZug is the index of the player on turn among them, not
    // his seat.
    for (int i = 1; i <= SpielerZahl; ++i) {
        if (!meldung.Spieler[i].Aktiv)
            continue;
        if (i == s.Spieler)
            amZug = positionen.size();
        positionen.push_back(i == s.Spieler ? Position(s)
                                            : strategie::PositionAus(meldung.Spieler[i]));
        plaetze.push_back(i);
    }
    const std::optional<strategie::TOption> punkte = PunkteZug(r.Beratung);
    // The coach's move by points is passed as a pointer, or nullptr when there is none.
    r.Siegberatung = berater.Beraten(*tabellen, positionen, amZug, punkte ? &*punkte : nullptr);
    if (!r.Siegberatung.Gueltig) {
        r.SiegHinweis = QStringLiteral("Diese Lage kennt die Tabelle der Siegchancen nicht.");
        return;
    }
    for (std::size_t k = 0; k < plaetze.size(); ++k) {
        const strategie::TSiegchance& c = r.Siegberatung.Chancen[k];
        r.Siegchancen.push_back({ZuQString(meldung.Spieler[plaetze[k]].Name),
                                 QStringLiteral("Siegchance: ") + Chancentext(c.Chance),
                                 Erklaerung(c), k == amZug});
    }
    Vergleich(r);
}
