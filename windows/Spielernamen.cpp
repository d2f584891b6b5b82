#include "Spielernamen.h"

#include "Formulare.h"

bool NeuesSpielNachEingabe = false;
TMitspieler::TMitspieler(QWidget* parent) : QDialog(parent) {}
