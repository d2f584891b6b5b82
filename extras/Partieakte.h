// The record of the game in the extras mode: a strategie::TAufzeichnung that
// follows every game through the game model, with the kind of each seat
// (human or computer level) as the model has it. "Partie speichern…" writes
// it as a JSON file.
#pragma once

#include "Partie.h"

#include <QObject>

class QWidget;
class TSpielmodell;
struct TSpielmeldung;

class TPartieakte : public QObject {
    Q_OBJECT
public:
    // Follows the game of `modell` from now on.
    explicit TPartieakte(TSpielmodell& modell, QObject* eltern = nullptr);

    const strategie::TPartie& Partie() const { return aufzeichnung_.Partie(); }
    bool Intakt() const { return aufzeichnung_.Intakt(); }

    // Asks for a file and writes the record there; failures are shown in a
    // message box.
    void SpeichernMitDialog(QWidget* eltern);
    // Writes the record to `pfad`; the German reason when that fails, or
    // when there is nothing to write.
    QString Speichern(const QString& pfad) const;

private:
    void Verfolgen(const TSpielmeldung& meldung);

    strategie::TAufzeichnung aufzeichnung_;
};
