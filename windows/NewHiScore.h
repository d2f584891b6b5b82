#pragma once

#include <QDialog>

class QLabel;

// The congratulation dialog (being written). Not modal; closing it in any
// way enables the main window again.
class TNeuerHighscore : public QDialog {
    Q_OBJECT
public:
    explicit TNeuerHighscore(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr; // the congratulation text, set by the game
};
