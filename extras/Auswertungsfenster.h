// The game analysis ("Auswertung"): the record of the game so far (or of the
// game that ended last) against the table of optimal play, per player: the
// final total, the sum of his mistakes with their counts by size, his luck,
// the identity final total = start + luck − mistakes with the numbers, the
// three costliest decisions, and a chart of every player's expected final
// total after each decision. In a game of two or more players also each
// player's chance to win after every decision (Siegverlauf.h) in a second
// chart, and what each listed decision cost in chance beside its cost in
// points. The chances are computed beside the GUI thread (a whole game of
// four takes longer than a frame); a result for a game that has changed
// meanwhile is dropped and the game as it stands computed again. While it is
// open it follows the game. The button "Nachspielen", a costly decision and
// a point of a chart open the review of the game (Nachspielfenster.h).
#pragma once

#include "Auswertung.h"
#include "Siegverlauf.h"
#include "Streuung.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QThread;
class QVBoxLayout;
class TAuswertungsbild;
class TPartieakte;
class TSpielmodell;

class TAuswertungsfenster : public QWidget {
    Q_OBJECT
public:
    // A window of its own above the main window `eltern`, hidden; it shows
    // the record `akte` of the game of `modell`.
    TAuswertungsfenster(QWidget* eltern, const TPartieakte& akte, TSpielmodell& modell);
    ~TAuswertungsfenster() override; // waits for a computation of the chances

    // The table of optimal play; nullptr while it is still being loaded.
    void SetzenTabelle(const strategie::TWertTabelle* tabelle);
    // The spread of the points to come, for the chance to win with the
    // table above; nullptr while it is missing (SiegtabellenBrauchen asks
    // for it). Meanwhile the window shows `text` in place of the chances.
    void SetzenStreuung(const strategie::TStreuung* streuung);
    void SetzenSiegHinweis(const QString& text);

    // Shows a game of the history instead of the running one, until the
    // window is closed; `titel` names it.
    void ZeigenPartie(const strategie::TPartie& partie, const QString& titel);
    // The game it shows: that of the history, or the running one.
    const strategie::TPartie& GezeigtePartie() const;

    // Analyses the record as it stands and shows it (the window does so by
    // itself when it is shown and after every change of the game while it
    // is open).
    void Aktualisieren();

    // What it shows, for its tests.
    const strategie::TAuswertung& Auswertung() const { return auswertung_; }
    bool Gueltig() const { return gueltig_; }
    TAuswertungsbild* Bild() const { return bild_; }
    TAuswertungsbild* Siegbild() const { return siegbild_; }
    // The chances shown, once computed for the game as it stands.
    const std::optional<strategie::TSiegverlauf>& Siegverlauf() const { return siegverlauf_; }
    // The chances of the game as it is shown are on their way.
    bool SiegRechnet() const { return siegGewuenscht_; }
    // The text of player i's block (from 0).
    QString Spielertext(std::size_t i) const;
    QString Hinweis() const;
    // What stands in place of the chart of the chances (visible or not).
    QString SiegHinweis() const;

    // One player's chances along the game: at the start and the end, and
    // what each of his decisions cost (by Entscheidungen; none where the
    // chances leave it out).
    struct TSiegZahlen {
        std::optional<double> Anfang, Ende;
        std::vector<std::optional<double>> Kosten;
    };
    static std::vector<TSiegZahlen> Siegzahlen(const strategie::TAuswertung& auswertung,
                                               const strategie::TSiegverlauf& verlauf);
    // The text of an analysed player's block; i is his place in the chart's
    // colours; `sieg` adds his chances.
    static QString Block(const strategie::TSpielerAuswertung& s, std::size_t i,
                         const TSiegZahlen* sieg = nullptr);

    QPushButton* NachspielenKnopf() const { return nachspielen_; }

signals:
    // Review the game at the decision after throw `wurf` of turn `zug` of
    // the record (the button: its first decision; a costly decision's link
    // and a point of the chart: that one).
    void Nachspielen(std::size_t zug, int wurf);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    void EinrichtenBilder(QWidget* inhalt, QVBoxLayout& spalte);
    void Vormerken();
    void ZeigenBloecke();
    // The chart of the chances, its hint, or nothing (one player).
    void AktualisierenSieg();
    void StartenSiegchance();
    struct TSiegAuftrag;
    void SiegchanceFertig(const std::shared_ptr<TSiegAuftrag>& auftrag);
    void WartenSiegchance();

    const TPartieakte& akte_;
    const strategie::TWertTabelle* tabelle_ = nullptr;
    const strategie::TStreuung* streuung_ = nullptr;
    QString siegHinweis_;
    bool vorgemerkt_ = false;
    bool platziert_ = false;
    bool gueltig_ = false;
    strategie::TAuswertung auswertung_;
    std::optional<strategie::TPartie> fremd_; // a game of the history

    QLabel* hinweis_ = nullptr;
    QPushButton* nachspielen_ = nullptr;
    TAuswertungsbild* bild_ = nullptr;
    TAuswertungsbild* siegbild_ = nullptr;
    QLabel* siegHinweisFeld_ = nullptr;
    std::optional<strategie::TSiegverlauf> siegverlauf_;
    std::unique_ptr<QThread> siegFaden_;
    std::shared_ptr<TSiegAuftrag> siegAuftrag_; // of siegFaden_
    std::uint64_t siegStand_ = 0;               // counts the games and states shown
    bool siegGewuenscht_ = false;               // the state shown waits for its chances
    QWidget* spielerTeil_ = nullptr;
    QVBoxLayout* spielerListe_ = nullptr;
    std::vector<QLabel*> bloecke_;
};
