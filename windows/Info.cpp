#include "Info.h"

#include "Formulare.h"

TInfoBox::TInfoBox(QWidget* parent) : QDialog(parent) {}
