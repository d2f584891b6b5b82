#include "Spielmodell.h"

#include "bedienung.h"

#include <QtGlobal>

#include <exception>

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

void TSpielmodell::SetzenBeraterOffen(bool offen) {
    beraterOffen_ = offen;
    if (offen)
        Beobachten(stand_.Stellung);
}

// A human on turn with the coach open leaves the high score list.
void TSpielmodell::Beobachten(const TStellung& s) {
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
        stand_.Arten[p] = artFrage_ ? artFrage_(p) : strategie::TSpielerArt::Mensch;
        stand_.Beraten[p] = false;
        stand_.Bestenliste[p] =
            spieler[p].Aktiv && stand_.Arten[p] == strategie::TSpielerArt::Mensch;
    }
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

void TSpielmodell::VorgangBeendet() {
    Melden();
}

void TSpielmodell::Melden() {
    stand_.Schritte = std::move(schritte_);
    schritte_.clear();
    stand_.Stellung = AktuelleStellung();
    stand_.Spieler = AlleSpieler();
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
    Melden();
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
