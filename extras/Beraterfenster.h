// The coach ("Berater"): a tool window beside the main window that shows,
// for the player on turn, what the table of optimal play expects: the
// expected final total now; after the first or second throw the best dice
// to keep (and the next five) and what the player's own marking is worth;
// after the third throw, or while a row is chosen, every free row if booked
// now. Every figure is an expected final total (points booked, bonus
// included) with one decimal, a cost is what a move gives away against the
// best one.
//
// In a game of two or more players it shows each player's chance to win
// and, when they differ, the move for the most points beside the move for
// the best chance.
//
// The window follows the game through the game model; what it shows comes
// from Raten (Ratschlag.h). While it is shown the model knows it open (a
// human on turn then leaves the high score list).
#pragma once

#include "Beratung.h"
#include "Ratschlag.h"
#include "Siegberatung.h"
#include "Spielmodell.h"
#include "Streuung.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QSettings;
class QVBoxLayout;
class TBeraterwuerfel;
class TSpieltisch;

class TBeraterfenster : public QWidget {
    Q_OBJECT
public:
    // A tool window of the main window, hidden. `einstellungen` (may be
    // nullptr) remembers whether it is open and where it stands.
    TBeraterfenster(TSpielmodell& modell, TSpieltisch& tisch, QSettings* einstellungen);

    // The table of optimal play; nullptr while it is still being loaded.
    void SetzenTabelle(const strategie::TWertTabelle* tabelle);
    // The spread of the points to come, for the chance to win with the
    // table above; nullptr while it is missing (SiegtabellenBrauchen asks
    // for it). Meanwhile the window shows `text` in place of the chances.
    void SetzenStreuung(const strategie::TStreuung* streuung);
    void SetzenSiegHinweis(const QString& text);

    // Shows the window: at the place it had last time, else beside the main
    // window's frame (PlatzDaneben); never over the main window's title bar
    // or menu bar.
    void Oeffnen();
    // Hides it and remembers it closed.
    void Schliessen();
    // Whether it was open when the program ended last time.
    bool WarOffen() const;

    // Shows the advice for the game as the model reported it last (the
    // window does so by itself after every change of the game).
    void Aktualisieren();

    // What the window shows, for its tests.
    const TStellung& Stellung() const { return rat_.Stellung; }
    const strategie::TBeratung& Beratung() const { return rat_.Beratung; }
    const TRatschlag& Rat() const { return rat_; }
    TBeraterwuerfel* BehaltenWuerfel(std::size_t i) const { return behalten_[i].wuerfel; }
    TBeraterwuerfel* MarkierungWuerfel() const { return markierung_.wuerfel; }

signals:
    // The window was opened or closed (the menu's check mark follows).
    void Offen(bool offen);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void moveEvent(QMoveEvent* ereignis) override;

private:
    struct TWahlzeile {
        QWidget* zeile = nullptr;
        TBeraterwuerfel* wuerfel = nullptr;
        QLabel* erwartet = nullptr;
        QLabel* kosten = nullptr;
    };
    struct TSiegzeile {
        QWidget* zeile = nullptr;
        QLabel *name = nullptr, *chance = nullptr;
    };
    struct TBuchungszeile {
        QWidget* zeile = nullptr;
        QLabel *name = nullptr, *punkte = nullptr, *erwartet = nullptr, *kosten = nullptr;
    };
    // The widths of the columns, from the window's font.
    struct TSpalten {
        int wert = 0, kosten = 0, name = 0, punkte = 0, chance = 0, breite = 0;
    };

    // --- the widgets ---
    void AufbauenKopf(QVBoxLayout& spalte);
    void AufbauenSieg(QVBoxLayout& spalte);
    void AufbauenBehalten(QVBoxLayout& spalte);
    void AufbauenZeilen(QVBoxLayout& spalte);
    void AufbauenFuss(QVBoxLayout& spalte);
    TWahlzeile Wahlzeile(QWidget* eltern) const;
    TBuchungszeile Buchungszeile(QWidget* eltern) const;
    QLabel* Titel(QWidget* eltern, const QString& text) const;
    QLabel* Notiz(QWidget* eltern) const;

    // --- what they show ---
    void Verfolgen(const TSpielmeldung& meldung);
    void Erneuern();
    void Zeigen();
    void ZeigenSieg();
    void ZeigenBehalten();
    void ZeigenZeilen();
    void MerkenOffen(bool offen);
    QPoint Platz();
    bool UeberMenue(const QRect& rahmen) const;

    QPointer<TSpielmodell> modell_;
    TSpieltisch& tisch_;
    QSettings* einstellungen_;
    const strategie::TWertTabelle* tabelle_ = nullptr;
    const strategie::TStreuung* streuung_ = nullptr;
    QString siegHinweis_;
    TSpalten spalten_;

    TSpielmeldung meldung_; // the game as the model reported it last
    bool gezeigt_ = false;  // the widgets show rat_
    const strategie::TWertTabelle* gezeigteTabelle_ = nullptr;
    const strategie::TStreuung* gezeigteStreuung_ = nullptr;
    QString gezeigterSiegHinweis_;
    strategie::TSiegberater siegBerater_;
    // the game for which the tables of the chance to win were asked for
    // since the window was last shown
    std::optional<std::uint64_t> gefragtFuer_;
    bool platziert_ = false; // placed once since the program started
    TRatschlag rat_;

    QLabel* kopf_ = nullptr;
    QLabel* jetzt_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QWidget* siegTeil_ = nullptr;
    std::array<TSiegzeile, SpielerZahl> siegZeilen_{};
    QLabel* siegNotiz_ = nullptr;
    QLabel* siegVergleich_ = nullptr;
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
