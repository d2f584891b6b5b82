/*
 * Judges and applies one player's moves and picks the next seat. GrundZug turns a position and a
 * move into a refusal code. Erlaubt, Verbot and Anwenden all go through it, so the yes/no answer
 * and the message come from one check. Text builds German wording only when a message is wanted.
 * Anwenden works on a copy of the position and returns the old one unchanged whenever it refuses.
 */
#include "spielzug.h"

#include "spiel.h"

#include <algorithm>

namespace {

std::string Zahl(int n) {
    return std::to_string(n);
}

// Why a move is refused, as a code; its German text only when it is.
enum class TGrund : std::uint8_t {
    Keiner,
    AllesGebucht,
    KeinWuerfel,
    ErsterWurfAlle,
    WuerfelFest,
    KeineWuerfeMehr,
    NichtsMarkiert,
    VorDemWurf,
    KeineZeile,
    SchonGebucht,
    NichtsGewaehlt,
    UnbekannterZug,
};

TGrund GrundWerfen(int wurf, const TWuerfelMarken& markiert) {
    if (wurf >= WuerfeJeZug)
        return TGrund::KeineWuerfeMehr;
    // einer means at least one die is marked, alle means every die is marked. Example: at wurf 0
    // with die 2 unmarked the result is ErsterWurfAlle, while at wurf 1 the same marks are
    // allowed.
    bool einer = false, alle = true;
    for (bool m : markiert) {
        einer = einer || m;
        alle = alle && m;
    }
    if (wurf == 0 && !alle)
        return TGrund::ErsterWurfAlle;
    return einer ? TGrund::Keiner : TGrund::NichtsMarkiert;
}

TGrund GrundZug(const TSpielerLage& lage, const TZug& zug) {
    // A finished player is refused every move before its kind is even looked at.
    if (AllesGebucht(lage))
        return TGrund::AllesGebucht;
    switch (zug.Art) {
    case TZug::TArt::Markieren:
        // Checked before any other rule, since Anwenden indexes Markiert with this value.
        if (zug.Wert < 0 || zug.Wert >= WuerfelZahl)
            return TGrund::KeinWuerfel;
        // Before the first throw all dice must stay marked, so toggling one is refused.
        if (lage.Wurf == 0)
            return TGrund::ErsterWurfAlle;
        return lage.Wurf >= WuerfeJeZug ? TGrund::WuerfelFest : TGrund::Keiner;
    case TZug::TArt::Werfen:
        return GrundWerfen(lage.Wurf, lage.Markiert);
    case TZug::TArt::Waehlen:
        if (lage.Wurf == 0)
            return TGrund::VorDemWurf;
        if (!IstBuchbar(zug.Wert))
            return TGrund::KeineZeile;
        return lage.IstGebucht(zug.Wert) ? TGrund::SchonGebucht : TGrund::Keiner;
    case TZug::TArt::Buchen:
        // No throw check is needed here. Zeile is set only by Waehlen, which needs Wurf above 0,
        // and both Werfen and Buchen reset it to 0.
        return lage.Zeile == 0 ? TGrund::NichtsGewaehlt : TGrund::Keiner;
    }
    // Reached only for an Art value outside the four cases.
    return TGrund::UnbekannterZug;
}

std::string Text(TGrund grund, const TZug& zug) {
    const std::string wert = Zahl(zug.Wert);
    switch (grund) {
    case TGrund::Keiner:
        return {};
    case TGrund::AllesGebucht:
        return "alle Zeilen sind gebucht; das Spiel ist zu Ende.";
    case TGrund::KeinWuerfel:
        return "Würfel " + Zahl(KnopfVon(zug.Wert)) + " gibt es nicht (1 bis " + Zahl(WuerfelZahl) +
               ").";
    case TGrund::ErsterWurfAlle:
        return "der erste Wurf eines Zuges wirft alle sechs Würfel.";
    case TGrund::WuerfelFest:
        return "nach " + Zahl(WuerfeJeZug) + " Würfen liegen die Würfel fest.";
    case TGrund::KeineWuerfeMehr:
        return "ein Zug hat höchstens " + Zahl(WuerfeJeZug) + " Würfe.";
    case TGrund::NichtsMarkiert:
        return "kein Würfel geworfen.";
    case TGrund::VorDemWurf:
        return "vor dem ersten Wurf wird keine Zeile gewählt.";
    case TGrund::KeineZeile:
        return wert + " ist keine Zeile, die man buchen kann (1 - 6, 9 - 22).";
    case TGrund::SchonGebucht:
        return "die Zeile " + wert + " ist schon gebucht.";
    case TGrund::NichtsGewaehlt:
        return "es ist keine Zeile gewählt.";
    case TGrund::UnbekannterZug:
        break;
    }
    // Reached from UnbekannterZug and from any code outside the enum.
    return "unbekannter Zug.";
}

TAnzahl Zaehlen(const TWuerfelAugen& augen) {
    return ZaehlenAugen(NachKnoepfen(augen));
}

} // namespace

bool Erlaubt(const TSpielerLage& lage, const TZug& zug) {
    return GrundZug(lage, zug) == TGrund::Keiner;
}

bool WerfenErlaubt(int wurf, const TWuerfelMarken& markiert) {
    return GrundWerfen(wurf, markiert) == TGrund::Keiner;
}

std::string Verbot(const TSpielerLage& lage, const TZug& zug) {
    return Text(GrundZug(lage, zug), zug);
}

TZugFolge Anwenden(const TSpielerLage& lage, const TZug& zug, const TWuerfelQuelle& quelle) {
    // Starts from a copy of the old position with an empty reason, and every refusal returns this
    // copy as it is.
    TZugFolge f{lage, {}};
    if (const TGrund grund = GrundZug(lage, zug); grund != TGrund::Keiner) {
        f.Grund = Text(grund, zug);
        return f;
    }
    TSpielerLage& neu = f.Lage;
    switch (zug.Art) {
    case TZug::TArt::Markieren: {
        const auto k = static_cast<std::size_t>(zug.Wert);
        neu.Markiert[k] = !neu.Markiert[k];
        break;
    }
    case TZug::TArt::Werfen:
        for (int w = 0; w < WuerfelZahl; ++w) {
            const auto k = static_cast<std::size_t>(w);
            if (!neu.Markiert[k])
                continue;
            // An empty source gives 0, which fails the check below, so a throw without a source is
            // refused.
            const int augen = quelle ? quelle(w) : 0;
            if (augen < 1 || augen > AugenZahl) {
                // Dice already set by this throw are undone by restoring the whole position, not
                // just this die.
                f.Lage = lage;
                f.Grund = "Würfel " + Zahl(KnopfVon(w)) + " zeigt " + Zahl(augen) +
                          " statt 1 bis " + Zahl(AugenZahl) + " Augen.";
                return f;
            }
            neu.Augen[k] = augen;
            neu.Markiert[k] = false;
        }
        ++neu.Wurf;
        // A row chosen before this throw is dropped, because its points came from the old dice.
        neu.Zeile = 0;
        break;
    case TZug::TArt::Waehlen:
        neu.Zeile = zug.Wert;
        break;
    case TZug::TArt::Buchen:
        // Vorlaeufig reads the old position, whose Zeile equals neu.Zeile here, so both sums are
        // added before Zeile is cleared.
        neu.Summe += Vorlaeufig(lage);
        if (IstOben(neu.Zeile))
            neu.ObenSumme += Vorlaeufig(lage);
        neu.Gebucht |= std::uint32_t{1} << neu.Zeile;
        neu.Zeile = 0;
        // Returns to the between-turns state, so the next turn's first throw must throw all dice.
        neu.Wurf = 0;
        neu.Markiert = AlleMarkiert();
        break;
    }
    return f;
}

int Vorlaeufig(const TSpielerLage& lage) {
    return lage.Zeile == 0 ? 0 : PunkteSlot(Zaehlen(lage.Augen), lage.Zeile);
}

TAmZug NaechsterAmZug(const Feld<bool, SpielerZahl>& aktiv, TAmZug jetzt) {
    // Seats are numbered from 1. A negative Platz counts as 0, so the search then starts at seat
    // 1.
    for (int p = std::max(jetzt.Platz, 0) + 1; p <= SpielerZahl; ++p)
        if (aktiv[p])
            return {p, jetzt.Durchgang};
    // No active seat follows in this round, so the turn wraps to the next round. Example: with
    // seats 1 and 3 active, jetzt {3, 5} gives {1, 6}. VorDemSpiel {SpielerZahl, 0} skips the
    // first loop and gives the first active seat of round 1.
    TAmZug naechster{1, jetzt.Durchgang + 1};
    for (int p = 1; p <= SpielerZahl; ++p) {
        if (aktiv[p]) {
            naechster.Platz = p;
            break;
        }
    }
    return naechster;
}
