/*
 * Replays a recorded game through the game's own operations on a separate game (AbseitsSpielen),
 * with a window that only supplies the record's names, and keeps a step for each decision. The
 * dice are forced: the throw callback returns the face the record says the next throw gives, so
 * every throw reproduces the record. After each throw the resulting faces are compared with the
 * record, and a mismatch throws TPartieFehler. A turn of three throws that is booked yields steps
 * with Wurf 1, 2 and 3.
 */
#include "Nachspiel.h"

#include "Zeichensatz.h"
#include "bedienung.h"

#include <QString>

namespace {

// The window of the game played aside: it gives the record's names and
// draws nothing.
class TNamensgeber : public TSpielfenster {
public:
    // Names are kept by seat; entries with a seat outside 1..SpielerZahl are ignored, and their
    // seats keep an empty name.
    explicit TNamensgeber(const strategie::TPartie& partie) {
        for (const strategie::TTeilnehmer& t : partie.Spieler)
            if (t.Platz >= 1 && t.Platz <= SpielerZahl)
                namen_[t.Platz] = ZuAnsi(QString::fromStdString(t.Name));
    }
    void ZeichnenSpalte(THintergrund) override {}
    void ZeigenWuerfel(int, int) override {}
    void Gratulieren(const std::string&) override {}
    void SteuerungGeaendert() override {}
    // The replayed game reads its name fields here, so it shows the record's players; writes to
    // them are dropped.
    std::string LesenNamensfeld(int n) override { return namen_[n]; }
    void SchreibenNamensfeld(int, const std::string&) override {}

private:
    Feld<std::string, SpielerZahl> namen_;
};

} // namespace

std::vector<TNachspielSchritt> Nachspielen(const strategie::TPartie& partie) {
    strategie::PruefenPartie(partie);
    std::vector<TNachspielSchritt> schritte;
    TNamensgeber namen(partie);
    // the faces the next throw gives (die 0..5)
    strategie::TWuerfelAugen ziel{1, 1, 1, 1, 1, 1};
    // Sets the faces for the first throw of turn z before NeuesSpiel or NaechsterClick makes that
    // throw; past the last turn, ziel is left unchanged.
    const auto ersterWurf = [&](std::size_t z) {
        if (z < partie.Zuege.size())
            ziel = partie.Zuege[z].Wuerfe.front().Nachher;
    };
    // Called before the next action, so the picture and position hold the player's marked dice or
    // chosen row as he left them.
    const auto merken = [&](std::size_t z, int wurf, bool offen) {
        schritte.push_back({AktuellesSpielbild(), AktuelleStellung(), z, wurf, offen});
    };
    AbseitsSpielen(
        namen, [&](int knopf) { return ziel[static_cast<std::size_t>(WuerfelVon(knopf))]; },
        [&] {
            ersterWurf(0);
            NeuesSpiel(); // and the first throw of the first turn
            // Each turn's first throw has already been made by NeuesSpiel or NaechsterClick, so
            // only the throws from index 1 on are replayed below.
            for (std::size_t z = 0; z < partie.Zuege.size(); ++z) {
                const strategie::TPartieZug& zug = partie.Zuege[z];
                for (std::size_t k = 1; k < zug.Wuerfe.size(); ++k) {
                    const strategie::TWurf& naechster = zug.Wuerfe[k];
                    // Toggles exactly the dice the record says were thrown again, so the step kept
                    // next shows those marks.
                    for (int w = 0; w < WuerfelZahl; ++w)
                        if (naechster.Geworfen[static_cast<std::size_t>(w)])
                            UmschaltenWuerfel(KnopfVon(w));
                    merken(z, static_cast<int>(k), false);
                    ziel = naechster.Nachher;
                    wuerfelnClick();
                    if (AktuelleStellung().WuerfelAugen() != ziel)
                        throw strategie::TPartieFehler(
                            "Die Partie l\u00e4sst sich nicht nachspielen.");
                }
                const int letzter = static_cast<int>(zug.Wuerfe.size());
                // Slot 0 means the turn was never booked and the record ends after this throw: the
                // step is kept as open, and replay stops.
                if (zug.Slot == 0) {
                    merken(z, letzter, true);
                    break;
                }
                WaehlenZeile(zug.Slot);
                merken(z, letzter, false);
                ersterWurf(z + 1);
                NaechsterClick(); // and the first throw of the next turn
            }
            // Only a finished game gets a final step, with Zug equal to the number of turns and
            // Wurf 0.
            if (strategie::Beendet(partie))
                merken(partie.Zuege.size(), 0, false);
        });
    return schritte;
}
