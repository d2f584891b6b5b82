#pragma once

#include <QDialog>

class QToolButton;
class TListenbild;
class TZeichenflaeche;

// The high score list window: all 25 entries of the list, ordered by the
// four column heads. It sorts the shared list in place and leaves it in
// the order of the last button.
class THiScoreListe : public QDialog {
    Q_OBJECT
public:
    explicit THiScoreListe(QWidget* parent = nullptr);

    // Draws the list in its current order into the image.
    static void ZeichnenListe(TListenbild* Bild);
    // The same drawing onto any canvas.
    static void ZeichnenListe(TZeichenflaeche& Leinwand);

    QToolButton* SpeedButton4 = nullptr; // "Platz"
    QToolButton* SpeedButton1 = nullptr; // "Name"
    QToolButton* SpeedButton2 = nullptr; // "Datum"
    QToolButton* SpeedButton3 = nullptr; // "Punkte"
    TListenbild* Listenfeld = nullptr;

public slots:
    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormClose();
};
