#include "Statik.h"

#include "Formulare.h"

TStatistik::TStatistik(QWidget* parent) : QDialog(parent) {}
