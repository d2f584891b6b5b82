// The record of the game in the extras mode: a strategie::TAufzeichnung that
// follows every game, told the kind of each seat (human or computer level)
// when a game begins, and that says when it has grown. "Partie speichern…"
// writes it as a JSON file.
#pragma once

#include "Partie.h"

#include <QObject>

#include <functional>

class QWidget;

class TPartieakte : public QObject, public strategie::TAufzeichnung {
    Q_OBJECT
public:
    // The kind of seat 1..4; empty: every seat is a human.
    using TArtFrage = std::function<strategie::TSpielerArt(int platz)>;
    TPartieakte() = default;
    // Leaves the observers of the game (AnmeldenBeobachter) if it was one.
    ~TPartieakte() override;

    void SetzenArtFrage(TArtFrage frage) { artFrage_ = std::move(frage); }
    strategie::TSpielerArt Art(int platz) const;

    void SpielBegonnen(const TStellung& stellung) override;
    void ZeileGebucht(const TStellung& vorher, int slot, int punkte) override;
    void WurfGemacht(const TStellung& nachher) override;
    void SpielBeendet() override;

    // Asks for a file and writes the record there; failures are shown in a
    // message box.
    void SpeichernMitDialog(QWidget* eltern);
    // Writes the record to `pfad`; the German reason when that fails, or
    // when there is nothing to write.
    QString Speichern(const QString& pfad) const;

signals:
    // The record has grown (a throw, a booking, a new game). Emitted from
    // inside the game's operations: connect queued.
    void Geaendert();

private:
    TArtFrage artFrage_;
};
