#include "NewHiScore.h"

#include "Formulare.h"

#include <QLabel>

TNeuerHighscore::TNeuerHighscore(QWidget* parent) : QDialog(parent) {
    Label1 = new QLabel(QStringLiteral("Gratuliere"), this);
}
