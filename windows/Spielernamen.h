#pragma once

#include <QDialog>

// The player names dialog (being written).
// True when the dialog was last closed with "Neues Spiel".
extern bool NeuesSpielNachEingabe;
class TMitspieler : public QDialog {
    Q_OBJECT
public:
    explicit TMitspieler(QWidget* parent = nullptr);
};
