#include "Unit3.h"

#include "Formulare.h"

THiScoreListe::THiScoreListe(QWidget* parent) : QDialog(parent) {}
