#include "Ratschlag.h"

#include "Auswertungszahlen.h"
#include "Spielmodell.h"
#include "Wuerfelmengen.h"
#include "Zeichensatz.h"
#include "zeilen.h"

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

bool ImZug(const TStellung& s) {
    return s.ImZug && s.Spieler >= 1 && s.Spieler <= SpielerZahl;
}

// The head and its notes.
void Kopf(TRatschlag& r, const TSpielmeldung& m, bool tabelleDa) {
    const TStellung& s = r.Stellung;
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
    const int eigene = b.MarkierungGueltig ? strategie::BehalteneMenge(augen, marken) : -1;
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
    if (tabelle)
        r.Beratung = strategie::Beraten(*tabelle, r.Stellung);
    Kopf(r, meldung, tabelle != nullptr);
    if (r.Beratung.Gueltig)
        r.Jetzt = QStringLiteral("Jetzt: %1 Punkte erwartet").arg(Zahl(r.Beratung.Jetzt, 1));
    Behalten(r);
    Buchungen(r);
    return r;
}
