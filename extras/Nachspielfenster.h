// Reviewing a game ("Nachspielen"): the main window shows a recorded game,
// read-only, decision by decision, exactly as the player saw it; a small
// tool window beside it steps back and forth (the buttons, or the keys ←,
// →, Pos1 and Ende in either window; Esc closes) and shows the coach's view
// of the decision: the moves best first with their expected final totals,
// the one the player made marked with its cost and label, and the luck of
// the throw before it. Closing it shows the running game again as it was;
// meanwhile the running game stands still (the computer players wait, the
// keys and clicks do nothing) and nothing of the review reaches it.
#pragma once

#include "Auswertung.h"
#include "Spielmodell.h"

#include <QWidget>

#include <cstddef>
#include <vector>

class QLabel;
class QPushButton;
class TSpieltisch;

class TNachspielfenster : public QWidget {
    Q_OBJECT
public:
    // A tool window of the main window, hidden.
    explicit TNachspielfenster(TSpieltisch& tisch);
    ~TNachspielfenster() override;

    // The table of optimal play for the coach's view; nullptr: none (yet).
    void SetzenTabelle(const strategie::TWertTabelle* tabelle);

    // Opens the review of `partie` at the decision after throw `wurf` of
    // turn `zug` (the first decision when there is none such). Throws
    // strategie::TPartieFehler for a record that breaks the rules, and
    // when it holds no decision yet.
    void Oeffnen(const strategie::TPartie& partie, std::size_t zug = 0, int wurf = 1);
    // Reads the record file and opens it; a file refused is shown in a
    // message box above `eltern` (in German, naming the place), the running
    // game goes on, and false is returned.
    bool OeffnenDatei(const QString& pfad, QWidget* eltern);
    // Back to the running game.
    void Schliessen();
    bool Offen() const { return offen_; }

    // Steps: +1 forward, -1 back; to the first and the last.
    void Gehen(int richtung);
    void Anfang();
    void Ende();
    std::size_t Index() const { return index_; }
    const std::vector<TNachspielSchritt>& Schritte() const { return schritte_; }
    // What the window says of the decision shown, as plain text (for tests).
    QString Kopftext() const;
    QString Sichttext() const;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Zeigen();
    void Auswerten();
    QString Sicht() const;
    QString Endstaende() const;
    QString Optionen(const strategie::TEntscheidung& e) const;
    const strategie::TEntscheidung* Entscheidung() const;
    void Platzieren();
    void SetzenSpielmenue(bool frei);

    TSpieltisch& tisch_;
    const strategie::TWertTabelle* tabelle_ = nullptr;
    strategie::TPartie partie_;
    std::vector<TNachspielSchritt> schritte_;
    strategie::TAuswertung auswertung_;
    bool ausgewertet_ = false;
    std::size_t index_ = 0;
    bool offen_ = false;
    bool platziert_ = false;

    QLabel* kopf_ = nullptr;
    QLabel* sicht_ = nullptr;
    QPushButton *anfang_ = nullptr, *zurueck_ = nullptr, *vor_ = nullptr, *ende_ = nullptr;
};
