/*
 * Gathers the game core's observer callbacks for one operation into a list of steps and publishes
 * them, together with the fresh position and columns, in one signal once the game reports the
 * operation finished. Along the way it keeps flags per seat: human or computer, coach seen on
 * turn, moves taken back, and whether the seat may still enter the high score list, which the game
 * reads through the installed question. After each report it keeps a bounded stack of game states
 * to which a human's moves can be returned. Nachspielen replays a stored record on a side game and
 * captures each decision's picture and position.
 */
#include "Spielmodell.h"

#include "Zeichensatz.h"
#include "bedienung.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <memory>

// stand_ is filled from the game at once, so Stand() is meaningful before the first operation; the
// high score question reads stand_, which is why the destructor removes it first.
TSpielmodell::TSpielmodell(QObject* eltern) : QObject(eltern) {
    stand_.Stellung = AktuelleStellung();
    stand_.Spieler = AlleSpieler();
    SetzenBeobachter(this);
    SetzenBestenlistenFrage([this](int spieler) {
        return spieler >= 1 && spieler <= SpielerZahl && stand_.Bestenliste[spieler];
    });
}

TSpielmodell::~TSpielmodell() {
    SetzenBestenlistenFrage({});
    SetzenBeobachter(nullptr);
}

// Opening the coach while a human is already on turn counts at once, through the current position.
void TSpielmodell::SetzenBeraterOffen(bool offen) {
    beraterOffen_ = offen;
    if (offen)
        Beobachten(stand_.Stellung);
}

// A human on turn with the coach open leaves the high score list.
void TSpielmodell::Beobachten(const TStellung& s) {
    // Ignored: a closed coach, no player on turn, a seat outside 1..SpielerZahl, a position of
    // another game than the one in stand_, or a computer seat.
    if (!beraterOffen_ || !s.ImZug || s.Spieler < 1 || s.Spieler > SpielerZahl ||
        s.Partie != stand_.Stellung.Partie ||
        stand_.Arten[s.Spieler] != strategie::TSpielerArt::Mensch)
        return;
    stand_.Beraten[s.Spieler] = true;
    stand_.Bestenliste[s.Spieler] = false;
}

// --- what the game tells ---

void TSpielmodell::SpielBegonnen(const TStellung& stellung) {
    stand_.Stellung.Partie = stellung.Partie;
    const auto spieler = AlleSpieler();
    for (int p = 1; p <= SpielerZahl; ++p) {
        // Without an ArtFrage every seat is human; an inactive seat never enters the list,
        // whatever its kind.
        stand_.Arten[p] = artFrage_ ? artFrage_(p) : strategie::TSpielerArt::Mensch;
        stand_.Beraten[p] = false;
        stand_.Zurueckgenommen[p] = 0;
        stand_.Bestenliste[p] =
            spieler[p].Aktiv && stand_.Arten[p] == strategie::TSpielerArt::Mensch;
    }
    // Only Partie is taken over here, so that a Beobachten later in this same operation already
    // compares against the new game; the rest of stand_ follows in Melden.
    schritte_.push_back({TSpielschritt::TArt::Begonnen, stellung});
}

void TSpielmodell::WurfBeginnt(const TStellung& vorher) {
    schritte_.push_back({TSpielschritt::TArt::WurfBeginnt, vorher});
}

void TSpielmodell::WurfGemacht(const TStellung& nachher) {
    schritte_.push_back({TSpielschritt::TArt::WurfGemacht, nachher});
    // the turn of a player began with this throw
    Beobachten(nachher);
}

void TSpielmodell::ZeileGebucht(const TStellung& vorher, int slot, int punkte) {
    schritte_.push_back({TSpielschritt::TArt::Gebucht, vorher, slot, punkte});
}

void TSpielmodell::SpielBeendet() {
    schritte_.push_back({TSpielschritt::TArt::Beendet, AktuelleStellung()});
}

// Whoever had a move taken back leaves the high score list.
void TSpielmodell::Zurueckgenommen(const TStellung& jetzt, bool buchung) {
    // The step is recorded for any position, the counter and the list flag only for seats
    // 1..SpielerZahl.
    schritte_.push_back({TSpielschritt::TArt::Zurueckgenommen, jetzt, 0, 0, buchung});
    if (jetzt.Spieler < 1 || jetzt.Spieler > SpielerZahl)
        return;
    ++stand_.Zurueckgenommen[jetzt.Spieler];
    stand_.Bestenliste[jetzt.Spieler] = false;
}

void TSpielmodell::VorgangBeendet() {
    Melden();
}

void TSpielmodell::Melden() {
    // The moved-from vector is cleared to leave it empty for the next operation's steps.
    stand_.Schritte = std::move(schritte_);
    schritte_.clear();
    // The position before this operation, which Merken needs to recognise a mark or a row chosen.
    const TStellung vorher = stand_.Stellung;
    stand_.Stellung = AktuelleStellung();
    stand_.Spieler = AlleSpieler();
    Merken(vorher);
    // letzter_ is renewed only after Merken, so Merken pushes the state from before this
    // operation.
    letzter_ = SichernSpielstand();
    stand_.ZuruecknehmenMoeglich =
        !zurueck_.empty() && stand_.Stellung.ImZug && Mensch(stand_.Stellung.Spieler);
    // The position after the operation is checked too, so a human on turn is flagged even when
    // this operation made no throw.
    Beobachten(stand_.Stellung);
    // the game's operation ends here: nothing may be thrown into it
    try {
        emit Geaendert(stand_);
    } catch (const std::exception& e) {
        qWarning("Spielmodell: %s", e.what());
    } catch (...) {
        qWarning("Spielmodell: unbekannter Fehler");
    }
}

void TSpielmodell::Auffrischen() {
    // a game changed from outside: nothing before it can be taken back
    zurueck_.clear();
    // Together with the cleared stack, letzter_ goes back to a default state, so nothing of the
    // old game can be pushed by the next Merken.
    letzter_ = TSpielstand();
    Melden();
}

bool TSpielmodell::Mensch(int spieler) const {
    return spieler >= 1 && spieler <= SpielerZahl &&
           stand_.Arten[spieler] == strategie::TSpielerArt::Mensch;
}

void TSpielmodell::Merken(const TStellung& vorher) {
    using TArt = TSpielschritt::TArt;
    // The restore runs through the observer and Melden; the stack has already been popped there,
    // and pushing now would undo the undo.
    if (zuruecknehmend_)
        return; // Zuruecknehmen took its copy already
    bool geworfen = false;
    int gebucht = 0; // the player who booked
    for (const TSpielschritt& s : stand_.Schritte) {
        // A new game or its end cuts off everything before it.
        if (s.Art == TArt::Begonnen || s.Art == TArt::Beendet) {
            zurueck_.clear();
            return;
        }
        geworfen = geworfen || s.Art == TArt::WurfGemacht;
        if (s.Art == TArt::Gebucht)
            gebucht = s.Stellung.Spieler;
    }
    const TStellung& jetzt = stand_.Stellung;
    // a die marked or unmarked, the dice inverted, a row chosen
    const bool gewaehlt = !geworfen && jetzt.Partie == vorher.Partie &&
                          jetzt.Spieler == vorher.Spieler && jetzt.Wurf == vorher.Wurf &&
                          (jetzt.Markiert != vorher.Markiert || jetzt.Zeile != vorher.Zeile);
    // A booking names its booker. Without a throw, the same player with the same throw count but
    // changed marks or row names that player. Otherwise 0.
    const int spieler = gebucht != 0 ? gebucht : gewaehlt ? vorher.Spieler : 0;
    if (spieler == 0 && !geworfen)
        return; // nothing happened
    // Example: a human books and "Nächster Zug" makes the next player's first throw; the steps
    // hold Gebucht and WurfGemacht, and gebucht is set, so the state is kept despite the throw. A
    // lone throw or a computer's move clears the stack.
    if (spieler == 0 || !Mensch(spieler) || !letzter_.Gueltig()) {
        zurueck_.clear(); // a throw, or a computer's move
        return;
    }
    // a player who keeps clicking a die keeps his last 200 clicks
    constexpr std::size_t Hoechstens = 200;
    // When full, the oldest kept state is dropped, so the stack never exceeds 200.
    if (zurueck_.size() == Hoechstens)
        zurueck_.erase(zurueck_.begin());
    zurueck_.push_back(letzter_);
}

// --- the operations ---

void TSpielmodell::NeuesSpiel() {
    ::NeuesSpiel();
}

void TSpielmodell::Markieren(int wuerfel) {
    UmschaltenWuerfel(wuerfel);
}

void TSpielmodell::Werfen() {
    wuerfelnClick();
}

void TSpielmodell::Waehlen(int slot) {
    WaehlenZeile(slot);
}

void TSpielmodell::Weiter() {
    NaechsterClick();
}

bool TSpielmodell::Zuruecknehmen() {
    if (!stand_.ZuruecknehmenMoeglich)
        return false;
    // Copied before pop_back, since the restore needs it after the element is gone.
    const TSpielstand stand = zurueck_.back();
    zurueck_.pop_back();
    bool gelungen = false;
    {
        zuruecknehmend_ = true;
        // The custom deleter resets the flag when the block ends, even when
        // WiederherstellenSpielstand throws.
        const std::unique_ptr<bool, void (*)(bool*)> ende(&zuruecknehmend_,
                                                          [](bool* b) { *b = false; });
        gelungen = WiederherstellenSpielstand(stand);
    }
    // Melden recomputes ZuruecknehmenMoeglich against the now empty stack and publishes it.
    if (!gelungen) {
        // the game refused it: nothing kept fits the game any more
        zurueck_.clear();
        Melden();
    }
    return gelungen;
}

// --- a record played again aside ---

namespace {

// The window of the game played aside: it gives the record's names and
// draws nothing.
class TNamensgeber : public TSpielfenster {
public:
    // Seats outside 1..SpielerZahl in the record are skipped; their name fields stay empty.
    explicit TNamensgeber(const strategie::TPartie& partie) {
        for (const strategie::TTeilnehmer& t : partie.Spieler)
            if (t.Platz >= 1 && t.Platz <= SpielerZahl)
                namen_[t.Platz] = ZuAnsi(QString::fromStdString(t.Name));
    }
    void ZeichnenSpalte(THintergrund) override {}
    void ZeigenWuerfel(int, int) override {}
    void Gratulieren(const std::string&) override {}
    void SteuerungGeaendert() override {}
    std::string LesenNamensfeld(int n) override { return namen_[n]; }
    void SchreibenNamensfeld(int, const std::string&) override {}

private:
    Feld<std::string, SpielerZahl> namen_;
};

} // namespace

// PruefenPartie runs first, so the replay only sees records that keep the rules. When the record
// is finished (strategie::Beendet), a last step with Zug equal to the number of turns and Wurf 0
// is added.
std::vector<TNachspielSchritt> Nachspielen(const strategie::TPartie& partie) {
    strategie::PruefenPartie(partie);
    std::vector<TNachspielSchritt> schritte;
    TNamensgeber namen(partie);
    // the faces the next throw gives (die 0..5)
    strategie::TWuerfelAugen ziel{1, 1, 1, 1, 1, 1};
    // Sets the faces for the first throw of turn z; past the last turn ziel stays as it is.
    const auto ersterWurf = [&](std::size_t z) {
        if (z < partie.Zuege.size())
            ziel = partie.Zuege[z].Wuerfe.front().Nachher;
    };
    const auto merken = [&](std::size_t z, int wurf, bool offen) {
        schritte.push_back({AktuellesSpielbild(), AktuelleStellung(), z, wurf, offen});
    };
    // The dice callback gives each thrown die the face ziel holds for its index, so every throw
    // reproduces the record.
    AbseitsSpielen(
        namen, [&](int knopf) { return ziel[static_cast<std::size_t>(WuerfelVon(knopf))]; },
        [&] {
            ersterWurf(0);
            NeuesSpiel(); // and the first throw of the first turn
            for (std::size_t z = 0; z < partie.Zuege.size(); ++z) {
                const strategie::TPartieZug& zug = partie.Zuege[z];
                // Throw 0 is made by NeuesSpiel or NaechsterClick. Each further throw first marks
                // the dice the record threw, records that decision, then sets the faces and
                // throws.
                for (std::size_t k = 1; k < zug.Wuerfe.size(); ++k) {
                    const strategie::TWurf& naechster = zug.Wuerfe[k];
                    for (int w = 0; w < WuerfelZahl; ++w)
                        if (naechster.Geworfen[static_cast<std::size_t>(w)])
                            UmschaltenWuerfel(KnopfVon(w));
                    merken(z, static_cast<int>(k), false);
                    ziel = naechster.Nachher;
                    wuerfelnClick();
                    // The thrown faces are compared with the record; a mismatch means the record
                    // cannot be replayed on this game.
                    if (AktuelleStellung().WuerfelAugen() != ziel)
                        throw strategie::TPartieFehler(
                            "Die Partie l\u00e4sst sich nicht nachspielen.");
                }
                // The decision follows the turn's last throw, so its number is the count of
                // throws, 1..3.
                const int letzter = static_cast<int>(zug.Wuerfe.size());
                // Slot 0 means the record stops after this throw, before any booking: the step is
                // kept as open and the loop ends.
                if (zug.Slot == 0) {
                    merken(z, letzter, true);
                    break;
                }
                WaehlenZeile(zug.Slot);
                merken(z, letzter, false);
                // The faces must be set before NaechsterClick, since that call already makes the
                // next turn's first throw.
                ersterWurf(z + 1);
                NaechsterClick(); // and the first throw of the next turn
            }
            if (strategie::Beendet(partie))
                merken(partie.Zuege.size(), 0, false);
        });
    return schritte;
}
