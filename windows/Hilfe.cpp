#include "Hilfe.h"

#include "Formulare.h"

TKnobixHilfe::TKnobixHilfe(QWidget* parent) : QDialog(parent) {}
