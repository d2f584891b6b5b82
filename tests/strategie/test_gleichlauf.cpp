// One game, one set of rules: random games played through the game's own
// turn sequence (its process-wide variables and operations) and replayed
// through the pure moves of the rules agree cell by cell; a move the game
// refuses the rules refuse, and a record holding it is refused with the
// rules' reason.
#include "Mitschrift.h"
#include "spielzug.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace strategie;

namespace {

// A move offered to both: the game's click and the rules' move.
struct TEingabe {
    enum class TArt { Umschalten, Invertieren, Werfen, Waehlen, Naechster } Art;
    int Wert = 0; // the die's button 1..6, or the slot
};

class Gleichlauf : public TMitschrift<::testing::TestWithParam<unsigned>> {
protected:
    Gleichlauf() : TMitschrift(GetParam(), GetParam()) {}
    Feld<TSpielerLage, SpielerZahl> lagen;
    Feld<Feld<int, SlotZahl>, SpielerZahl> gebucht{}; // the points each booking brought
    TAmZug am = VorDemSpiel;
    int abgelehnt = 0; // refused moves whose record was checked

    // The faces the game has just thrown, as the source of the rules' throw.
    static TWuerfelQuelle WieDasSpiel() {
        return [](int w) { return Wuerfel[KnopfVon(w)]; };
    }

    // The rules' move on the position of the player on turn; after the game's
    // throw its faces are the source.
    TZugFolge Regeln(const TEingabe& e) {
        const TSpielerLage& lage = lagen[am.Platz];
        switch (e.Art) {
        case TEingabe::TArt::Umschalten:
            return Anwenden(lage, TZug::Markieren(WuerfelVon(e.Wert)));
        case TEingabe::TArt::Invertieren: {
            TZugFolge f{lage, {}};
            for (int w = 0; w < WuerfelZahl && f.Erlaubt(); ++w)
                f = Anwenden(f.Lage, TZug::Markieren(w));
            return f.Erlaubt() ? f : TZugFolge{lage, f.Grund};
        }
        case TEingabe::TArt::Werfen:
            return Anwenden(lage, TZug::Werfen(), WieDasSpiel());
        case TEingabe::TArt::Waehlen:
            return Anwenden(lage, TZug::Waehlen(e.Wert));
        case TEingabe::TArt::Naechster:
            return Anwenden(lage, TZug::Buchen());
        }
        return {};
    }

    static void Spiel(const TEingabe& e) {
        switch (e.Art) {
        case TEingabe::TArt::Umschalten:
            return UmschaltenWuerfel(e.Wert);
        case TEingabe::TArt::Invertieren:
            return InvertierenClick();
        case TEingabe::TArt::Werfen:
            return wuerfelnClick();
        case TEingabe::TArt::Waehlen:
            return WaehlenZeile(e.Wert);
        case TEingabe::TArt::Naechster:
            return NaechsterClick();
        }
    }

    // The first throw of a turn, which the game makes by itself.
    void ZugBeginnt() {
        am = NaechsterAmZug(SpielerAktiv, am);
        if (SpielVorbei(am))
            return;
        const TZugFolge f = Anwenden(lagen[am.Platz], TZug::Werfen(), WieDasSpiel());
        ASSERT_TRUE(f.Erlaubt()) << f.Grund;
        lagen[am.Platz] = f.Lage;
    }

    void Vergleichen() {
        ASSERT_EQ(AktuellerSpieler, am.Platz);
        ASSERT_EQ(DurchgangZahl, am.Durchgang);
        for (int p = 1; p <= SpielerZahl; ++p) {
            const TSpielerLage& lage = lagen[p];
            const bool amZug = p == am.Platz && !SpielVorbei(am);
            // the pad counts the row chosen as if it were booked
            const bool gewaehlt = amZug && lage.Zeile != 0;
            const TSpielerLage gezeigt = gewaehlt ? Anwenden(lage, TZug::Buchen()).Lage : lage;
            for (int s = 1; s <= SlotZahl; ++s) {
                SCOPED_TRACE("Spieler " + std::to_string(p) + ", Zeile " + std::to_string(s));
                const TBlockFeld& feld = Spielblock[p][s];
                if (!IstBuchbar(s))
                    continue;
                EXPECT_EQ(feld.Belegt, lage.IstGebucht(s));
                if (gewaehlt && s == lage.Zeile)
                    EXPECT_EQ(feld.Wert, Vorlaeufig(lage));
                else
                    EXPECT_EQ(feld.Wert, gebucht[p][s]);
            }
            EXPECT_EQ(Spielblock[p][Slot::Gesamt].Wert, Endstand(gezeigt)) << p;
            EXPECT_EQ(Spielblock[p][Slot::ObenSumme].Wert, gezeigt.ObenSumme) << p;
            if (!amZug)
                continue;
            EXPECT_EQ(WurfZahl, lage.Wurf);
            EXPECT_EQ(Wuerfel, NachKnoepfen(lage.Augen));
            EXPECT_EQ(Steuerung.WuerfelGedrueckt, NachKnoepfen(lage.Markiert));
            EXPECT_EQ(GewaehlteZeile, lage.Zeile);
        }
    }

    // The record so far with the refused move added to its last turn, or
    // false when the move cannot be written down.
    bool MitZug(const TEingabe& e, TPartie& p) {
        TPartieZug& z = p.Zuege.back();
        if (z.Slot != 0)
            return false;
        if (e.Art == TEingabe::TArt::Waehlen && e.Wert != 0) {
            z.Slot = e.Wert;
            return true;
        }
        TWurf w;
        w.Vorher = w.Nachher = z.Wuerfe.back().Nachher;
        if (e.Art == TEingabe::TArt::Umschalten) {
            const auto k = static_cast<std::size_t>(WuerfelVon(e.Wert));
            w.Geworfen[k] = true;
            w.Nachher[k] = w.Nachher[k] % AugenZahl + 1;
        } else if (e.Art != TEingabe::TArt::Werfen) {
            return false;
        }
        z.Wuerfe.push_back(w);
        return true;
    }

    // A refused move: the game changes nothing, and a record holding it is
    // refused with the rules' reason.
    void Abgelehnt(const TEingabe& e, const std::string& grund) {
        TPartie p = aufzeichnung.Partie();
        if (!MitZug(e, p))
            return;
        ++abgelehnt;
        try {
            PruefenPartie(p);
            ADD_FAILURE() << "angenommen: " << grund;
        } catch (const TPartieFehler& f) {
            EXPECT_NE(std::string(f.what()).find(": " + grund), std::string::npos)
                << f.what() << "\nerwartet: " << grund;
        }
    }

    TEingabe Zufallseingabe() {
        switch (Zahl(0, 9)) {
        case 0:
        case 1:
        case 2:
            return {TEingabe::TArt::Umschalten, Zahl(1, WuerfelZahl)};
        case 3:
            return {TEingabe::TArt::Invertieren};
        case 4:
        case 5:
            return {TEingabe::TArt::Werfen};
        case 6:
        case 7:
            return {TEingabe::TArt::Waehlen, Zahl(0, SlotZahl + 1)};
        default:
            return {TEingabe::TArt::Naechster};
        }
    }
};

TEST_P(Gleichlauf, SpielUndRegelnStimmenZelleFuerZelleUeberein) {
    for (int n = 1; n <= SpielerZahl; ++n)
        fenster.Namen[n] = Zahl(0, 2) == 0 ? "" : "Spieler " + std::to_string(n);
    NeuesSpiel();
    ZugBeginnt();
    Vergleichen();

    for (int schritt = 0; !SpielVorbei(am); ++schritt) {
        ASSERT_LT(schritt, 20000);
        const TEingabe e = Zufallseingabe();
        const TZugFolge regeln = Regeln(e);
        const TSpiel vorher = ::Spiel; // the whole game
        Spiel(e);
        // (the row chosen chosen again changes nothing)
        const bool wirkung = regeln.Erlaubt() &&
                             (e.Art == TEingabe::TArt::Werfen || !(regeln.Lage == lagen[am.Platz]));
        ASSERT_EQ(!(::Spiel == vorher), wirkung)
            << "Eingabe " << static_cast<int>(e.Art) << " " << e.Wert << ": " << regeln.Grund;
        if (!regeln.Erlaubt()) {
            Abgelehnt(e, regeln.Grund);
        } else {
            TSpielerLage& lage = lagen[am.Platz];
            if (e.Art == TEingabe::TArt::Naechster)
                gebucht[am.Platz][lage.Zeile] = Vorlaeufig(lage);
            lage = e.Art == TEingabe::TArt::Werfen
                       ? Anwenden(lage, TZug::Werfen(), WieDasSpiel()).Lage
                       : regeln.Lage;
            if (e.Art == TEingabe::TArt::Naechster)
                ZugBeginnt();
        }
        Vergleichen();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(aufzeichnung.Intakt());
    }

    // the record of the game replays through the rules to the same totals
    const TPartie& partie = aufzeichnung.Partie();
    ASSERT_NO_THROW(PruefenPartie(partie));
    EXPECT_TRUE(Beendet(partie));
    for (const TTeilnehmer& t : partie.Spieler) {
        EXPECT_EQ(Endstand(partie, t.Platz), Spielblock[t.Platz][Slot::Gesamt].Wert);
        EXPECT_EQ(Endstand(lagen[t.Platz]), Spielblock[t.Platz][Slot::Gesamt].Wert);
    }
    EXPECT_GT(abgelehnt, 10);
}

INSTANTIATE_TEST_SUITE_P(Zufallspartien, Gleichlauf, ::testing::Range(1u, 7u));

} // namespace
