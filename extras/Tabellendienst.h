// The strategy table service: Mittel and Stark (and whatever else plays by
// the optimal strategy) need the table of the whole game (230 MB). It is
// never shipped and never touched in the default start. In the extras mode
// an existing table file in the cache folder ($XDG_CACHE_HOME/knobix) is
// mapped read-only in a worker thread once the main window is shown; when it
// is first needed and there is none, it is computed in the worker thread,
// written atomically to the cache folder, mapped again, and the computed
// copy is freed, so that its pages are the file's. A damaged, truncated or
// foreign file is reported (Hinweis) and computed anew. Leftovers of killed
// computations beside the file are removed as soon as the window shows; a
// folder under the file's name, where no table can ever be saved, is told
// once, when the table is computed (it then lasts until the program ends).
//
// The same service serves the tables of the chance to win (TArt::Streuung:
// eight files of the spread of the points still to come, Streuung.h), which
// the coach, the analysis and the computer "Sieger" ask for in games of two
// or more players; they are computed the same way, only when first asked for.
//
// All calls and signals on the main thread.
#pragma once

#include "Streuung.h"
#include "Tabelle.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QThread;

class TTabellendienst : public QObject {
    Q_OBJECT
public:
    enum class TStand {
        Fehlt,   // no table (not looked for yet, none there, or refused)
        Laedt,   // a file is being mapped
        Rechnet, // being computed
        Bereit,  // Tabelle() gives it
    };

    enum class TArt {
        Werte,    // the table of optimal play (Tabelle)
        Streuung, // the spread of the points to come (Streuung)
    };

    // The whole game's table of that kind in the cache folder.
    explicit TTabellendienst(QObject* eltern = nullptr);
    explicit TTabellendienst(TArt art, QObject* eltern = nullptr);
    // For tests: the table from another root (a small endgame table), in
    // another folder, computed with `faeden` threads (0: one per core).
    TTabellendienst(const QString& ordner, const strategie::TWurzel& wurzel, int faeden = 0,
                    QObject* eltern = nullptr);
    TTabellendienst(TArt art, const QString& ordner, const strategie::TWurzel& wurzel,
                    int faeden = 0, QObject* eltern = nullptr);
    ~TTabellendienst() override; // stops any work and waits for it

    TArt Art() const { return art_; }
    // A service of another kind for the same folder, root and threads.
    std::unique_ptr<TTabellendienst> Geschwister(TArt art) const {
        return std::make_unique<TTabellendienst>(art, ordner_, wurzel_, faeden_);
    }
    // The table file (of Streuung: the first of its files).
    QString Pfad() const { return pfade_.front(); }
    QStringList Pfade() const { return pfade_; }
    TStand Stand() const { return stand_; }
    // Werte: the table once Bereit, else nullptr.
    const strategie::TWertTabelle* Tabelle() const;
    // Streuung: the tables once Bereit, else nullptr.
    const strategie::TStreuung* Streuung() const;

    // An existing file is mapped in the background; without one nothing
    // happens (it is computed when needed). Once only.
    void Laden();
    // The table is needed: nothing if it is there or on its way; otherwise
    // it is loaded or computed. Bereit, Abgebrochen or Fehlgeschlagen follow.
    void Anfordern();
    // For tests: the free memory the service sees, in bytes, instead of the
    // system's. The spread is computed only when its memory is free
    // (StreuungsSpeicher), else Fehlgeschlagen says so.
    void SetzenFreienSpeicher(std::uint64_t bytes) { freierSpeicher_ = bytes; }
    // A computation stops soon; Abgebrochen follows.
    void Abbrechen();
    // Stops any work and waits for it (at the end of the program).
    void Beenden();

signals:
    void Bereit();
    void RechnenBegonnen();
    // The share of the computation done, 0..1.
    void Fortschritt(double anteil);
    void Abgebrochen();
    // Something the player should know that does not stop the table: a file
    // that could not be used (computed anew), or one that could not be saved.
    void Hinweis(const QString& text);
    // The table could not be computed.
    void Fehlgeschlagen(const QString& text);

private:
    // The table's parts: one table of values, or the eight of the spread.
    using TTabelle = std::shared_ptr<const strategie::TStreuung>;
    void Starten(bool rechnen);
    void Rechnen(TArt art, const QStringList& pfade, const QString& ordner,
                 const strategie::TWurzel& wurzel, int faeden);
    // The computed table saved and mapped from its files; when that fails,
    // the computed one with a note why.
    static TTabelle Sichern(TArt art, TTabelle berechnet, const QStringList& pfade,
                            const QString& ordner, const strategie::TWurzel& wurzel,
                            QString& hinweis);
    // "Die Strategietabelle", "Die Tabelle der Siegchancen"
    static QString Name(TArt art);
    template <class F> void Melden(F&& f); // from the worker, to run on the main thread
    void Geladen(TTabelle tabelle);
    void LadenFehlgeschlagen(const QString& text);

    TArt art_ = TArt::Werte;
    QString ordner_;
    QStringList pfade_;
    strategie::TWurzel wurzel_;
    int faeden_ = 0;
    TStand stand_ = TStand::Fehlt;
    bool geladen_ = false;   // Laden has been tried
    bool gebraucht_ = false; // Anfordern is waiting
    TTabelle tabelle_;
    std::optional<std::uint64_t> freierSpeicher_;
    std::unique_ptr<QThread> faden_;
    std::atomic<bool> abbrechen_{false};
};
