// Reading record files into the history: each file read, checked and
// analysed with the table when there is one, and the games written in
// batches of one transaction each, on a connection of its own. Runs on any
// thread: the window runs it in the background with a progress dialog.
#pragma once

#include "Tabelle.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <string>

struct TEinfuhrErgebnis {
    int Neu = 0;           // games added
    int Schon = 0;         // kept already
    int Gelesen = 0;       // files gone through
    QStringList Abgelehnt; // the files that hold no game, with why
    QString Fehler;        // the history could not be written (the rest not read)
    bool Abgebrochen = false;
    // What happened, for the player (German).
    QString Bericht(int dateien) const;
};

// Reads `dateien` into the history `pfad` (which must open for writing).
// `abbrechen` is looked at before each file; `fortschritt` is called with
// the files gone through now and then (on the thread that runs this).
TEinfuhrErgebnis Einfuehren(const std::string& pfad, const QStringList& dateien,
                            const strategie::TWertTabelle* tabelle,
                            const std::atomic<bool>& abbrechen,
                            const std::function<void(int)>& fortschritt = {});

// "1 Partie", "3 Partien".
QString Stueck(int anzahl, const QString& eins, const QString& mehr);
