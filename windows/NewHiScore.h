#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The congratulation dialog. Shown without being modal while the main window
// is disabled; closing it in any way enables the main window again. It has
// no title-bar buttons and is centred on the screen when shown.
class TNeuerHighscore : public QDialog {
    Q_OBJECT
public:
    explicit TNeuerHighscore(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // the congratulation text, set by the game
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormClose();
};
