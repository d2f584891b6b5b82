// The dialog "Computerspieler": for each of the four seats Mensch or a
// computer of one of four levels (each with its figures beneath it), and
// the pace at which the computers play. OK starts a new game with them.
#pragma once

#include "Computerwahl.h"

#include <QDialog>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

class TComputerdialog : public QDialog {
    Q_OBJECT
public:
    explicit TComputerdialog(QWidget* eltern = nullptr);

    void Setzen(const TComputerwahl& wahl);
    TComputerwahl Wahl() const;

    // The choice of seat n (1..4) for a level, and of a pace.
    QRadioButton* SitzKnopf(int n, strategie::TSpielerArt sitz) const;
    QRadioButton* TempoKnopf(TTempo tempo) const;

    QPushButton* OKKnopf = nullptr;
    QPushButton* AbbrechenKnopf = nullptr;

private:
    QGridLayout* AufbauenSitze();
    QHBoxLayout* AufbauenTempo();

    Feld<QButtonGroup*, SpielerZahl> sitze_{};
    QButtonGroup* tempo_ = nullptr;
};
