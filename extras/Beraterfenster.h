// The coach ("Berater"): a tool window beside the main window that shows,
// for the player on turn, what the table of optimal play expects: the
// expected final total now; after the first or second throw the best dice
// to keep (and the next five) and what the player's own marking is worth;
// after the third throw, or while a row is chosen, every free row if booked
// now. Every figure is an expected final total (points booked, bonus
// included) with one decimal, a cost is what a move gives away against the
// best one.
//
// A human who has the coach open during one of his turns is not offered to
// the high score list for that game (Ausgeschlossen).
//
// The window follows the game through the main window's Angezeigt() signal
// and reads the position (AktuelleStellung) once the game's operation has
// ended.
#pragma once

#include "Beratung.h"
#include "Partie.h"
#include "stellung.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QSettings;
class TBeraterwuerfel;
class TKnobix;

class TBeraterfenster : public QWidget {
    Q_OBJECT
public:
    // The kind of seat 1..4 (human or computer level).
    using TArtFrage = std::function<strategie::TSpielerArt(int platz)>;

    // A tool window of the main window, hidden. `einstellungen` (may be
    // nullptr) remembers whether it is open and where it stands.
    TBeraterfenster(TKnobix& hauptfenster, TArtFrage art, QSettings* einstellungen);

    // The table of optimal play; nullptr while it is still being loaded.
    void SetzenTabelle(const strategie::TWertTabelle* tabelle);

    // Shows the window: at the place it had last time, else beside the main
    // window's frame (right of it, left when the screen has no room there).
    void Oeffnen();
    // Hides it and remembers it closed.
    void Schliessen();
    // Whether it was open when the program ended last time.
    bool WarOffen() const;

    // Player `spieler` (1..4) had the coach open during one of his turns of
    // the game that runs now (or ended last).
    bool Ausgeschlossen(int spieler) const;

    // Reads the position and shows the advice now (the window does so by
    // itself after every change of the game).
    void Aktualisieren();

    // What the window shows, for its tests.
    const TStellung& Stellung() const { return stellung_; }
    const strategie::TBeratung& Beratung() const { return beratung_; }
    TBeraterwuerfel* BehaltenWuerfel(std::size_t i) const { return behalten_[i].wuerfel; }
    TBeraterwuerfel* MarkierungWuerfel() const { return markierung_.wuerfel; }
    QString Klartext() const; // every visible text, line by line

    // The place beside the main window's frame for a window frame of `groesse`:
    // right of `haupt` with a small gap, left when `flaeche` has no room
    // there; clamped to `flaeche` when neither side has.
    static QPoint PlatzDaneben(const QRect& haupt, QSize groesse, const QRect& flaeche);

signals:
    // The window was opened or closed (the menu's check mark follows).
    void Offen(bool offen);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void moveEvent(QMoveEvent* ereignis) override;

private:
    struct TWahlzeile {
        QWidget* zeile = nullptr;
        TBeraterwuerfel* wuerfel = nullptr;
        QLabel* erwartet = nullptr;
        QLabel* kosten = nullptr;
    };
    struct TBuchungszeile {
        QWidget* zeile = nullptr;
        QLabel *name = nullptr, *punkte = nullptr, *erwartet = nullptr, *kosten = nullptr;
    };

    void Vormerken();
    void Zeigen();
    void ZeigenBehalten();
    void ZeigenZeilen();
    void MerkenOffen(bool offen);

    TKnobix& haupt_;
    TArtFrage art_;
    QSettings* einstellungen_;
    const strategie::TWertTabelle* tabelle_ = nullptr;

    bool vorgemerkt_ = false; // an update is queued
    bool gezeigt_ = false;    // the widgets show stellung_ and beratung_
    const strategie::TWertTabelle* gezeigteTabelle_ = nullptr;
    bool platziert_ = false; // placed once since the program started
    TStellung stellung_;
    strategie::TBeratung beratung_;

    std::uint64_t partie_ = 0;
    std::array<bool, 5> gesehen_{}; // by player: the coach was open during his turn

    QLabel* kopf_ = nullptr;
    QLabel* jetzt_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QWidget* behaltenTeil_ = nullptr;
    QLabel* buchenBesser_ = nullptr;
    std::array<TWahlzeile, strategie::BeratungBehalten> behalten_{};
    QLabel* markierungTitel_ = nullptr;
    TWahlzeile markierung_;
    QLabel* keineMarkierung_ = nullptr;
    QWidget* zeilenTeil_ = nullptr;
    std::vector<TBuchungszeile> zeilen_;
    QLabel* fuss_ = nullptr;
};
