// The history in the extras mode: every game that ends, and every game that
// is broken off (a new game or the end of the program in its middle, once
// a row was booked), is kept in the player's history
// ($XDG_DATA_HOME/knobix/verlauf.sqlite, verlauf/), with each seat's figures
// from the analysis when the table of optimal play is there; games kept
// before the table came are analysed once it does, one at a time while the
// program waits for input. It follows the game through the game model and
// its record; the database is opened when the first game is kept, never at
// the start (unless games wait from the last run). What goes wrong with the file is told once
// (Hinweis), and the game goes on. A game finished while another program holds the file is kept
// back and written once the file is free: the GUI thread never waits for the lock, it tries again
// every second; what is still kept back at the end of the program goes as record files into
// "verlauf.sqlite.ausstehend" beside the history and is written at the next start. The player is
// told each time a game could not be kept yet.
#pragma once

#include "Verlaufsdatei.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QTimer;
class TPartieakte;
class TSpielmodell;
class TSpieltisch;
class TTabellendienst;
struct TSpielmeldung;

class TVerlaufsbuch : public QObject {
    Q_OBJECT
public:
    // Follows the game of `modell` through its record `akte` (which must
    // follow the model already); `pfad` empty: the file in the data folder.
    TVerlaufsbuch(TSpielmodell& modell, const TPartieakte& akte, const QString& pfad = {},
                  QObject* eltern = nullptr);
    ~TVerlaufsbuch() override; // a game still running is kept as broken off

    static QString Standardpfad();
    QString Pfad() const;
    // The history's file (opened when first needed).
    verlauf::TVerlaufsdatei& Datei() { return datei_; }

    // Runs `arbeit` on the history (Verlaufsdatei::Mit), its notes told;
    // false when there is none. `anlegen` false: a history that is not
    // there yet is not made for it.
    bool Mit(const std::function<void(verlauf::TVerlauf&)>& arbeit, const std::string& was,
             bool anlegen = true);
    const strategie::TWertTabelle* Tabelle() const { return tabelle_; }

    // "Verlauf führen": off, no game is kept.
    void SetzenFuehren(bool an);
    bool Fuehren() const { return fuehren_; }
    // The table of optimal play (nullptr: not there): games kept without
    // figures get them.
    void SetzenTabelle(const strategie::TWertTabelle* tabelle);
    // The game running now kept as broken off (at the end of the program).
    void Abschliessen();

    // Every note given so far, for the tests.
    const QStringList& Hinweise() const { return hinweise_; }
    // How many games wait for the file to be free; the folder where they
    // wait at the end of the program.
    int Ausstehend() const { return static_cast<int>(ausstehend_.size()); }
    QString AusstehendOrdner() const;

signals:
    // A game was kept or got its figures.
    void Geaendert();
    // Something the player should know (German).
    void Hinweis(const QString& text);

private:
    void Verfolgen(const TSpielmeldung& meldung);
    void Behalten(const strategie::TPartie& partie, bool abgebrochen);
    void Nachholen();
    void Weitersagen();
    void Sagen(const QString& text);
    void Schreiben();
    void Einlesen();
    void Sichern();

    // a game not written yet, and its file in the folder of the waiting
    // ones once it has one
    struct TAusstehend {
        verlauf::TNeuePartie Neu;
        QString Datei;
    };

    const TPartieakte& akte_;
    verlauf::TVerlaufsdatei datei_;
    bool fuehren_ = true;
    const strategie::TWertTabelle* tabelle_ = nullptr;
    bool nachholen_ = false; // analysing kept games, one per turn of the event loop
    // the running game as the record last held it, once a row is booked in
    // it (the record begins the next game before the history hears of it)
    std::optional<strategie::TPartie> laufend_;
    std::vector<TAusstehend> ausstehend_;
    QTimer* wiederholen_ = nullptr;
    QStringList hinweise_;
};

// Called once by StartenExtras with the game model and its record, the main
// window, the menu "Extras" and the table service: adds "Verlauf führen"
// (kept in the settings) and "Verlauf…" (the window), and hands the table
// to the history when it comes.
// `pfad` for tests (empty: the data folder).
TVerlaufsbuch* EinrichtenVerlauf(TSpielmodell& modell, const TPartieakte& akte,
                                 TSpieltisch& hauptfenster, QMenu& menue, TTabellendienst& dienst,
                                 QObject* eltern);

// The history of the extras mode, nullptr outside it; its window once it
// was opened ("&Verlauf…").
TVerlaufsbuch* Verlaufsbuch();
class TVerlaufsfenster;
TVerlaufsfenster* Verlaufsfenster();
