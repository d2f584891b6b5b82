// The progress of the strategy table's computation: a bar, the share done,
// the time still to wait, and "Abbrechen". Not modal: the game goes on
// meanwhile.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class TRechendialog : public QDialog {
    Q_OBJECT
public:
    explicit TRechendialog(QWidget* eltern = nullptr);

    // From the start: the bar at 0, the clock started.
    void Beginnen();
    void Setzen(double anteil);
    // "37 % berechnet, noch etwa 1 min 5 s" for this share after this time.
    static QString Stand(double anteil, qint64 vergangenMs);

    QLabel* Erklaerung = nullptr; // what is computed
    QProgressBar* Balken = nullptr;
    QLabel* StandText = nullptr;
    QPushButton* AbbrechenKnopf = nullptr;

signals:
    // "Abbrechen" or the window closed by the player.
    void Abbrechen();

protected:
    void reject() override;

private:
    QElapsedTimer uhr_;
};
