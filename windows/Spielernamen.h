#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

// True when the names dialog was last closed with "Neues Spiel".
extern bool NeuesSpielNachEingabe;

// The dialog "Eingabe der Mitspieler": the four player names in one place,
// taken over for the running game ("Übernehmen") or for a new one ("Neues
// Spiel"). It writes only SpielerNamen and NeuesSpielNachEingabe; the caller
// copies the names into the main window and starts the new game.
class TMitspieler : public QDialog {
    Q_OBJECT
public:
    explicit TMitspieler(QWidget* parent = nullptr);

    // Each showing: the edits get the stored names, the flag is cleared.
    void FormShow();
    // "Abbrechen": cancel.
    void Button1Click();
    // "Übernehmen": the names are stored; OK.
    void Button2Click();
    // "Neues Spiel": the names are stored and a new game asked for; OK.
    void Button3Click();
    // The four edits into SpielerNamen, each cut to 60 bytes of Windows-1252.
    void AuswertenText();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QLineEdit* Edit(int i) const;
};
